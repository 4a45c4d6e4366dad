// The player on slow, lost and stalling connections, against a server that throttles, drops and
// stalls its answers: nothing is fetched before a player starts, loading shows, and a lost
// network keeps the player waiting on its face instead of marking tracks broken. A screenshot
// of the loading state is kept in the build folder's screenshots/.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, describe, it } = require('node:test');

const {
    click, evaluate, longTracks, openPlaylist, openSite, playerState, plays, publishAll, removeTemporaryFolders,
    settledPlays, shortTracks, silentWave, temporaryFolder, tracksOf, untilPlaying, useBrowser, waitFor,
} = require('./support');

const kRoot = '#marvane1';
const kScreenshots = path.join(process.env.MARVANE_BUILD_DIR || temporaryFolder(), 'screenshots');

function status(opened) {
    return evaluate(opened, (root) => document.querySelector(`${root} [role=status]`).textContent, kRoot);
}

function untilSaid(opened, said) {
    return waitFor(opened, ([root, said]) => document.querySelector(`${root} [role=status]`).textContent === said,
        [kRoot, said], `the status "${said}"`, 30000);
}

// The faces' marks and notes, by face name.
function marks(opened) {
    return evaluate(opened, () => Object.fromEntries([...document.querySelectorAll('.cube-face')].flatMap((face) => {
        const kind = ['unplayable', 'waiting'].find((mark) => face.classList.contains(mark));
        const note = face.querySelector('.marvane-note');
        return kind ? [[face.className.match(/cube-face-(\w+)/)[1], `${kind}: ${note.textContent}`]] : [];
    })));
}

function audioRequests(opened) {
    return opened.server.requests.filter((request) => request.name.endsWith('.wav'));
}

// Records every time the first audio element reports, for a later look at where it went.
function recordTimes(opened) {
    return evaluate(opened, () => {
        window.times = [];
        window.audios[0].addEventListener('timeupdate', () => window.times.push(window.audios[0].currentTime));
    });
}

after(removeTemporaryFolders);

describe('in a browser that blocks sound without a user gesture', () => {
    const browser = useBrowser();

    it('asks for no audio before a player starts, and then only for the track it plays', async () => {
        const tracks = temporaryFolder();
        const site = temporaryFolder();
        const page = publishAll(site, [{ tracks: shortTracks(tracks, 3, 'one-') }, { tracks: shortTracks(tracks, 3, 'two-') }]);
        const opened = await openSite(browser(), site, page);
        await waitFor(opened, () => window.plays.length === 2);
        await settledPlays(opened);
        assert.deepEqual(audioRequests(opened), []);

        await click(opened, '#marvane1', 'play');
        await untilPlaying(opened, '#marvane1');
        const asked = new Set(audioRequests(opened).map((request) => request.name));
        assert.deepEqual([...asked], ['one-1.wav']);
        assert.deepEqual(opened.errors, []);
    });

    it('shows that a slow track is loading, with the pause control dimmed and the status saying so', async () => {
        const tracks = shortTracks(temporaryFolder(), 2, 'slow');
        const opened = await openPlaylist(browser(), tracks, { slow: { 'slow1.wav': 1500 } });
        await click(opened, kRoot, 'play');
        const shown = () => evaluate(opened, (root) => {
            const element = document.querySelector(root);
            return [element.classList.contains('loading'), getComputedStyle(element.querySelector('.pause')).opacity];
        }, kRoot);
        assert.deepEqual(await shown(), [true, '0.5']);
        assert.equal(await status(opened), 'Loading Title 1');
        const state = await playerState(opened, kRoot);
        assert.deepEqual([state.playing, state.pauseShown, state.paused], [true, true, false]);
        fs.mkdirSync(kScreenshots, { recursive: true });
        await opened.tab.locator(kRoot).screenshot({ path: path.join(kScreenshots, 'loading.png') });

        await untilPlaying(opened, kRoot);
        assert.deepEqual(await shown(), [false, '1']);
        assert.equal(await status(opened), 'Track 1 of 2: Title 1, Artist 1');
        assert.deepEqual(opened.errors, []);
    });
});

describe('in a browser that lets sound start by itself', () => {
    const browser = useBrowser('no-user-gesture-required');

    it('starts only once the page has loaded, so that audio never holds its load event back', async () => {
        const opened = await openPlaylist(browser(), shortTracks(temporaryFolder(), 2), { slow: { 'track1.wav': 1000 } });
        await untilPlaying(opened, kRoot);
        const [loaded, started] = await evaluate(opened, () => [
            performance.getEntriesByType('navigation')[0].loadEventStart,
            window.plays[0].at,
        ]);
        assert.ok(loaded <= started, `loaded at ${loaded} ms, started at ${started} ms`);
        assert.deepEqual(opened.errors, []);
    });

    it('waits on its face while the browser is offline, and plays on from there when it is back', async () => {
        const folder = temporaryFolder();
        const tracks = [...longTracks(folder, 1), ...shortTracks(folder, 4).slice(1)];
        const opened = await openPlaylist(browser(), tracks);
        await untilPlaying(opened, kRoot);

        await opened.tab.context().setOffline(true);
        await click(opened, kRoot, 'next');
        await untilSaid(opened, 'Waiting for the network to play Title 2');
        assert.deepEqual(await marks(opened), { left: 'waiting: Waiting for the network' });
        const waiting = await playerState(opened, kRoot);
        assert.deepEqual([waiting.active, waiting.pauseShown], ['left', true]);

        await opened.tab.context().setOffline(false);
        await waitFor(opened, () => window.plays.some((call) => call.file === 'long1.wav' && call.outcome === 'played' &&
            window.plays.indexOf(call) > 0), undefined, 'the playlist round to the first track again', 30000);
        const played = (await plays(opened)).filter((call) => call.outcome === 'played').map((call) => call.file);
        assert.deepEqual(played, ['long1.wav', 'track2.wav', 'track3.wav', 'track4.wav', 'long1.wav']);
        assert.deepEqual(await marks(opened), {});
        assert.ok(opened.errors.every((error) => /INTERNET_DISCONNECTED/.test(error)), opened.errors.join('\n'));
    });

    // Tracks of half a minute, of 192 kB a second: the browser wants about 256 kB before it
    // starts one, so that a stall three seconds in stops it soon.
    const kByteRate = 48000 * 4;
    const wideTracks = () => tracksOf(silentWave(30, { rate: 48000, channels: 2, bits: 16 }), temporaryFolder(), 2,
        'wide');
    // Each row: what else happens while the first track's answer has stalled three seconds in,
    // and how the connection comes back.
    const kLosses = [
        ['the answer stalls', null, (server) => server.stall('wide1.wav', undefined)],
        ['the server goes away', (server) => server.down(), (server) => {
            server.up();
            server.stall('wide1.wav', undefined);
        }],
    ];

    for (const [how, lose, restore] of kLosses) {
        it(`waits for the network when ${how}, and plays on from where it stopped`, async () => {
            const opened = await openPlaylist(browser(), wideTracks(), { stall: { 'wide1.wav': 44 + 3 * kByteRate } });
            await untilPlaying(opened, kRoot);
            await recordTimes(opened);
            await waitFor(opened, () => window.audios[0].currentTime > 1);
            if (lose)
                lose(opened.server);
            await untilSaid(opened, 'Waiting for the network to play Title 1');
            const stopped = await evaluate(opened, () => window.audios[0].currentTime);
            assert.ok(stopped > 2.5 && stopped < 3.5, `${stopped}`);
            assert.deepEqual(await marks(opened), { front: 'waiting: Waiting for the network' });
            const waiting = await playerState(opened, kRoot);
            assert.deepEqual([waiting.pauseShown, waiting.active], [true, 'front']);

            restore(opened.server);
            await waitFor(opened, (at) => window.audios[0].currentTime > at + 1, stopped, 'playing on', 30000);
            const times = await evaluate(opened, () => window.times);
            const resumed = times.slice(times.findIndex((time) => time >= stopped - 0.5));
            assert.ok(resumed.every((time) => time >= stopped - 1), `went back: ${resumed.join(' ')}`);
            assert.equal(await status(opened), 'Track 1 of 2: Title 1, Artist 1');
            assert.deepEqual(await marks(opened), {});
        });
    }
});
