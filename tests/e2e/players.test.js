// Several players on one page that the host publishes: each keeps to itself, one plays at a
// time, and the one that played last owns the Media Session.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, describe, it } = require('node:test');

const {
    click, evaluate, longTracks, openSite, playerState, plays, playsBeyond, press, publishAll, removeTemporaryFolders,
    settledPlays, shortTracks, sleep, temporaryFolder, untilPlaying, useBrowser, waitFor,
} = require('./support');

const kFirst = '#marvane1';
const kSecond = '#marvane2';

// Tracks whose titles name their player: "Title N" becomes "<player> Title N".
function named(player, entries) {
    return entries.map((entry) => entry.replace('|Title', `|${player} Title`));
}

// Publishes one page holding both playlists and opens it.
async function openPlayers(browser, first, second, options = {}) {
    const site = temporaryFolder();
    const page = publishAll(site, [{ tracks: first }, { tracks: second, settings: ['angleY=30'] }]);
    return openSite(browser, site, page, options);
}

// Until the player's start has reached the Media Session: the browser reports the start a
// little after the player shows it.
function untilSessionPlays(opened, root) {
    return waitFor(opened, (root) => navigator.mediaSession.playbackState === 'playing' &&
        navigator.mediaSession.metadata?.title === document.querySelector(`${root} .active .title`).textContent,
    root, `${root} in the Media Session`);
}

function bothStates(opened) {
    return Promise.all([playerState(opened, kFirst), playerState(opened, kSecond)]);
}

// What the Media Session holds.
function mediaSession(opened) {
    return evaluate(opened, () => {
        const { metadata, playbackState } = navigator.mediaSession;
        return {
            title: metadata?.title,
            artist: metadata?.artist,
            artwork: metadata?.artwork.map((image) => image.src.split('/').slice(-2).join('/')),
            playbackState,
        };
    });
}

after(removeTemporaryFolders);

describe('in a browser that blocks sound without a user gesture', () => {
    const browser = useBrowser();

    it('keeps two players on one page apart', async () => {
        const tracks = temporaryFolder();
        const opened = await openPlayers(browser(), shortTracks(tracks, 3, 'one-'), shortTracks(tracks, 2, 'two-'));
        await waitFor(opened, () => window.plays.length === 2);
        const first = await settledPlays(opened);
        assert.deepEqual(first.map((call) => call.file).sort(), ['one-1.wav', 'two-1.wav']);
        assert.equal(new Set(first.map((call) => call.element)).size, 2, 'one audio element per player');

        await press(opened, kSecond, 'next');
        await playsBeyond(opened, 2);
        assert.deepEqual((await bothStates(opened)).map((state) => [state.active, state.transform]), [
            ['front', 'rotateX(0deg) rotateY(0deg) rotateZ(0deg) rotateX(0deg) rotateY(0deg)'],
            ['left', 'rotateX(0deg) rotateY(30deg) rotateZ(0deg) rotateX(0deg) rotateY(90deg)'],
        ]);

        await click(opened, kFirst, 'play');
        const calls = await settledPlays(opened);
        const clicked = calls[3];
        assert.deepEqual([clicked.file, clicked.outcome], ['one-1.wav', 'played']);
        assert.equal(clicked.element, calls.find((call) => call.file === 'one-1.wav').element);
        assert.deepEqual((await bothStates(opened)).map((state) => state.playing), [true, false]);
        assert.deepEqual(opened.errors, []);
    });

    it('stops the player that played when another starts, and keeps it silent while its next track loads',
        async () => {
            const tracks = temporaryFolder();
            const first = [...shortTracks(tracks, 1, 'one-'), shortTracks(tracks, 2, 'slow-')[1]];
            const opened = await openPlayers(browser(), first, longTracks(tracks, 2, 'two-'),
                { slow: { 'slow-2.wav': 3000 } });
            await waitFor(opened, () => window.plays.length === 2);
            await settledPlays(opened);

            // The first player's short track ends and its slow second one starts loading.
            await click(opened, kFirst, 'play');
            await waitFor(opened, (root) => document.querySelector(`${root} .cube-face-left.active`), kFirst);
            await click(opened, kSecond, 'play');
            await waitFor(opened, () => window.audios[0].readyState >= 1, undefined, 'the slow track to load');
            await sleep(300);

            const [stopped, playing] = await bothStates(opened);
            assert.deepEqual([stopped.playing, stopped.playShown, stopped.pauseShown, stopped.paused, stopped.active],
                [false, true, false, true, 'left']);
            assert.deepEqual([playing.playing, playing.paused], [true, false]);
            assert.ok((await plays(opened)).every((call) => call.file !== 'slow-2.wav' || call.outcome !== 'played'),
                'the slow track never played');
            assert.deepEqual(opened.errors, []);
        });

    it('gives the Media Session the track of the player that played last, and its actions drive that player',
        async () => {
            const tracks = temporaryFolder();
            const cover = path.join(tracks, 'cover.png');
            fs.writeFileSync(cover, 'PNG');
            const [firstTrack, secondTrack] = named('One', longTracks(tracks, 2, 'one-'));
            const otherTracks = named('Two', longTracks(tracks, 2, 'two-'));
            const opened = await openPlayers(browser(), [firstTrack + cover, secondTrack], otherTracks);
            await waitFor(opened, () => window.plays.length === 2);
            await settledPlays(opened);
            const action = (name) => evaluate(opened, (name) => window.sessionActions[name](), name);

            await click(opened, kFirst, 'play');
            await untilPlaying(opened, kFirst);
            await untilSessionPlays(opened, kFirst);
            assert.deepEqual(await mediaSession(opened),
                { title: 'One Title 1', artist: 'Artist 1', artwork: ['images/cover.png'], playbackState: 'playing' });
            assert.deepEqual(Object.keys(await evaluate(opened, () => window.sessionActions)).sort(),
                ['nexttrack', 'pause', 'play', 'previoustrack', 'seekbackward', 'seekforward', 'seekto']);

            await action('pause');
            assert.deepEqual([(await playerState(opened, kFirst)).paused, (await mediaSession(opened)).playbackState],
                [true, 'paused']);
            await action('play');
            await untilPlaying(opened, kFirst);
            await action('nexttrack');
            await untilPlaying(opened, kFirst);
            await untilSessionPlays(opened, kFirst);
            assert.deepEqual(await mediaSession(opened),
                { title: 'One Title 2', artist: 'Artist 2', artwork: [], playbackState: 'playing' });
            await action('previoustrack');
            await untilPlaying(opened, kFirst);
            assert.equal((await playerState(opened, kFirst)).active, 'front');

            await click(opened, kSecond, 'play');
            await untilPlaying(opened, kSecond);
            await untilSessionPlays(opened, kSecond);
            assert.deepEqual(await mediaSession(opened),
                { title: 'Two Title 1', artist: 'Artist 1', artwork: [], playbackState: 'playing' });
            await action('pause');
            const [first, second] = await bothStates(opened);
            assert.deepEqual([first.playing, first.paused, second.playing, second.paused], [false, true, false, true]);
            assert.equal((await mediaSession(opened)).playbackState, 'paused');
            assert.deepEqual(opened.errors, []);
        });
});

describe('in a browser that lets sound start by itself', () => {
    const browser = useBrowser('no-user-gesture-required');

    it('plays one player at a time', async () => {
        const tracks = temporaryFolder();
        const opened = await openPlayers(browser(), longTracks(tracks, 2, 'one-'), longTracks(tracks, 2, 'two-'));
        // The first starts by itself; the second, finding a player started, does not try.
        await untilPlaying(opened, kFirst);
        assert.deepEqual((await settledPlays(opened)).map((call) => [call.file, call.outcome]), [['one-1.wav', 'played']]);
        const states = await bothStates(opened);
        assert.deepEqual(states.map((state) => [state.playing, state.paused]), [[true, false], [false, true]]);

        // Pressing either control on the stopped player starts it and stops the other.
        for (const control of ['play', 'next', 'play']) {
            const [first] = await bothStates(opened);
            const [starter, other] = first.playing ? [kSecond, kFirst] : [kFirst, kSecond];
            await press(opened, starter, control);
            await untilPlaying(opened, starter);
            const [started, stopped] = [await playerState(opened, starter), await playerState(opened, other)];
            assert.deepEqual([started.paused, stopped.playing, stopped.playShown, stopped.paused],
                [false, false, true, true], `${control} on ${starter}`);
        }
        assert.deepEqual(opened.errors, []);
    });
});
