// The player from the keyboard, for assistive technology, for fingers and for the eye, as
// set-up makes it from the published markup. Screenshots of the focused controls, of a face
// marked unplayable and of a two-player page on a phone are kept in the build folder's
// screenshots/.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');

const {
    evaluate, kSourceDir, longTracks, marvane, openPlaylist, openSite, playerState, plays, publishAll,
    removeTemporaryFolders, settledPlays, shortTracks, temporaryFolder, untilPlaying, useBrowser, waitFor,
} = require('./support');

const kRoot = '#marvane1';
const kScreenshots = path.join(process.env.MARVANE_BUILD_DIR || temporaryFolder(), 'screenshots');

// The accessibility tree of the player with its first face current, as Playwright writes it.
const kPlayerTree = [
    '- region "Audio player":',
    '  - text: Title 1 Artist 1',
    '  - button "Previous track":',
    '    - img',
    '  - button "Play":',
    '    - img',
    '  - button "Next track":',
    '    - img',
    '  - slider "Seek": "0"',
    '  - status: "Track 1 of 3: Title 1, Artist 1"',
].join('\n');

// The demo's cover images, so that the screenshots show the controls over covers as
// visitors see them.
function covers() {
    const site = temporaryFolder();
    marvane(['demo', '--out', site]);
    return [1, 2, 3].map((n) => path.join(site, `images/cover${n}.png`));
}

// Gives each playlist entry ("file|title|artist|") a cover.
function withCovers(entries, images) {
    return entries.map((entry, index) => entry + images[index]);
}

// The focused element's name, role and tab index, and whether a focus ring is drawn.
function focused(opened) {
    return evaluate(opened, () => {
        const element = document.activeElement;
        const ring = element.matches(':focus-visible') && getComputedStyle(element).outlineStyle !== 'none';
        return [element.getAttribute('aria-label'), element.getAttribute('role'), element.tabIndex, ring];
    });
}

// Each visible control of a player with the area that answers its presses, measured from its
// centre outwards with the element found at each point, in pixels on screen; and the ends of
// its bar.
function hitAreas(opened, root) {
    return evaluate(opened, (root) => {
        const bar = document.querySelector(`${root} .controls`).getBoundingClientRect();
        const controls = [...document.querySelectorAll(`${root} .controls [role=button]`)]
            .filter((control) => getComputedStyle(control).display !== 'none');
        return {
            bar: [bar.left, bar.right],
            controls: controls.map((control) => {
                const box = control.getBoundingClientRect();
                const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
                const hits = (x, y) => document.elementFromPoint(x, y)?.closest('[role=button]') === control;
                const reach = (dx, dy) => {
                    let n = 0;
                    while (n < 400 && hits(x + (n + 1) * dx, y + (n + 1) * dy))
                        ++n;
                    return n;
                };
                const [left, right, up, down] = [reach(-1, 0), reach(1, 0), reach(0, -1), reach(0, 1)];
                return {
                    name: control.getAttribute('aria-label'),
                    left: x - left, right: x + right, width: left + right + 1, height: up + down + 1,
                };
            }),
        };
    }, root);
}

// Each control answers presses over at least 24 by 24 pixels, and the outer ones out to the
// ends of the bar.
function assertHitAreas({ bar, controls }, what) {
    for (const control of controls)
        assert.ok(control.width >= 24 && control.height >= 24, `${what}: ${JSON.stringify(control)}`);
    assert.ok(Math.abs(controls[0].left - bar[0]) <= 1, `${what}: from the bar's start ${JSON.stringify(controls[0])}`);
    assert.ok(Math.abs(controls.at(-1).right - bar[1]) <= 2, `${what}: to its end ${JSON.stringify(controls.at(-1))}`);
}

// Runs axe-core in the page, without a user gesture, with every rule but those named; returns
// its violations, one line each.
async function accessibilityViolations(opened, skipped = []) {
    const axe = fs.readFileSync(path.join(kSourceDir, 'node_modules/axe-core/axe.min.js'), 'utf8');
    await opened.devtools.send('Runtime.evaluate', { expression: axe });
    const rules = Object.fromEntries(skipped.map((rule) => [rule, { enabled: false }]));
    const violations = await evaluate(opened, async (rules) => (await window.axe.run(document, { rules })).violations,
        rules);
    return violations.map((violation) =>
        `${violation.id}: ${violation.help} (${violation.nodes.map((node) => node.target.join(' ')).join(', ')})`);
}

// The contrast ratio of two colours given as "rgb(r, g, b)".
function contrast(first, second) {
    const luminance = (color) => {
        const [r, g, b] = color.match(/\d+/g).map((value) => {
            const c = value / 255;
            return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const [light, dark] = [luminance(first), luminance(second)].sort((a, b) => b - a);
    return (light + 0.05) / (dark + 0.05);
}

function screenshot(opened, name) {
    fs.mkdirSync(kScreenshots, { recursive: true });
    return opened.tab.locator(kRoot).screenshot({ path: path.join(kScreenshots, name) });
}

after(removeTemporaryFolders);

// Keys are user gestures, so sound may start once one is pressed.
describe('in a browser that blocks sound without a user gesture', () => {
    const browser = useBrowser();
    let images;
    before(() => (images = covers()));

    it('is a labelled region of named buttons that shows only the current face', async () => {
        const opened = await openPlaylist(browser(), longTracks(temporaryFolder(), 3));
        assert.equal(await opened.tab.locator(kRoot).ariaSnapshot(), kPlayerTree);
        assert.deepEqual(opened.errors, []);
    });

    it('works from the keyboard alone, with the focus in sight', async () => {
        const opened = await openPlaylist(browser(), withCovers(longTracks(temporaryFolder(), 3), images));
        const keyboard = opened.tab.keyboard;
        const status = () => evaluate(opened, (root) => document.querySelector(`${root} [role=status]`).textContent,
            kRoot);

        for (const name of ['Previous track', 'Play', 'Next track']) {
            await keyboard.press('Tab');
            assert.deepEqual(await focused(opened), [name, 'button', 0, true]);
        }
        await keyboard.press('Shift+Tab');
        assert.deepEqual(await focused(opened), ['Play', 'button', 0, true]);
        await screenshot(opened, 'focused-play.png');

        // Play hides itself; the focus goes on to pause rather than to the page.
        await keyboard.press('Enter');
        await untilPlaying(opened, kRoot);
        assert.deepEqual(await focused(opened), ['Pause', 'button', 0, true]);
        assert.equal((await playerState(opened, kRoot)).paused, false);
        await screenshot(opened, 'focused-pause.png');
        await keyboard.press('Space');
        assert.deepEqual(await focused(opened), ['Play', 'button', 0, true]);
        assert.equal((await playerState(opened, kRoot)).paused, true);

        // Each row: a key, the face then current, and what the status line says once it plays.
        const kMoves = [
            ['ArrowRight', 'left', 'Track 2 of 3: Title 2, Artist 2'],
            ['ArrowRight', 'top', 'Track 3 of 3: Title 3, Artist 3'],
            ['Alt+ArrowRight', 'top', 'Track 3 of 3: Title 3, Artist 3'],
            ['ArrowLeft', 'left', 'Track 2 of 3: Title 2, Artist 2'],
        ];
        for (const [key, face, said] of kMoves) {
            await keyboard.press(key);
            assert.equal((await playerState(opened, kRoot)).active, face, key);
            await waitFor(opened, ([root, said]) => document.querySelector(`${root} [role=status]`).textContent === said,
                [kRoot, said], `${key}: ${said}`);
        }
        await untilPlaying(opened, kRoot);
        assert.equal(await opened.tab.locator(`${kRoot} .cube`).ariaSnapshot(), '- text: Title 2 Artist 2');
        assert.equal(await evaluate(opened, () => window.scrollY), 0, 'keys do not scroll the page');
        assert.deepEqual(opened.errors, []);
    });

    it('shows and says that a face cannot be played', async () => {
        const tracks = withCovers(shortTracks(temporaryFolder(), 1, 'gone'), images);
        const opened = await openPlaylist(browser(), tracks, { gone: ['gone1.wav'] });
        await opened.tab.click(`${kRoot} .controls .play`);
        await waitFor(opened, (root) => document.querySelector(`${root} .unplayable`), kRoot);
        await waitFor(opened, (root) => document.querySelector(`${root} [role=status]`).textContent ===
            'Cannot play Title 1. None of the tracks can be played', kRoot, 'the failure said');
        const note = await evaluate(opened, (root) => {
            const note = document.querySelector(`${root} .cube-face-front .marvane-note`);
            const { width, height } = note.getBoundingClientRect();
            return [note.textContent, getComputedStyle(note).display, width > 0 && height > 0];
        }, kRoot);
        assert.deepEqual(note, ['Cannot play this track', 'block', true]);
        const tree = await opened.tab.locator(kRoot).ariaSnapshot();
        assert.match(tree, /- text: Title 1 Artist 1 Cannot play this track\n/);
        await screenshot(opened, 'unplayable-face.png');
    });
});

describe('in a browser that blocks sound without a user gesture', () => {
    const browser = useBrowser();

    it('presses a control once however long Space or Enter is held, Space on its release', async () => {
        const opened = await openPlaylist(browser(), longTracks(temporaryFolder(), 2));
        await waitFor(opened, () => window.plays.length === 1);
        await settledPlays(opened);
        await opened.tab.focus(`${kRoot} .controls .play`);
        // Each row: the key held, the control it presses and whether the player then plays.
        const kHolds = [['Space', 'Play', true], ['Enter', 'Pause', false], ['Enter', 'Play', true], ['Space', 'Pause', false]];
        for (const [key, control, playing] of kHolds) {
            assert.equal(await evaluate(opened, () => document.activeElement.getAttribute('aria-label')), control);
            const before = (await plays(opened)).length;
            for (let i = 0; i < 10; ++i)
                await opened.tab.keyboard.down(key);
            if (key === 'Space')
                assert.equal((await playerState(opened, kRoot)).playing, !playing, 'nothing yet while Space is down');
            await opened.tab.keyboard.up(key);
            await untilPlaying(opened, kRoot, playing);
            assert.equal((await plays(opened)).length, before + (playing ? 1 : 0), `${key} held on ${control}`);
            assert.equal((await playerState(opened, kRoot)).paused, !playing);
        }
        assert.equal(await evaluate(opened, () => window.scrollY), 0);
        assert.deepEqual(opened.errors, []);
    });

    // Each row: settings that change the controls' size on screen.
    const kSizes = [[], ['scale=0.5'], ['iconSize=16'], ['iconSize=40', 'scale=1']];

    for (const settings of kSizes) {
        it(`answers presses over at least 24 by 24 pixels for each control, with [${settings.join(' ')}]`, async () => {
            const opened = await openPlaylist(browser(), longTracks(temporaryFolder(), 2), { settings });
            assertHitAreas(await hitAreas(opened, kRoot), 'stopped');
            await opened.tab.click(`${kRoot} .controls .play`);
            await untilPlaying(opened, kRoot);
            assertHitAreas(await hitAreas(opened, kRoot), 'playing');
            assert.deepEqual(opened.errors, []);
        });
    }

    it('sets the icons off any cover with a halo of at least 3:1, whatever their colour', async () => {
        // Icon colours: light, dark, and those near the middle, where a halo of either colour is
        // closest to failing.
        const kColors = ['#FEFEFE', '#000000', '#757575', '#808080', '#8A8A8A', '#FF00FF', '#FF0000', '#0000FF',
            '#00C000', '#00DA00', '#FFFF00', '#FF8000', '#00A0A0'];
        for (const iconColor of kColors) {
            const opened = await openPlaylist(browser(), shortTracks(temporaryFolder(), 1), {
                settings: [`iconColor=${iconColor}`],
            });
            const shown = await evaluate(opened, (root) => {
                const element = document.querySelector(root);
                const icon = getComputedStyle(element.querySelector('.play'));
                const svg = getComputedStyle(element.querySelector('.play svg')).filter;
                const slider = element.querySelector('input[type=range]').parentElement;
                return { color: icon.color, svg, slider: getComputedStyle(slider).filter };
            }, kRoot);
            const halo = shown.svg.match(/^drop-shadow\((rgb\([^)]*\)) 0px 0px 1px\) drop-shadow\(\1 0px 0px 1px\)$/)?.[1];
            assert.ok(['rgb(0, 0, 0)', 'rgb(255, 255, 255)'].includes(halo), `${iconColor}: ${shown.svg}`);
            assert.equal(shown.slider, shown.svg, iconColor);
            assert.ok(contrast(shown.color, halo) >= 3, `${iconColor}: ${contrast(shown.color, halo)}`);
        }
    });
});

describe('in a browser that lets sound start by itself', () => {
    const browser = useBrowser('no-user-gesture-required');

    it('passes an automated accessibility check of the demo page while it plays', async () => {
        const site = temporaryFolder();
        marvane(['demo', '--out', site]);
        const opened = await openSite(browser(), site, 'index.html');
        await untilPlaying(opened, kRoot);
        assert.deepEqual(await accessibilityViolations(opened), []);
        assert.deepEqual(opened.errors, []);
    });

    it('names three players on a page apart by their place, and passes the check while one plays', async () => {
        const site = temporaryFolder();
        const tracks = temporaryFolder();
        const page = publishAll(site, [1, 2, 3].map((n) => ({ tracks: shortTracks(tracks, 2, `p${n}-`) })));
        const opened = await openSite(browser(), site, page, { viewport: { width: 1100, height: 500 } });
        await untilPlaying(opened, kRoot);
        const names = await evaluate(opened, () =>
            [...document.querySelectorAll('[role=region]')].map((region) => region.getAttribute('aria-label')));
        assert.deepEqual(names, ['Audio player 1 of 3', 'Audio player 2 of 3', 'Audio player 3 of 3']);
        // The host's bare page holds nothing of its own to give a heading to.
        assert.deepEqual(await accessibilityViolations(opened, ['page-has-heading-one']), []);
        assert.deepEqual(opened.errors, []);
    });

    it('fits a two-player page on a phone, the players one above the other, readable and easy to press', async () => {
        const tracks = temporaryFolder();
        const images = covers();
        const site = temporaryFolder();
        const page = publishAll(site, [1, 2].map((n) => ({ tracks: withCovers(longTracks(tracks, 2, `p${n}-`), images) })));
        const opened = await openSite(browser(), site, page,
            { viewport: { width: 375, height: 667 }, isMobile: true, hasTouch: true });
        await untilPlaying(opened, kRoot);
        const layout = await evaluate(opened, () => ({
            width: document.documentElement.scrollWidth,
            players: [...document.querySelectorAll('[role=region]')].map((region) => {
                const box = region.getBoundingClientRect();
                return { left: box.left, right: box.right, top: box.top, bottom: box.bottom };
            }),
            title: document.querySelector('#marvane1 .active .title').getBoundingClientRect().height,
        }));
        assert.equal(layout.width, 375, 'nothing runs off the screen');
        for (const player of layout.players)
            assert.ok(player.left >= 0 && player.right <= 375 && player.right - player.left >= 200, JSON.stringify(player));
        assert.ok(layout.players[1].top >= layout.players[0].bottom, 'the second player below the first');
        assert.ok(layout.title >= 12, `a title line ${layout.title} pixels high`);
        for (const root of ['#marvane1', '#marvane2'])
            assertHitAreas(await hitAreas(opened, root), root);
        fs.mkdirSync(kScreenshots, { recursive: true });
        await opened.tab.screenshot({ path: path.join(kScreenshots, 'phone-two-players.png'), fullPage: true });
        assert.deepEqual(opened.errors, []);
    });
});
