// The player from the keyboard and for assistive technology, as set-up makes it from the
// published markup. Screenshots of the focused controls and of a face marked unplayable are
// kept in the build folder's screenshots/.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');

const {
    evaluate, longTracks, marvane, openPlaylist, playerState, removeTemporaryFolders, shortTracks, temporaryFolder,
    untilPlaying, useBrowser, waitFor,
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
