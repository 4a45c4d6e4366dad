// The progress slider that set-up adds to a player: the elapsed and total time, and seeking by
// pointer, touch, keys and the Media Session. Screenshots of the slider at rest and while
// seeking from the keyboard are kept in the build folder's screenshots/.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, describe, it } = require('node:test');

const {
    click, evaluate, longTracks, openPlaylist, playerState, removeTemporaryFolders, silentWave,
    temporaryFolder, tracksOf, untilPlaying, useBrowser, waitFor,
} = require('./support');

const kRoot = '#marvane1';
const kSlider = `${kRoot} input[type=range]`;
const kScreenshots = path.join(process.env.MARVANE_BUILD_DIR || temporaryFolder(), 'screenshots');

// What the slider shows and says, and where the audio is.
function slider(opened) {
    return evaluate(opened, (selector) => {
        const range = document.querySelector(selector);
        const [elapsed, total] = [range.previousElementSibling, range.nextElementSibling];
        return {
            elapsed: elapsed.textContent,
            total: total.textContent,
            said: range.getAttribute('aria-valuetext'),
            value: Number(range.value),
            max: Number(range.max),
            time: window.audios[0].currentTime,
        };
    }, kSlider);
}

// Waits until the audio has settled at a time within half a second of `time`, and is not seeking.
function untilAt(opened, time) {
    return waitFor(opened, (time) => !window.audios[0].seeking && Math.abs(window.audios[0].currentTime - time) < 0.5,
        time, `the audio at ${time} s`);
}

// Plays the first track until the slider knows its length, then pauses it.
async function loadedAndPaused(opened) {
    await untilPlaying(opened, kRoot);
    await waitFor(opened, (selector) => document.querySelector(selector).max > 0, kSlider, 'a known length');
    await click(opened, kRoot, 'pause');
}

function screenshot(opened, name) {
    fs.mkdirSync(kScreenshots, { recursive: true });
    return opened.tab.locator(kRoot).screenshot({ path: path.join(kScreenshots, name) });
}

after(removeTemporaryFolders);

describe('in a browser that lets sound start by itself', () => {
    const browser = useBrowser('no-user-gesture-required');

    it('shows the elapsed and total time as m:ss or h:mm:ss, on a slider that says them', async () => {
        // Each row: a track's length, a time to seek to, and the times then shown.
        const kTimes = [
            [9, 5, '0:05', '0:09'],
            [754, 612.5, '10:12', '12:34'],
            [3725, 3665, '1:01:05', '1:02:05'],
        ];
        const folder = temporaryFolder();
        const tracks = kTimes.flatMap(([seconds], index) => tracksOf(silentWave(seconds), folder, 1, `time${index}-`));
        const opened = await openPlaylist(browser(), tracks);
        for (const [index, [seconds, time, elapsed, total]] of kTimes.entries()) {
            if (index > 0)
                await click(opened, kRoot, 'next');
            await loadedAndPaused(opened);
            await evaluate(opened, (time) => window.sessionActions.seekto({ seekTime: time }), time);
            await untilAt(opened, time);
            await waitFor(opened, ([selector, elapsed]) => document.querySelector(selector).previousElementSibling
                .textContent === elapsed, [kSlider, elapsed], elapsed);
            const shown = await slider(opened);
            assert.deepEqual([shown.elapsed, shown.total, shown.said, shown.max],
                [elapsed, total, `${elapsed} of ${total}`, seconds], `a track of ${seconds} s`);
            assert.ok(Math.abs(shown.value - time) < 0.5, `${shown.value}`);
        }
        assert.deepEqual(opened.errors, []);
    });

    it('seeks from the keyboard: 5 s for the arrows, a tenth for the page keys, the ends for Home and End', async () => {
        const opened = await openPlaylist(browser(), longTracks(temporaryFolder(), 2));
        await loadedAndPaused(opened);
        await evaluate(opened, () => window.sessionActions.seekto({ seekTime: 10 }));
        await untilAt(opened, 10);
        await opened.tab.focus(kSlider);
        // Each row: a key and the time it seeks to, in a track of 30 s.
        const kKeys = [
            ['ArrowRight', 15], ['ArrowLeft', 10], ['ArrowUp', 15], ['ArrowDown', 10], ['PageUp', 13],
            ['PageDown', 10], ['ArrowLeft', 5], ['ArrowLeft', 0], ['ArrowLeft', 0], ['End', 30], ['Home', 0],
        ];
        for (const [key, time] of kKeys) {
            await opened.tab.keyboard.press(key);
            await untilAt(opened, time);
            if (time === 10)
                await screenshot(opened, 'progress-seeking-focus.png');
        }
        const state = await playerState(opened, kRoot);
        assert.deepEqual([state.active, state.playing], ['front', false], 'the keys seek, they do not change tracks');
        assert.equal(await evaluate(opened, () => document.activeElement.type), 'range');
        assert.equal(await evaluate(opened, () => window.scrollY), 0);
        assert.deepEqual(opened.errors, []);
    });

    it('seeks where the mouse or a finger presses and drags', async () => {
        const opened = await openPlaylist(browser(), longTracks(temporaryFolder(), 1), { hasTouch: true });
        await loadedAndPaused(opened);
        const box = await opened.tab.locator(kSlider).boundingBox();
        const at = (fraction) => ({ x: box.x + fraction * box.width, y: box.y + box.height / 2 });
        const touch = (type, points) => opened.devtools.send('Input.dispatchTouchEvent', { type, touchPoints: points });
        const mouse = opened.tab.mouse;
        // Each row: how the visitor seeks, and the fraction of the track it reaches.
        const kSeeks = [
            ['a click', 0.25, async () => mouse.click(at(0.25).x, at(0.25).y)],
            ['a mouse drag', 0.75, async () => {
                await mouse.move(at(0.4).x, at(0.4).y);
                await mouse.down();
                for (const fraction of [0.5, 0.6, 0.75])
                    await mouse.move(at(fraction).x, at(fraction).y, { steps: 2 });
                await mouse.up();
            }],
            ['a finger drag', 0.3, async () => {
                await touch('touchStart', [at(0.7)]);
                for (const fraction of [0.6, 0.45, 0.3])
                    await touch('touchMove', [at(fraction)]);
                await touch('touchEnd', []);
            }],
        ];
        for (const [how, fraction, seek] of kSeeks) {
            await seek();
            await waitFor(opened, (time) => !window.audios[0].seeking && Math.abs(window.audios[0].currentTime - time) < 2,
                30 * fraction, `${how} to ${fraction}`);
        }
        assert.equal((await playerState(opened, kRoot)).playing, false);
        assert.deepEqual(opened.errors, []);
    });

    it('tells the Media Session where the track is, and its seek actions move it', async () => {
        const opened = await openPlaylist(browser(), longTracks(temporaryFolder(), 1));
        await loadedAndPaused(opened);
        // Each row: an action with its details, and the time it reaches.
        const kActions = [
            ['seekto', { seekTime: 20 }, 20],
            ['seekbackward', {}, 10],
            ['seekforward', { seekOffset: 5 }, 15],
            ['seekbackward', { seekOffset: 3 }, 12],
            ['seekforward', {}, 22],
        ];
        for (const [action, details, time] of kActions) {
            await evaluate(opened, ([action, details]) => window.sessionActions[action](details), [action, details]);
            await untilAt(opened, time);
            await waitFor(opened, (time) => Math.abs(window.positionState?.position - time) < 0.5, time,
                `the position state at ${time}`);
        }
        assert.equal(await evaluate(opened, () => window.positionState.duration), 30);
        await screenshot(opened, 'progress-at-rest.png');
        assert.deepEqual(opened.errors, []);
    });
});

// The slider before anything is loaded: nothing to seek in, and nothing said beyond the start.
describe('in a browser that blocks sound without a user gesture', () => {
    const browser = useBrowser();

    it('shows no length before the track loads, and keys and clicks on the slider do nothing', async () => {
        const opened = await openPlaylist(browser(), longTracks(temporaryFolder(), 2));
        await opened.tab.focus(kSlider);
        for (const key of ['ArrowRight', 'End', 'PageUp'])
            await opened.tab.keyboard.press(key);
        const shown = await slider(opened);
        assert.deepEqual(shown, { elapsed: '0:00', total: '', said: '0:00', value: 0, max: 0, time: 0 });
        assert.equal((await playerState(opened, kRoot)).active, 'front');
        assert.deepEqual(opened.errors, []);
    });
});
