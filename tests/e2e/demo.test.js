// The demo command: its files, and its page playing in headless Chromium.
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');

const {
    click, evaluate, launch, marvane, openSite, playerState, press, removeTemporaryFolders, temporaryFolder, waitFor,
} = require('./support');

const kRoot = '#marvane1';
const kScreenshots = path.join(process.env.MARVANE_BUILD_DIR || temporaryFolder(), 'screenshots');

// The format and samples of a WAV file; fails when it is not mono 16-bit PCM.
function readWave(file) {
    const bytes = fs.readFileSync(file);
    assert.equal(bytes.toString('latin1', 0, 4), 'RIFF', file);
    assert.equal(bytes.readUInt32LE(4), bytes.length - 8, `${file}: RIFF size`);
    assert.equal(bytes.toString('latin1', 8, 16), 'WAVEfmt ', file);
    const format = {
        encoding: bytes.readUInt16LE(20), channels: bytes.readUInt16LE(22), bits: bytes.readUInt16LE(34),
    };
    assert.deepEqual(format, { encoding: 1, channels: 1, bits: 16 }, file);
    assert.equal(bytes.toString('latin1', 36, 40), 'data', file);
    const rate = bytes.readUInt32LE(24);
    const samples = bytes.subarray(44, 44 + bytes.readUInt32LE(40));
    assert.equal(44 + samples.length, bytes.length, `${file}: data size`);
    let peak = 0;
    for (let i = 0; i < samples.length; i += 2)
        peak = Math.max(peak, Math.abs(samples.readInt16LE(i)));
    return { seconds: samples.length / 2 / rate, peak, samples };
}

after(removeTemporaryFolders);

describe('marvane demo', () => {
    let site;
    let printed;
    before(() => {
        site = path.join(temporaryFolder(), 'site');
        printed = marvane(['demo', '--out', site]);
    });

    it('prints the page and how to open it', () => {
        const [page, howTo, ...rest] = printed.split('\n');
        assert.equal(page, path.join(site, 'index.html'));
        assert.match(howTo, new RegExp(`python3 -m http\\.server --directory ${site}/ 8000.*http://localhost:8000/`));
        assert.deepEqual(rest, ['']);
    });

    it('writes six audibly different tracks of a few seconds, and six covers', () => {
        const waves = [1, 2, 3, 4, 5, 6].map((n) => readWave(path.join(site, `media/track${n}.wav`)));
        for (const wave of waves) {
            assert.ok(wave.seconds >= 2 && wave.seconds <= 6, `${wave.seconds} s`);
            assert.ok(wave.peak > 8000, `peak ${wave.peak}`);
        }
        const covers = [1, 2, 3, 4, 5, 6].map((n) => fs.readFileSync(path.join(site, `images/cover${n}.png`)));
        for (const cover of covers)
            assert.equal(cover.subarray(0, 8).toString('hex'), '89504e470d0a1a0a');
        for (const list of [waves.map((wave) => wave.samples), covers])
            assert.equal(new Set(list.map((bytes) => bytes.toString('base64'))).size, 6, 'all six differ');
    });

    it('publishes the six tracks as faces referring to the copied files', () => {
        const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
        const faces = [...page.matchAll(/data-audio="([^"]*)" style="background-image: url\(([^)]*)\)"/g)];
        assert.deepEqual(faces.map((face) => [face[1], face[2]]),
            [1, 2, 3, 4, 5, 6].map((n) => [`media/track${n}.wav`, `images/cover${n}.png`]));
    });

    it('publishes into marvane-demo under the current folder by default, tidies up, and takes no operands', () => {
        const folder = temporaryFolder();
        const scratch = temporaryFolder();
        marvane(['demo'], { cwd: folder, env: { ...process.env, TMPDIR: scratch } });
        assert.ok(fs.existsSync(path.join(folder, 'marvane-demo/index.html')));
        assert.deepEqual(fs.readdirSync(scratch), [], 'the made files are removed once copied');
        const refused = spawnSync(process.env.MARVANE_HOST, ['demo', 'extra'], { cwd: folder, encoding: 'utf8' });
        assert.equal(refused.status, 2);
        assert.match(refused.stderr, /unexpected argument 'extra'/);
    });

    describe('in a browser that lets sound start by itself', () => {
        let browser;
        let opened;
        before(async () => {
            browser = await launch('no-user-gesture-required');
            opened = await openSite(browser, site, 'index.html', { viewport: { width: 720, height: 560 } });
        });
        after(async () => {
            await opened.close();
            await browser.close();
        });

        it('presents the player centred under a heading and a line saying what it is', async () => {
            const page = await evaluate(opened, (root) => {
                const player = document.querySelector(root).parentElement.getBoundingClientRect();
                return {
                    lang: document.documentElement.lang,
                    title: document.title,
                    heading: document.querySelector('main h1').textContent,
                    line: document.querySelector('main h1 + p').textContent,
                    margins: [Math.round(player.left), Math.round(innerWidth - player.right)],
                    below: player.top >= document.querySelector('main p').getBoundingClientRect().bottom,
                };
            }, kRoot);
            assert.deepEqual([page.lang, page.title, page.heading], ['en', 'Marvane audio player', 'Marvane audio player']);
            assert.match(page.line, /^A cube of six tracks/);
            assert.equal(page.margins[0], page.margins[1], 'centred');
            assert.ok(page.below, 'under the heading and the line');
        });

        it('plays, shows covers and panels, turns, and pauses', async () => {
            await waitFor(opened, (root) => document.querySelector(root).classList.contains('playing'), kRoot);
            const faces = await evaluate(opened, () => Promise.all([...document.querySelectorAll('.cube-face')].map(
                (face) => new Promise((resolve) => {
                    const image = new Image();
                    const title = face.querySelector('.title').textContent;
                    image.onload = () => resolve([title, image.naturalWidth]);
                    image.onerror = () => resolve([title, 0]);
                    image.src = getComputedStyle(face).backgroundImage.match(/url\("?([^")]*)"?\)/)[1];
                }))));
            assert.deepEqual(faces.map((face) => face[1]), [480, 480, 480, 480, 480, 480]);
            assert.ok(faces.every((face) => face[0].length > 0));

            fs.mkdirSync(kScreenshots, { recursive: true });
            await opened.tab.screenshot({ path: path.join(kScreenshots, 'demo-playing.png') });
            await press(opened, kRoot, 'next');
            await new Promise((resolve) => setTimeout(resolve, 600));
            await opened.tab.screenshot({ path: path.join(kScreenshots, 'demo-turning.png') });

            await waitFor(opened, (root) => document.querySelector(root).classList.contains('playing'), kRoot);
            await click(opened, kRoot, 'pause');
            const state = await playerState(opened, kRoot);
            assert.deepEqual(state, {
                playing: false, playShown: true, pauseShown: false, active: 'left',
                transform: 'rotateX(0deg) rotateY(0deg) rotateZ(0deg) rotateX(0deg) rotateY(90deg)', paused: true,
            });
            assert.deepEqual(opened.errors, []);
        });
    });
});
