// Independent reading of glyph outlines, for comparing with the extension's SVG icons.
//
//   node opentype_outline.mjs FONT_FILE HEX_CODE_POINT...
//   node opentype_outline.mjs FONT_FILE --all
//
// Prints one line per code point (with --all, every code point the font maps, each line
// beginning with the code point in hexadecimal and a space): the glyph's outline as SVG path
// data in a 1024 x 1024 box ("missing" when the font has no glyph for it). The outline, placed
// by the font's left side bearing, is scaled to 1024 units to the em, flipped so that y grows
// downward, its quadratic segments raised to cubics, rounded, moved so that the top-left of its
// points is at the origin and, when narrower than 1024, centred; then rounded again. Every
// figure ends with an explicit "Z".
import { readFileSync } from 'node:fs';
import opentype from 'opentype.js';

const box = 1024;
const round = (value) => Math.floor(value + 0.5);

// How far a TrueType rasterizer moves a glyph's outline: to put the left side of the box in
// the glyph's header at the side bearing in 'hmtx', where the two disagree. Both are read here
// from the font's own tables, since opentype.js keeps no faithful copy of them.
function sideBearingShift(bytes, font, index) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const offsets = {};
    for (let i = 0; i < view.getUint16(4); i++) {
        const record = 12 + 16 * i;
        offsets[String.fromCharCode(...bytes.subarray(record, record + 4))] = view.getUint32(record + 8);
    }
    const long = font.tables.head.indexToLocFormat === 1;
    const loca = (i) => (long ? view.getUint32(offsets.loca + 4 * i) : 2 * view.getUint16(offsets.loca + 2 * i));
    if (loca(index + 1) <= loca(index))
        return 0;
    const xMin = view.getInt16(offsets.glyf + loca(index) + 2);
    const metrics = font.tables.hhea.numberOfHMetrics;
    const bearing = index < metrics ? view.getInt16(offsets.hmtx + 4 * index + 2)
                                    : view.getInt16(offsets.hmtx + 4 * metrics + 2 * (index - metrics));
    return bearing - xMin;
}

function figuresOf(glyph, scale, shift) {
    const figures = [];
    let figure = null;
    let current = null;
    const point = (x, y) => ({ x: (x + shift) * scale, y: -y * scale });
    for (const command of glyph.path.commands) {
        if (command.type === 'M') {
            current = point(command.x, command.y);
            figure = { start: current, segments: [] };
            figures.push(figure);
        } else if (command.type === 'L') {
            current = point(command.x, command.y);
            figure.segments.push(['L', current]);
        } else if (command.type === 'Q') {
            const q = point(command.x1, command.y1);
            const end = point(command.x, command.y);
            const c1 = { x: current.x + (2 / 3) * (q.x - current.x), y: current.y + (2 / 3) * (q.y - current.y) };
            const c2 = { x: end.x + (2 / 3) * (q.x - end.x), y: end.y + (2 / 3) * (q.y - end.y) };
            figure.segments.push(['C', c1, c2, end]);
            current = end;
        } else if (command.type === 'C') {
            const end = point(command.x, command.y);
            figure.segments.push(['C', point(command.x1, command.y1), point(command.x2, command.y2), end]);
            current = end;
        } else if (command.type === 'Z') {
            current = figure.start;
        }
    }
    return figures;
}

function allPoints(figures) {
    return figures.flatMap((f) => [f.start, ...f.segments.flatMap((s) => s.slice(1))]);
}

function transform(figures, map) {
    return figures.map((f) => ({
        start: map(f.start),
        segments: f.segments.map(([kind, ...points]) => [kind, ...points.map(map)]),
    }));
}

function pathData(glyph, unitsPerEm, shift) {
    let figures = transform(figuresOf(glyph, box / unitsPerEm, shift), (p) => ({ x: round(p.x), y: round(p.y) }));
    const points = allPoints(figures);
    if (points.length === 0) return '';
    const minX = Math.min(...points.map((p) => p.x));
    const minY = Math.min(...points.map((p) => p.y));
    figures = transform(figures, (p) => ({ x: p.x - minX, y: p.y - minY }));
    const width = Math.max(...points.map((p) => p.x)) - minX;
    const height = Math.max(...points.map((p) => p.y)) - minY;
    if (width < box) {
        const dx = (box - width) * 0.5;
        const dy = (box - height) * 0.5;
        figures = transform(figures, (p) => ({ x: round(p.x + dx), y: round(p.y + dy) }));
    }
    const text = (p) => `${p.x} ${p.y}`;
    const segment = ([kind, ...points]) => kind + points.map(text).join(', ');
    return figures.map((f) => [`M${text(f.start)}`, ...f.segments.map(segment), 'Z'].join(' ')).join(' ');
}

const [fontFile, ...codePoints] = process.argv.slice(2);
const bytes = readFileSync(fontFile);
const font = opentype.parse(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length));
const outline = (glyph) => pathData(glyph, font.unitsPerEm, sideBearingShift(bytes, font, glyph.index));
if (codePoints[0] === '--all') {
    // Every code point of the Basic Multilingual Plane that the font maps, as "HEX PATH" lines.
    const mapped = Object.keys(font.tables.cmap.glyphIndexMap).map(Number).filter((c) => c < 0x10000);
    for (const codePoint of mapped.sort((a, b) => a - b)) {
        const glyph = font.charToGlyph(String.fromCodePoint(codePoint));
        if (glyph && glyph.index !== 0) console.log(codePoint.toString(16) + ' ' + outline(glyph));
    }
} else {
    for (const hex of codePoints) {
        const glyph = font.charToGlyph(String.fromCodePoint(parseInt(hex, 16)));
        console.log(!glyph || glyph.index === 0 ? 'missing' : outline(glyph));
    }
}
