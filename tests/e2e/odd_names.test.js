// Local files whose names hold characters with a meaning in URLs and HTML: the published page
// names the very files published, and the browser plays and shows them.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, describe, it } = require('node:test');

const {
    click,
    evaluate,
    marvane,
    openSite,
    publish,
    removeTemporaryFolders,
    settledPlays,
    temporaryFolder,
    toneWave,
    untilPlaying,
    useBrowser,
    waitFor,
}
= require('./support');

const kRoot = '#marvane1';
const kScreenshots = path.join(process.env.MARVANE_BUILD_DIR || temporaryFolder(), 'screenshots');
const kOdd = 'odd #1 & (v2) ü.mp3';
const kQuoted = 'a"onerror="alert(1)".mp3';
const kCover = 'cover (1) #2 %20 ü.png';
const kTypedAddress = 'https://example.invalid/typed "quoted" name.mp3';

after(removeTemporaryFolders);

describe('files with odd names', () => {
    const browser = useBrowser();

    it('are named by the page as they were published, and play', async () => {
        const music = temporaryFolder();
        // Long enough that neither ends while the test looks: a busy machine can miss a short one.
        const tone = toneWave(30);
        for (const name of [kOdd, kQuoted])
            fs.writeFileSync(path.join(music, name), tone);
        marvane([ 'toolbar', '-o', path.join(music, kCover) ]);
        const site = temporaryFolder();
        const page = publish(site, {
            tracks : [
                `${path.join(music, kOdd)}|Odd|Artist|${path.join(music, kCover)}`,
                `${path.join(music, kQuoted)}|Quoted|Artist|`,
                `${kTypedAddress}|Typed|Artist|`,
            ],
        });
        assert.deepEqual(fs.readdirSync(path.join(site, 'media')).sort(), [ kQuoted, kOdd ].sort());
        const opened = await openSite(browser(), site, page);

        // No face has an attribute beyond those of the markup and the player; its references name
        // the files.
        const faces = await evaluate(opened, () => [...document.querySelectorAll('.cube-face')].map((face) => ({
            attributes : face.getAttributeNames(),
            audio : decodeURIComponent(new URL(face.dataset.audio, location.href).pathname),
            image : getComputedStyle(face).backgroundImage,
        })));
        const known = [ 'aria-hidden', 'class', 'data-audio', 'style' ];
        assert.deepEqual(faces.map((face) => face.attributes.filter((name) => !known.includes(name))), [ [], [], [] ]);
        assert.deepEqual(
            faces.map((face) => face.audio), [ `/media/${kOdd}`, `/media/${kQuoted}`, '/typed "quoted" name.mp3' ]);
        assert.equal(await evaluate(opened, () => document.querySelectorAll('.cube-face')[2].dataset.audio),
            'https://example.invalid/typed %22quoted%22 name.mp3');

        const cover = await evaluate(opened, (image) => new Promise((resolve) => {
            const loaded = new Image();
            loaded.onload = () => resolve([ decodeURIComponent(new URL(loaded.src).pathname), loaded.naturalWidth ]);
            loaded.onerror = () => resolve([ loaded.src, 0 ]);
            loaded.src = image.match(/url\("?([^")]*)"?\)/)[1];
        }),
            faces[0].image);
        assert.equal(cover[0], `/images/${kCover}`);
        assert.ok(cover[1] > 0, 'the cover loads');

        await click(opened, kRoot, 'play');
        await untilPlaying(opened, kRoot);
        await waitFor(opened, () => window.audios[0].currentTime > 0, undefined, 'the odd name to play');
        fs.mkdirSync(kScreenshots, { recursive : true });
        await opened.tab.screenshot({ path : path.join(kScreenshots, 'odd-names.png') });
        await click(opened, kRoot, 'next');
        await waitFor(opened, () => window.plays.length >= 3, undefined, 'the next track');
        await waitFor(opened, (file) => window.plays.some((call) => decodeURIComponent(call.file) === file
            && call.outcome === 'played'), kQuoted, 'the quoted name to play');
        const calls = (await settledPlays(opened)).map((call) => [decodeURIComponent(call.file), call.outcome]);
        assert.deepEqual(calls.filter(([, outcome]) => outcome === 'played').slice(0, 2),
            [ [ kOdd, 'played' ], [ kQuoted, 'played' ] ]);
        assert.deepEqual(opened.errors, []);
    });
});
