// Races between the visitor, the players of a page and a slow connection, each run 50 times
// over pages of one browser: a player shows playing only while its audio plays, the one the
// visitor starts is the one that sounds, and two never sound at once.
'use strict';

const assert = require('node:assert/strict');
const { after, before, describe, it } = require('node:test');

const {
    closeSite, evaluate, openSite, publishAll, removeTemporaryFolders, shortTracks, sleep, temporaryFolder,
    untilPlaying, useBrowser, waitFor,
} = require('./support');

const kRuns = 50;
// Pages open at once: enough to be quick, few enough for a small machine.
const kAtOnce = 5;
const kPlayers = ['#marvane1', '#marvane2'];
// Every audio answer waits this long, as on a slow connection.
const kSlow = { 'one-1.wav': 300, 'one-2.wav': 300, 'two-1.wav': 300, 'two-2.wav': 300 };

// Runs `run(index)` kRuns times, kAtOnce at a time; returns what each gave.
async function repeat(run) {
    const results = [];
    for (let first = 0; first < kRuns; first += kAtOnce) {
        const batch = [];
        for (let index = first; index < Math.min(kRuns, first + kAtOnce); ++index)
            batch.push(run(index));
        results.push(...(await Promise.all(batch)));
    }
    return results;
}

// Waits until nothing is pending: no play() unsettled, no player loading, every audio element
// paused or playing with data. Then returns, for each player, what it shows and what its audio
// does, and whether its audio ever played.
async function settled(opened) {
    await waitFor(opened, (players) => window.plays.every((call) => call.outcome !== 'pending') &&
        players.every((root) => !document.querySelector(root).classList.contains('loading')) &&
        window.audios.every((audio) => audio.paused || audio.readyState >= 3), kPlayers, 'the page to settle');
    return evaluate(opened, (players) => players.map((root, index) => {
        const element = document.querySelector(root);
        const audio = window.audios[index];
        return {
            shows: getComputedStyle(element.querySelector('.pause')).display !== 'none' &&
                element.classList.contains('playing') ? 'playing' : 'stopped',
            sounds: audio.paused ? 'stopped' : 'playing',
            played: window.plays.some((call) => call.element === audio && call.outcome === 'played'),
        };
    }), kPlayers);
}

// The runs in which a player showed other than its audio did, or more than one sounded.
function mismatches(results) {
    return results.flatMap((players, run) => {
        const wrong = players.some((player) => player.shows !== player.sounds) ||
            players.filter((player) => player.sounds === 'playing').length > 1;
        return wrong ? [`run ${run}: ${JSON.stringify(players)}`] : [];
    });
}

after(removeTemporaryFolders);

let site;
let page;
before(() => {
    const tracks = temporaryFolder();
    site = temporaryFolder();
    page = publishAll(site, [{ tracks: shortTracks(tracks, 2, 'one-') }, { tracks: shortTracks(tracks, 2, 'two-') }]);
});

describe('in a browser that blocks sound without a user gesture', () => {
    const browser = useBrowser();

    // The visitor presses play as soon as the players are there, before the page has loaded.
    it(`plays the player that the visitor starts on a slow connection, and only that one (${kRuns} runs)`, async () => {
        const results = await repeat(async (run) => {
            const opened = await openSite(browser(), site, page, { slow: kSlow, waitUntil: 'commit' });
            await waitFor(opened, (root) => document.querySelector(`${root} .controls .play[role=button]`), kPlayers[1],
                'the players set up');
            const [started, other] = run % 2 ? [1, 0] : [0, 1];
            await opened.tab.click(`${kPlayers[started]} .controls .play`);
            await untilPlaying(opened, kPlayers[started]);
            const players = await settled(opened);
            await closeSite(opened);
            // Whether it played, not whether it still sounds: two quarter-second tracks may be over
            // by the time a busy machine has settled the page.
            assert.deepEqual([players[started].played, players[other].played], [true, false], `run ${run}`);
            return players;
        });
        assert.deepEqual(mismatches(results), []);
    });

    it(`shows what its audio does after two presses of play 5 ms apart (${kRuns} runs)`, async () => {
        const results = await repeat(async (run) => {
            const opened = await openSite(browser(), site, page, { slow: kSlow });
            await waitFor(opened, () => window.plays.length === 2 && window.plays.every((call) => call.outcome !== 'pending'));
            const box = await opened.tab.locator(`${kPlayers[run % 2]} .controls .play`).boundingBox();
            const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
            await opened.tab.mouse.click(x, y);
            await sleep(5);
            await opened.tab.mouse.click(x, y);
            const players = await settled(opened);
            await closeSite(opened);
            return players;
        });
        assert.deepEqual(mismatches(results), []);
    });
});

describe('in a browser that lets sound start by itself', () => {
    const browser = useBrowser('no-user-gesture-required');

    it(`starts the first player by itself on a slow connection, the other staying silent (${kRuns} loads)`, async () => {
        const results = await repeat(async (run) => {
            const opened = await openSite(browser(), site, page, { slow: kSlow });
            await untilPlaying(opened, kPlayers[0]);
            const players = await settled(opened);
            await closeSite(opened);
            assert.deepEqual(players.map((player) => player.played), [true, false], `run ${run}`);
            return players;
        });
        assert.deepEqual(mismatches(results), []);
    });
});
