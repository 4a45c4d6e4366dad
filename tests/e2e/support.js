// What the browser tests share: pages published by the built host into temporary folders,
// a headless Chromium, and a page that reports its audio calls and its console errors.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, afterEach, before } = require('node:test');
const { chromium } = require('playwright-core');

const { serve } = require('./server');

const kSourceDir = process.env.MARVANE_SOURCE_DIR || path.resolve(__dirname, '../..');
const kShortTone = path.join(kSourceDir, 'tests/fixtures/short-tone.wav');

function hostProgram() {
    const program = process.env.MARVANE_HOST;
    if (!program || !fs.existsSync(program))
        throw new Error('set MARVANE_HOST to the built marvane program (ctest does)');
    return program;
}

function findOnPath(names) {
    for (const folder of (process.env.PATH || '').split(path.delimiter))
        for (const name of names) {
            const candidate = path.join(folder, name);
            if (folder && fs.existsSync(candidate))
                return candidate;
        }
    return null;
}

function chromiumPath() {
    const found = process.env.CHROMIUM || findOnPath(['chromium', 'chromium-browser', 'google-chrome']);
    if (!found)
        throw new Error('no chromium on PATH (apt-get install chromium)');
    return found;
}

// Runs the host; returns its standard output. A failing command fails the test with its message.
function marvane(args, options = {}) {
    return execFileSync(hostProgram(), args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], ...options });
}

const temporaryFolders = [];

function temporaryFolder() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'marvane-e2e-'));
    temporaryFolders.push(folder);
    return folder;
}

function removeTemporaryFolders() {
    while (temporaryFolders.length)
        fs.rmSync(temporaryFolders.pop(), { recursive: true, force: true });
}

// Writes the audio file under `count` names in `folder` and returns playlist entries for them
// ("file|Title N|Artist N|"), so every face loads its own file.
function tracksOf(bytes, folder, count, prefix) {
    const entries = [];
    for (let i = 1; i <= count; ++i) {
        const file = path.join(folder, `${prefix}${i}.wav`);
        fs.writeFileSync(file, bytes);
        entries.push(`${file}|Title ${i}|Artist ${i}|`);
    }
    return entries;
}

// Tracks of the short fixture tone, a quarter of a second.
function shortTracks(folder, count, prefix = 'track') {
    return tracksOf(fs.readFileSync(kShortTone), folder, count, prefix);
}

// A WAV file of a quiet 440 Hz tone, mono 16-bit at 8 kHz.
function toneWave(seconds) {
    const rate = 8000;
    const samples = Math.round(seconds * rate);
    const bytes = Buffer.alloc(44 + samples * 2);
    bytes.write('RIFF', 0, 'latin1');
    bytes.writeUInt32LE(36 + samples * 2, 4);
    bytes.write('WAVEfmt ', 8, 'latin1');
    bytes.writeUInt32LE(16, 16);
    bytes.writeUInt16LE(1, 20);
    bytes.writeUInt16LE(1, 22);
    bytes.writeUInt32LE(rate, 24);
    bytes.writeUInt32LE(rate * 2, 28);
    bytes.writeUInt16LE(2, 32);
    bytes.writeUInt16LE(16, 34);
    bytes.write('data', 36, 'latin1');
    bytes.writeUInt32LE(samples * 2, 40);
    for (let i = 0; i < samples; ++i)
        bytes.writeInt16LE(Math.round(2000 * Math.sin((2 * Math.PI * 440 * i) / rate)), 44 + i * 2);
    return bytes;
}

// Tracks long enough (half a minute) that none ends while a test runs.
function longTracks(folder, count, prefix = 'long') {
    return tracksOf(toneWave(30), folder, count, prefix);
}

// A silent PCM WAV file: by default mono 8-bit at 3 kHz, 11 MB an hour; `rate`, `channels` and
// `bits` (8 or 16) make others.
function silentWave(seconds, { rate = 3000, channels = 1, bits = 8 } = {}) {
    const frame = channels * (bits / 8);
    const size = Math.round(seconds * rate) * frame;
    const bytes = Buffer.alloc(44 + size, bits === 8 ? 128 : 0);
    bytes.write('RIFF', 0, 'latin1');
    bytes.writeUInt32LE(36 + size, 4);
    bytes.write('WAVEfmt ', 8, 'latin1');
    bytes.writeUInt32LE(16, 16);
    bytes.writeUInt16LE(1, 20);
    bytes.writeUInt16LE(channels, 22);
    bytes.writeUInt32LE(rate, 24);
    bytes.writeUInt32LE(rate * frame, 28);
    bytes.writeUInt16LE(frame, 32);
    bytes.writeUInt16LE(bits, 34);
    bytes.write('data', 36, 'latin1');
    bytes.writeUInt32LE(size, 40);
    return bytes;
}

// Makes one document per object ({ tracks, settings, id }: a playlist, NAME=VALUE settings
// and the id, 1, 2, ... by default) and publishes them all into one page of `site`; returns
// the page's file name.
function publishAll(site, objects, page = 'index.html') {
    const documents = objects.map(({ tracks = [], settings = [], id }, index) => {
        const document = path.join(temporaryFolder(), 'doc.mvn');
        marvane(['new', document, '--id', String(id ?? index + 1)]);
        marvane(['set', document, 'tracks=', ...tracks.map((entry) => `track+=${entry}`), ...settings]);
        return document;
    });
    const printed = marvane(['publish', ...documents, '--out', site, '--page', page]).trim();
    assert.equal(printed, path.join(site, page));
    return page;
}

// The same for a page holding one object.
function publish(site, { page, ...object } = {}) {
    return publishAll(site, [object], page);
}

const kChromiumArgs = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
];

// policy: null for the browser's default (sound needs a user gesture), or an --autoplay-policy value.
function launch(policy = null) {
    const args = policy ? [...kChromiumArgs, `--autoplay-policy=${policy}`] : kChromiumArgs;
    return chromium.launch({ executablePath: chromiumPath(), args });
}

// Launches a browser for the tests of the enclosing describe block, closes the pages each test
// opened after it, and the browser after them all; `policy` as for launch. Returns a function
// that gives the browser.
function useBrowser(policy = null) {
    let browser;
    before(async () => (browser = await launch(policy)));
    after(() => browser.close());
    afterEach(closeSites);
    return () => browser;
}

// Runs in the page before its scripts. Records every play() call, when it came and how its
// promise settled, so a test can tell which file an audio element was asked to play and whether
// the browser let it; keeps the audio elements in the order they are made (one a player);
// keeps the Media Session's action handlers, which only the system could call otherwise;
// records the last position state the session was given; and records each new transform a
// cube is given, in `turns`.
function observePage() {
    window.turns = [];
    new MutationObserver((changes) => {
        for (const { target } of changes)
            if (target.matches('.cube') && target.style.transform !== window.turns.at(-1))
                window.turns.push(target.style.transform);
    }).observe(document, { subtree: true, attributeFilter: ['style'] });

    window.plays = [];
    const play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function () {
        const call = {
            element: this, file: (this.getAttribute('src') || '').split('/').pop(), outcome: 'pending', at: performance.now(),
        };
        window.plays.push(call);
        const promise = play.call(this);
        promise.then(() => (call.outcome = 'played'), (error) => (call.outcome = error.name));
        return promise;
    };

    window.audios = [];
    const MadeAudio = window.Audio;
    window.Audio = function (...source) {
        const audio = new MadeAudio(...source);
        window.audios.push(audio);
        return audio;
    };

    window.sessionActions = {};
    if (navigator.mediaSession) {
        const { setActionHandler, setPositionState } = navigator.mediaSession;
        navigator.mediaSession.setActionHandler = function (action, handler) {
            window.sessionActions[action] = handler;
            return setActionHandler.call(this, action, handler);
        };
        navigator.mediaSession.setPositionState = function (state) {
            window.positionState = state;
            return setPositionState.call(this, state);
        };
    }
}

const openedSites = [];

// Closes every page that openSite opened, and its server.
async function closeSites() {
    while (openedSites.length)
        await openedSites.pop().close();
}

// Closes one page that openSite opened, and its server.
async function closeSite(opened) {
    openedSites.splice(openedSites.indexOf(opened), 1);
    await opened.close();
}

// Opens the page of a published site (closeSites closes it); `errors` collects the console's errors and uncaught
// exceptions, `server` is the site's server (server.js). Playwright's own evaluation counts as a
// user gesture, which would lift the autoplay block for good, so the tests read and press
// through a plain DevTools session. Options: the viewport, `slow`, `rate` and `stall` for the
// server, `hasTouch`, `isMobile`, and `waitUntil` for the page's loading (Playwright's, 'load'
// by default).
async function openSite(browser, site, page,
    { viewport = { width: 720, height: 400 }, slow, rate, stall, hasTouch, isMobile, waitUntil } = {}) {
    const server = await serve(site, { slow, rate, stall });
    const tab = await browser.newPage({ viewport, hasTouch, isMobile });
    const errors = [];
    tab.on('console', (message) => {
        if (message.type() === 'error')
            errors.push(message.text());
    });
    tab.on('pageerror', (error) => errors.push(error.message));
    await tab.addInitScript(observePage);
    const devtools = await tab.context().newCDPSession(tab);
    await tab.goto(server.url + page, { waitUntil });
    const opened = {
        site,
        tab,
        devtools,
        errors,
        server,
        close: async () => {
            await devtools.detach();
            await tab.close();
            await server.close();
        },
    };
    openedSites.push(opened);
    return opened;
}

// Publishes the playlist with the NAME=VALUE settings and opens the page with the options of
// openSite; the published copies of the files named in `gone` are removed first, so that the
// page asks for files that are not there.
async function openPlaylist(browser, tracks, { settings = [], gone = [], ...options } = {}) {
    const site = temporaryFolder();
    const page = publish(site, { tracks, settings });
    for (const name of gone)
        fs.rmSync(path.join(site, 'media', name));
    return openSite(browser, site, page, options);
}

// Runs fn(arg) in the page without a user gesture; returns its value.
async function evaluate(opened, fn, arg) {
    const { result, exceptionDetails } = await opened.devtools.send('Runtime.evaluate', {
        expression: `(${fn})(${JSON.stringify(arg)})`,
        returnByValue: true,
        awaitPromise: true,
    });
    if (exceptionDetails)
        throw new Error(`in the page: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    return result.value;
}

// Polls fn(arg) in the page until it is true.
async function waitFor(opened, fn, arg, what = String(fn), timeout = 10000) {
    const deadline = Date.now() + timeout;
    while (!(await evaluate(opened, fn, arg))) {
        if (Date.now() > deadline)
            throw new Error(`timed out waiting for ${what}`);
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
}

// The state the page shows for one player, and whether its audio element is paused (null
// before it has one).
function playerState(opened, root) {
    return evaluate(opened, (root) => {
        const element = document.querySelector(root);
        const shown = (name) => getComputedStyle(element.querySelector('.' + name)).display !== 'none';
        const active = element.querySelectorAll('.cube-face.active');
        const players = [...document.querySelectorAll('.cube')].map((cube) => cube.parentElement);
        const audio = window.audios[players.indexOf(element)];
        return {
            playing: element.classList.contains('playing'),
            playShown: shown('play'),
            pauseShown: shown('pause'),
            active: [...active].map((face) => face.className.match(/cube-face-(\w+)/)[1]).join(','),
            transform: element.querySelector('.cube').style.transform,
            paused: audio ? audio.paused : null,
        };
    }, root);
}

// The face that stands in front once the cube has stopped turning, told by the boxes the faces
// take on screen: the one nearest the viewer is the biggest, and it is drawn over the root's
// centre.
function frontFace(opened, root) {
    return evaluate(opened, (root) => {
        const element = document.querySelector(root);
        for (const animation of element.getAnimations({ subtree: true }))
            animation.finish();
        const box = element.getBoundingClientRect();
        const faces = [...element.querySelectorAll('.cube-face')].map((face) => {
            const { width, height } = face.getBoundingClientRect();
            return { face, name: face.className.match(/cube-face-(\w+)/)[1], area: width * height };
        });
        const biggest = faces.reduce((best, face) => (face.area > best.area ? face : best));
        const hit = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2).closest('.cube-face');
        return hit === biggest.face ? biggest.name : `${biggest.name} is biggest, the centre shows ${hit?.className}`;
    }, root);
}

// The play() calls so far: [{ file, outcome, element }], element numbering the distinct
// audio elements in the order of their first call.
function plays(opened) {
    return evaluate(opened, () => {
        const elements = [];
        return window.plays.map((call) => {
            if (!elements.includes(call.element))
                elements.push(call.element);
            return { file: call.file, outcome: call.outcome, element: elements.indexOf(call.element) };
        });
    });
}

// Clicks a control of a player as a visitor does (hidden controls cannot be clicked). The
// click is a user gesture: from then on the page may start sound by itself.
function click(opened, root, control) {
    return opened.tab.click(`${root} .controls .${control}`);
}

// A click made by the page's own script: no user gesture, so a browser that blocks
// autoplay keeps refusing to play.
function press(opened, root, control) {
    return evaluate(opened, ([root, control]) => {
        document.querySelector(`${root} .controls .${control}`).click();
    }, [root, control]);
}

// Waits until the player's root shows it playing with its track loaded, or stopped.
function untilPlaying(opened, root, playing = true) {
    return waitFor(opened, ([root, playing]) => {
        const shown = document.querySelector(root).classList;
        return shown.contains('playing') === playing && !shown.contains('loading');
    }, [root, playing], `${root} ${playing ? 'playing' : 'stopped'}`);
}

function sleep(milliseconds) {
    return new Promise((resolve) => setTimeout(resolve, milliseconds));
}

// Waits until the page has made more than `count` play() calls.
function playsBeyond(opened, count) {
    return waitFor(opened, (count) => window.plays.length > count, count, `more than ${count} play() calls`);
}

// Waits until no play() call is pending; returns the calls.
async function settledPlays(opened) {
    await waitFor(opened, () => window.plays.every((call) => call.outcome !== 'pending'), undefined,
        'the play() calls to settle');
    return plays(opened);
}

module.exports = {
    click,
    closeSite,
    closeSites,
    evaluate,
    frontFace,
    kSourceDir,
    launch,
    longTracks,
    marvane,
    openPlaylist,
    openSite,
    playerState,
    plays,
    playsBeyond,
    press,
    publish,
    publishAll,
    removeTemporaryFolders,
    settledPlays,
    shortTracks,
    silentWave,
    sleep,
    temporaryFolder,
    toneWave,
    tracksOf,
    untilPlaying,
    useBrowser,
    waitFor,
};
