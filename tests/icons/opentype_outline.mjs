// Independent reading of glyph outlines, for comparing with the extension's SVG icons.
//
//   node opentype_outline.mjs FONT_FILE HEX_CODE_POINT...
//
// Prints one line per code point: the glyph's outline as SVG path data in a 1024 x 1024 box
// ("missing" when the font has no glyph for it). The outline is scaled to 1024 units to the
// em, flipped so that y grows downward, its quadratic segments raised to cubics, rounded,
// moved so that the top-left of its points is at the origin and, when narrower than 1024,
// centred; then rounded again. Every figure ends with an explicit "Z".
import { readFileSync } from 'node:fs';
import opentype from 'opentype.js';

const box = 1024;
const round = (value) => Math.floor(value + 0.5);

function figuresOf(glyph, scale) {
    const figures = [];
    let figure = null;
    let current = null;
    const point = (x, y) => ({ x: x * scale, y: -y * scale });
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

function pathData(glyph, unitsPerEm) {
    let figures = transform(figuresOf(glyph, box / unitsPerEm), (p) => ({ x: round(p.x), y: round(p.y) }));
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
for (const hex of codePoints) {
    const glyph = font.charToGlyph(String.fromCodePoint(parseInt(hex, 16)));
    console.log(!glyph || glyph.index === 0 ? 'missing' : pathData(glyph, font.unitsPerEm));
}
