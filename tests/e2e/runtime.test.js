// The player runtime in headless Chromium, on pages the host publishes.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, afterEach, before, describe, it } = require('node:test');

const {
    click, combinePages, evaluate, kSourceDir, launch, openSite, playerState, plays, playsBeyond, press, publish,
    removeTemporaryFolders, settledPlays, shortTracks, temporaryFolder, waitFor,
} = require('./support');

const kRoot = '#marvane1';

// Publishes `count` short tracks with the given settings and opens the page.
async function openPlayer(browser, count, settings = []) {
    const site = temporaryFolder();
    const page = publish(site, { tracks: shortTracks(temporaryFolder(), count), settings });
    return openSite(browser, site, page);
}

after(removeTemporaryFolders);

describe('in a browser that blocks sound without a user gesture', () => {
    let browser;
    let opened;
    before(async () => (browser = await launch()));
    after(() => browser.close());
    afterEach(async () => {
        if (opened)
            await opened.close();
        opened = null;
    });

    it('publishes the committed runtime script', () => {
        const site = temporaryFolder();
        publish(site, { tracks: shortTracks(temporaryFolder(), 1) });
        assert.deepEqual(fs.readFileSync(path.join(site, 'js/marvane.min.js')),
            fs.readFileSync(path.join(kSourceDir, 'output/runtime/marvane.min.js')));
    });

    it('stays stopped after setup, and a click on play plays the first track', async () => {
        opened = await openPlayer(browser, 3);
        await playsBeyond(opened, 0);
        const refused = await settledPlays(opened);
        assert.deepEqual(refused, [{ file: 'track1.wav', outcome: 'NotAllowedError', element: 0 }]);
        assert.deepEqual(await playerState(opened, kRoot), {
            playing: false, playShown: true, pauseShown: false, active: 'front',
            transform: 'rotateX(0deg) rotateY(0deg) rotateZ(0deg)',
        });

        await click(opened, kRoot, 'play');
        const state = await playerState(opened, kRoot);
        assert.deepEqual([state.playing, state.playShown, state.pauseShown], [true, false, true]);
        const [, clicked] = await settledPlays(opened);
        assert.deepEqual(clicked, { file: 'track1.wav', outcome: 'played', element: 0 });
        assert.deepEqual(opened.errors, []);
    });

    // Each row: the face reached by pressing next from the front, and the cube's transform
    // for three sets of stored angles.
    const kTurns = [
        ['front', 'rotateX(0deg) rotateY(0deg) rotateZ(0deg)', 'rotateX(-15deg) rotateY(30deg) rotateZ(0deg)',
            'rotateX(0deg) rotateY(0deg) rotateZ(45deg)'],
        ['left', 'rotateX(0deg) rotateY(90deg) rotateZ(0deg)', 'rotateX(-15deg) rotateY(120deg) rotateZ(0deg)',
            'rotateX(0deg) rotateY(90deg) rotateZ(45deg)'],
        ['top', 'rotateX(-90deg) rotateY(0deg) rotateZ(0deg)', 'rotateX(-105deg) rotateY(30deg) rotateZ(0deg)',
            'rotateX(-90deg) rotateY(0deg) rotateZ(45deg)'],
        ['right', 'rotateX(0deg) rotateY(-90deg) rotateZ(0deg)', 'rotateX(-15deg) rotateY(-60deg) rotateZ(0deg)',
            'rotateX(0deg) rotateY(-90deg) rotateZ(45deg)'],
        ['back', 'rotateX(0deg) rotateY(180deg) rotateZ(0deg)', 'rotateX(-15deg) rotateY(210deg) rotateZ(0deg)',
            'rotateX(0deg) rotateY(180deg) rotateZ(45deg)'],
        ['bottom', 'rotateX(90deg) rotateY(0deg) rotateZ(0deg)', 'rotateX(75deg) rotateY(30deg) rotateZ(0deg)',
            'rotateX(90deg) rotateY(0deg) rotateZ(45deg)'],
    ];
    const kAngles = [[], ['angleX=-15', 'angleY=30'], ['angleZ=45']];

    kAngles.forEach((angles, column) => {
        it(`turns the cube to every face with the angles [${angles.join(' ')}]`, async () => {
            opened = await openPlayer(browser, 6, angles);
            for (const [index, row] of kTurns.entries()) {
                if (index > 0)
                    await press(opened, kRoot, 'next');
                const state = await playerState(opened, kRoot);
                assert.deepEqual([state.active, state.transform], [row[0], row[1 + column]]);
            }
            assert.deepEqual(opened.errors, []);
        });
    });

    it('merges the options over zero angles, for every element of the set', async () => {
        opened = await openPlayer(browser, 6);
        const transforms = await evaluate(opened, () => {
            const copies = [1, 2, 3].map((n) => jQuery('#marvane1').clone().attr('id', 'copy' + n).appendTo('body'));
            const chained = jQuery('#copy1, #copy2').marvane({ rotateX: -15, rotateY: 30 });
            jQuery.marvane(copies[2][0]);
            return [chained.length, ...copies.map((copy) => copy.find('.cube')[0].style.transform)];
        });
        assert.deepEqual(transforms, [2, 'rotateX(-15deg) rotateY(30deg) rotateZ(0deg)',
            'rotateX(-15deg) rotateY(30deg) rotateZ(0deg)', 'rotateX(0deg) rotateY(0deg) rotateZ(0deg)']);
        assert.deepEqual(opened.errors, []);
    });

    // Each row: the playlist's length, the controls pressed, the face that is then active
    // and the file its audio loads.
    const kWraps = [
        [6, ['prev'], 'bottom', 'track6.wav'],
        [6, ['prev', 'next'], 'front', 'track1.wav'],
        [3, ['prev'], 'top', 'track3.wav'],
        [3, ['next', 'next', 'next'], 'front', 'track1.wav'],
        [1, ['next'], 'front', 'track1.wav'],
        [1, ['prev'], 'front', 'track1.wav'],
    ];

    for (const [count, controls, face, file] of kWraps) {
        it(`with ${count} faces, ${controls.join(' then ')} from the front activates ${face}`, async () => {
            opened = await openPlayer(browser, count);
            await playsBeyond(opened, 0);
            await settledPlays(opened);
            for (const control of controls) {
                const before = (await plays(opened)).length;
                await press(opened, kRoot, control);
                await playsBeyond(opened, before);
            }
            const calls = await settledPlays(opened);
            assert.equal((await playerState(opened, kRoot)).active, face);
            assert.equal(calls.length, controls.length + 1, 'every press loads its face again');
            assert.deepEqual(calls.at(-1), { file, outcome: 'NotAllowedError', element: 0 });
            assert.deepEqual(opened.errors, []);
        });
    }

    it('cancels the default action of every control click', async () => {
        opened = await openPlayer(browser, 2);
        const cancelled = await evaluate(opened, (root) => ['prev', 'play', 'pause', 'next'].map((control) => {
            const event = new MouseEvent('click', { bubbles: true, cancelable: true });
            document.querySelector(`${root} .controls .${control}`).dispatchEvent(event);
            return event.defaultPrevented;
        }), kRoot);
        assert.deepEqual(cancelled, [true, true, true, true]);
        assert.deepEqual(opened.errors, []);
    });

    it('returns to stopped when the browser refuses a clicked play', async () => {
        const site = temporaryFolder();
        const page = publish(site, { tracks: ['/nowhere/missing.wav|Missing|Nobody|'] });
        opened = await openSite(browser, site, page);
        await click(opened, kRoot, 'play');
        await playsBeyond(opened, 0);
        const [call] = await settledPlays(opened);
        assert.equal(call.file, 'missing.wav');
        assert.notEqual(call.outcome, 'played');
        assert.deepEqual(await playerState(opened, kRoot), {
            playing: false, playShown: true, pauseShown: false, active: 'front',
            transform: 'rotateX(0deg) rotateY(0deg) rotateZ(0deg)',
        });
        const errors = opened.errors;
        assert.ok(errors.length > 0 && errors.every((error) => /404/.test(error)), errors.join('\n'));
    });

    it('leaves the controls inert when the playlist is empty', async () => {
        const site = temporaryFolder();
        opened = await openSite(browser, site, publish(site));
        for (const control of ['prev', 'next', 'pause', 'play'])
            await press(opened, kRoot, control);
        await click(opened, kRoot, 'play');
        assert.deepEqual(await playerState(opened, kRoot), {
            playing: false, playShown: true, pauseShown: false, active: '',
            transform: '',
        });
        assert.deepEqual(await plays(opened), []);
        assert.deepEqual(opened.errors, []);
    });

    it('keeps two players on one page apart', async () => {
        const site = temporaryFolder();
        const tracks = temporaryFolder();
        publish(site, { id: 1, tracks: shortTracks(tracks, 3, 'one-') });
        publish(site, { id: 2, tracks: shortTracks(tracks, 2, 'two-'), settings: ['angleY=30'], page: 'second.html' });
        opened = await openSite(browser, site, combinePages(site, 'index.html', 'second.html', 'both.html'));
        await waitFor(opened, () => window.plays.length === 2);
        const first = await settledPlays(opened);
        assert.deepEqual(first.map((call) => call.file).sort(), ['one-1.wav', 'two-1.wav']);
        assert.equal(new Set(first.map((call) => call.element)).size, 2, 'one audio element per player');

        await press(opened, '#marvane2', 'next');
        await playsBeyond(opened, 2);
        const both = async () => [await playerState(opened, '#marvane1'), await playerState(opened, '#marvane2')];
        assert.deepEqual((await both()).map((state) => [state.active, state.transform]), [
            ['front', 'rotateX(0deg) rotateY(0deg) rotateZ(0deg)'],
            ['left', 'rotateX(0deg) rotateY(120deg) rotateZ(0deg)'],
        ]);

        await click(opened, '#marvane1', 'play');
        const calls = await settledPlays(opened);
        const clicked = calls[3];
        assert.deepEqual([clicked.file, clicked.outcome], ['one-1.wav', 'played']);
        assert.equal(clicked.element, calls.find((call) => call.file === 'one-1.wav').element);
        assert.deepEqual((await both()).map((state) => state.playing), [true, false]);
        assert.deepEqual(opened.errors, []);
    });
});

describe('in a browser that lets sound start by itself', () => {
    let browser;
    let opened;
    before(async () => (browser = await launch('no-user-gesture-required')));
    after(() => browser.close());
    afterEach(async () => {
        if (opened)
            await opened.close();
        opened = null;
    });

    it('plays the first track once its metadata is loaded', async () => {
        opened = await openPlayer(browser, 3);
        await waitFor(opened, (root) => document.querySelector(root).classList.contains('playing'), kRoot);
        const state = await playerState(opened, kRoot);
        assert.deepEqual([state.playShown, state.pauseShown], [false, true]);
        assert.deepEqual((await plays(opened))[0], { file: 'track1.wav', outcome: 'played', element: 0 });
        assert.deepEqual(opened.errors, []);
    });

    it('starts the next face when a track ends, and the first after the last', async () => {
        opened = await openPlayer(browser, 3);
        await waitFor(opened, () => window.plays.length >= 4);
        const calls = (await settledPlays(opened)).slice(0, 4);
        assert.deepEqual(calls.map((call) => [call.file, call.outcome, call.element]), [
            ['track1.wav', 'played', 0], ['track2.wav', 'played', 0], ['track3.wav', 'played', 0],
            ['track1.wav', 'played', 0],
        ]);
        assert.equal((await playerState(opened, kRoot)).playing, true);
        assert.deepEqual(opened.errors, []);
    });
});
