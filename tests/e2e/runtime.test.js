// The player runtime in headless Chromium, on pages the host publishes.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, describe, it } = require('node:test');

const {
    click, evaluate, frontFace, kSourceDir, longTracks, openPlaylist, playerState, plays, playsBeyond, press, publish,
    removeTemporaryFolders, settledPlays, shortTracks, sleep, temporaryFolder, untilPlaying, useBrowser, waitFor,
} = require('./support');

const kRoot = '#marvane1';
// The cube's transform for the front and the left face with the stored angles all 0.
const kFront = 'rotateX(0deg) rotateY(0deg) rotateZ(0deg) rotateX(0deg) rotateY(0deg)';
const kLeft = 'rotateX(0deg) rotateY(0deg) rotateZ(0deg) rotateX(0deg) rotateY(90deg)';

// Publishes `count` short tracks with the given settings and opens the page.
function openPlayer(browser, count, settings = [], options = {}) {
    return openPlaylist(browser, shortTracks(temporaryFolder(), count), { settings, ...options });
}

// The names of the faces marked unplayable, in document order; each must show the note.
function markedFaces(opened) {
    return evaluate(opened, () => [...document.querySelectorAll('.cube-face.unplayable')].map((face) => {
        const name = face.className.match(/cube-face-(\w+)/)[1];
        return getComputedStyle(face.querySelector('.marvane-note')).display === 'none' ? `${name} without note` : name;
    }));
}

after(removeTemporaryFolders);

describe('in a browser that blocks sound without a user gesture', () => {
    const browser = useBrowser();

    it('publishes the committed runtime script', () => {
        const site = temporaryFolder();
        publish(site, { tracks: shortTracks(temporaryFolder(), 1) });
        assert.deepEqual(fs.readFileSync(path.join(site, 'js/marvane.min.js')),
            fs.readFileSync(path.join(kSourceDir, 'output/runtime/marvane.min.js')));
    });

    it('stays stopped after setup, and a click on play plays the first track', async () => {
        const opened = await openPlayer(browser(), 3);
        await playsBeyond(opened, 0);
        const refused = await settledPlays(opened);
        assert.deepEqual(refused, [{ file: 'track1.wav', outcome: 'NotAllowedError', element: 0 }]);
        assert.deepEqual(await playerState(opened, kRoot), {
            playing: false, playShown: true, pauseShown: false, active: 'front',
            transform: kFront, paused: true,
        });

        await click(opened, kRoot, 'play');
        const state = await playerState(opened, kRoot);
        assert.deepEqual([state.playing, state.playShown, state.pauseShown], [true, false, true]);
        const [, clicked] = await settledPlays(opened);
        assert.deepEqual(clicked, { file: 'track1.wav', outcome: 'played', element: 0 });
        assert.equal((await playerState(opened, kRoot)).paused, false);
        assert.deepEqual(opened.errors, []);
    });

    // Each row: the face reached by pressing next from the front, and the turn that the cube's
    // transform ends with, after the stored angles.
    const kTurns = [
        ['front', 'rotateX(0deg) rotateY(0deg)'],
        ['left', 'rotateX(0deg) rotateY(90deg)'],
        ['top', 'rotateX(-90deg) rotateY(0deg)'],
        ['right', 'rotateX(0deg) rotateY(-90deg)'],
        ['back', 'rotateX(0deg) rotateY(180deg)'],
        ['bottom', 'rotateX(90deg) rotateY(0deg)'],
    ];
    // Each row: stored angles and the start of the transform they give.
    const kAngles = [
        [[], 'rotateX(0deg) rotateY(0deg) rotateZ(0deg)'],
        [['angleX=-15', 'angleY=30'], 'rotateX(-15deg) rotateY(30deg) rotateZ(0deg)'],
        [['angleZ=45'], 'rotateX(0deg) rotateY(0deg) rotateZ(45deg)'],
        [['angleX=20', 'angleY=-40', 'angleZ=30'], 'rotateX(20deg) rotateY(-40deg) rotateZ(30deg)'],
    ];

    for (const [angles, base] of kAngles) {
        it(`turns the cube to every face with the angles [${angles.join(' ')}]`, async () => {
            const opened = await openPlayer(browser(), 6, angles);
            for (const [index, [face, turn]] of kTurns.entries()) {
                if (index > 0)
                    await press(opened, kRoot, 'next');
                const state = await playerState(opened, kRoot);
                assert.deepEqual([state.active, state.transform], [face, `${base} ${turn}`]);
                assert.equal(await frontFace(opened, kRoot), face, 'in front on screen');
            }
            assert.deepEqual(opened.errors, []);
        });
    }

    it('merges the options over zero angles, for every element of the set', async () => {
        const opened = await openPlayer(browser(), 6);
        const transforms = await evaluate(opened, () => {
            const copies = [1, 2, 3].map((n) => jQuery('#marvane1').clone().attr('id', 'copy' + n).appendTo('body'));
            const chained = jQuery('#copy1, #copy2').marvane({ rotateX: -15, rotateY: 30 });
            jQuery.marvane(copies[2][0]);
            return [chained.length, ...copies.map((copy) => copy.find('.cube')[0].style.transform)];
        });
        const tilted = 'rotateX(-15deg) rotateY(30deg) rotateZ(0deg) rotateX(0deg) rotateY(0deg)';
        assert.deepEqual(transforms, [2, tilted, tilted, kFront]);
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
            const opened = await openPlayer(browser(), count);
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
        const opened = await openPlayer(browser(), 2);
        const cancelled = await evaluate(opened, (root) => ['prev', 'play', 'pause', 'next'].map((control) => {
            const event = new MouseEvent('click', { bubbles: true, cancelable: true });
            document.querySelector(`${root} .controls .${control}`).dispatchEvent(event);
            return event.defaultPrevented;
        }), kRoot);
        assert.deepEqual(cancelled, [true, true, true, true]);
        assert.deepEqual(opened.errors, []);
    });

    it('returns to stopped when the browser refuses a clicked play', async () => {
        const tracks = shortTracks(temporaryFolder(), 1, 'missing');
        const opened = await openPlaylist(browser(), tracks, { gone: ['missing1.wav'] });
        await click(opened, kRoot, 'play');
        await playsBeyond(opened, 1);
        const [, call] = await settledPlays(opened);
        assert.equal(call.file, 'missing1.wav');
        assert.notEqual(call.outcome, 'played');
        await untilPlaying(opened, kRoot, false);
        assert.deepEqual(await playerState(opened, kRoot), {
            playing: false, playShown: true, pauseShown: false, active: 'front',
            transform: kFront, paused: true,
        });
        const errors = opened.errors;
        assert.ok(errors.length > 0 && errors.every((error) => /404/.test(error)), errors.join('\n'));
    });

    it('leaves the controls inert when the playlist is empty', async () => {
        const opened = await openPlaylist(browser(), []);
        for (const control of ['prev', 'next', 'pause', 'play'])
            await press(opened, kRoot, control);
        await click(opened, kRoot, 'play');
        assert.deepEqual(await playerState(opened, kRoot), {
            playing: false, playShown: true, pauseShown: false, active: '',
            transform: '', paused: null,
        });
        assert.deepEqual(await plays(opened), []);
        assert.deepEqual(opened.errors, []);
    });
});

describe('in a browser that lets sound start by itself', () => {
    const browser = useBrowser('no-user-gesture-required');

    it('plays the first track once its metadata is loaded', async () => {
        const opened = await openPlayer(browser(), 3);
        await untilPlaying(opened, kRoot);
        const state = await playerState(opened, kRoot);
        assert.deepEqual([state.playShown, state.pauseShown], [false, true]);
        assert.deepEqual((await plays(opened))[0], { file: 'track1.wav', outcome: 'played', element: 0 });
        assert.deepEqual(opened.errors, []);
    });

    it('starts the next face when a track ends, without stopping, and the first after the last', async () => {
        const opened = await openPlayer(browser(), 3);
        await untilPlaying(opened, kRoot);
        await evaluate(opened, (root) => {
            const element = document.querySelector(root);
            window.stops = 0;
            new MutationObserver(() => (window.stops += element.classList.contains('playing') ? 0 : 1))
                .observe(element, { attributeFilter: ['class'] });
        }, kRoot);
        await waitFor(opened, () => window.plays.length >= 4);
        const calls = (await settledPlays(opened)).slice(0, 4);
        assert.deepEqual(calls.map((call) => [call.file, call.outcome, call.element]), [
            ['track1.wav', 'played', 0], ['track2.wav', 'played', 0], ['track3.wav', 'played', 0],
            ['track1.wav', 'played', 0],
        ]);
        assert.equal(await evaluate(opened, () => window.stops), 0, 'the player never showed stopped');
        assert.equal((await playerState(opened, kRoot)).playing, true);
        assert.deepEqual(opened.errors, []);
    });

    it('pauses the audio element, and play goes on from where it was', async () => {
        const opened = await openPlaylist(browser(), longTracks(temporaryFolder(), 2));
        await waitFor(opened, () => window.audios[0].currentTime > 0.3);
        await click(opened, kRoot, 'pause');
        assert.deepEqual(await playerState(opened, kRoot), {
            playing: false, playShown: true, pauseShown: false, active: 'front',
            transform: kFront, paused: true,
        });
        const time = () => evaluate(opened, () => window.audios[0].currentTime);
        const at = await time();
        await sleep(300);
        assert.equal(await time(), at, 'silent while paused');

        await click(opened, kRoot, 'play');
        await waitFor(opened, (at) => window.audios[0].currentTime > at, at);
        assert.ok((await time()) < at + 1, 'not started again from the beginning');
        assert.deepEqual((await plays(opened)).map((call) => call.file), ['long1.wav', 'long1.wav']);
        assert.deepEqual(opened.errors, []);
    });

    // Each row: how the player comes to load the slow second track, and how the visitor
    // pauses it meanwhile.
    const kSlowLoads = [
        ['the first track ends', null, (opened) => click(opened, kRoot, 'pause')],
        ['next is pressed', 'next', (opened) => evaluate(opened, () => window.sessionActions.pause())],
    ];

    for (const [how, control, pauseIt] of kSlowLoads) {
        it(`stays silent when paused while the next track loads, after ${how}`, async () => {
            const folder = temporaryFolder();
            const first = control ? longTracks(folder, 1)[0] : shortTracks(folder, 1)[0];
            const [, second] = shortTracks(folder, 2, 'slow');
            const opened = await openPlaylist(browser(), [first, second], { slow: { 'slow2.wav': 3000 } });
            await untilPlaying(opened, kRoot);
            if (control)
                await press(opened, kRoot, control);
            await waitFor(opened, (root) => document.querySelector(`${root} .cube-face-left.active`), kRoot);
            await pauseIt(opened);
            await waitFor(opened, () => window.audios[0].readyState >= 1, undefined, 'the slow track to load');
            await sleep(300);
            assert.deepEqual(await playerState(opened, kRoot), {
                playing: false, playShown: true, pauseShown: false, active: 'left',
                transform: kLeft, paused: true,
            });
            assert.ok((await plays(opened)).every((call) => call.file !== 'slow2.wav' || call.outcome !== 'played'),
                'the slow track never played');
            assert.deepEqual(opened.errors, []);
        });
    }

    it('passes over a face without an audio address and one whose file is missing, marking both', async () => {
        const folder = temporaryFolder();
        const [first, , missing, fourth] = shortTracks(folder, 4);
        const opened = await openPlaylist(browser(), [first, '|No Address|Nobody|', missing, fourth],
            { gone: ['track3.wav'] });
        await waitFor(opened, () => window.plays.length >= 6);
        const calls = (await settledPlays(opened)).slice(0, 6);
        // Each face is started in turn; the two that fail are passed over from then on.
        assert.deepEqual(calls.map((call) => [call.file, call.outcome]), [
            ['track1.wav', 'played'], ['', 'NotSupportedError'], ['track3.wav', 'NotSupportedError'],
            ['track4.wav', 'played'], ['track1.wav', 'played'], ['track4.wav', 'played'],
        ]);
        assert.deepEqual(await markedFaces(opened), ['left', 'top']);
        assert.equal((await playerState(opened, kRoot)).playing, true);
        // The missing file, and the request that told it from a lost network.
        assert.equal(opened.errors.length, 2, opened.errors.join('\n'));
        assert.ok(opened.errors.every((error) => /404/.test(error)), opened.errors.join('\n'));
    });

    it('stays on the first face once every track has failed, saying so, and play tries it again', async () => {
        const opened = await openPlaylist(browser(), shortTracks(temporaryFolder(), 2, 'gone'),
            { gone: ['gone1.wav', 'gone2.wav'] });
        await waitFor(opened, () => document.querySelectorAll('.unplayable').length === 2);
        const stopped = {
            playing: false, playShown: true, pauseShown: false, active: 'front',
            transform: kFront, paused: true,
        };
        const status = () => evaluate(opened, (root) => document.querySelector(`${root} [role=status]`).textContent,
            kRoot);
        await waitFor(opened, (root) => !document.querySelector(root).classList.contains('playing'), kRoot);
        assert.deepEqual(await playerState(opened, kRoot), stopped);
        assert.equal(await status(), 'Cannot play Title 2. None of the tracks can be played');
        assert.deepEqual(await evaluate(opened, () => window.turns), [kFront], 'the cube never turned');
        // Each file was asked for once, and once more to tell a missing file from a lost network.
        assert.equal(opened.errors.length, 4, opened.errors.join('\n'));

        await click(opened, kRoot, 'play');
        await waitFor(opened, () => window.plays.length === 3 && window.plays[2].outcome !== 'pending');
        await waitFor(opened, () => document.querySelectorAll('.unplayable').length === 2 &&
            !document.querySelector('.playing'));
        assert.deepEqual(await playerState(opened, kRoot), stopped);
        assert.equal(opened.errors.length, 6, 'the first face asked for again');
        assert.ok(opened.errors.every((error) => /404/.test(error)), opened.errors.join('\n'));

        const tone = path.join(kSourceDir, 'tests/fixtures/short-tone.wav');
        fs.copyFileSync(tone, path.join(opened.site, 'media/gone1.wav'));
        await click(opened, kRoot, 'play');
        await waitFor(opened, () => window.plays.some((call) => call.outcome === 'played'));
        assert.deepEqual(await markedFaces(opened), ['left']);
        assert.equal(opened.errors.length, 6);
    });

    it('turns the cube without a transition while reduced motion is asked for, and follows a change', async () => {
        const opened = await openPlaylist(browser(), longTracks(temporaryFolder(), 3));
        // Each row: the preference, the cube's transition it brings, the turns then running,
        // and the face in front after next.
        const kPreferences = [['reduce', '0s', 0, 'left'], ['no-preference', '1.5s', 1, 'top']];
        for (const [reducedMotion, duration, turning, face] of kPreferences) {
            await opened.tab.emulateMedia({ reducedMotion });
            await waitFor(opened, ([root, duration]) =>
                getComputedStyle(document.querySelector(`${root} .cube`)).transitionDuration === duration,
            [kRoot, duration], `a ${duration} transition`);
            await press(opened, kRoot, 'next');
            const animations = await evaluate(opened,
                (root) => document.querySelector(`${root} .cube`).getAnimations().length, kRoot);
            assert.equal(animations, turning, reducedMotion);
            assert.equal(await frontFace(opened, kRoot), face);
        }
        assert.deepEqual(opened.errors, []);
    });

    it('goes to the next track on a leftward swipe and back on a rightward one, and taps still click', async () => {
        const opened = await openPlaylist(browser(), longTracks(temporaryFolder(), 3), { hasTouch: true });
        await untilPlaying(opened, kRoot);
        const box = await opened.tab.locator(`${kRoot} .cube`).boundingBox();
        const swipe = async (dx, dy) => {
            const x = box.x + box.width / 2;
            const y = box.y + box.height / 3;
            const touch = (type, touchPoints) =>
                opened.devtools.send('Input.dispatchTouchEvent', { type, touchPoints });
            await touch('touchStart', [{ x, y }]);
            await touch('touchMove', [{ x: x + dx / 2, y: y + dy / 2 }]);
            await touch('touchMove', [{ x: x + dx, y: y + dy }]);
            await touch('touchEnd', []);
            return (await playerState(opened, kRoot)).active;
        };
        // Each row: the swipe's movement and the face then active.
        const kSwipes = [[-80, 10, 'left'], [-60, -20, 'top'], [80, 0, 'left'], [10, 80, 'left'], [-20, 0, 'left']];
        for (const [dx, dy, face] of kSwipes)
            assert.equal(await swipe(dx, dy), face, `swiped by ${dx}, ${dy}`);
        await untilPlaying(opened, kRoot);

        // A tap soon after the last touch would make a double tap, which zooms.
        await sleep(500);
        await opened.tab.tap(`${kRoot} .controls .pause`);
        await untilPlaying(opened, kRoot, false);
        assert.equal((await playerState(opened, kRoot)).paused, true);
        await sleep(500);
        await opened.tab.tap(`${kRoot} .controls .play`);
        await untilPlaying(opened, kRoot);
        assert.deepEqual(opened.errors, []);
    });
});
