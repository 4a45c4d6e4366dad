// The committed marvane.min.js is what scripts/minify-runtime.sh makes of marvane.js, in the
// form the library binds as its resource: ASCII with LF line ends and no byte-order mark.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { after, it } = require('node:test');

const { kSourceDir, removeTemporaryFolders, temporaryFolder } = require('./support');

const runtime = path.join(kSourceDir, 'output/runtime');
const committed = fs.readFileSync(path.join(runtime, 'marvane.min.js'));

after(removeTemporaryFolders);

it('is up to date with marvane.js (run scripts/minify-runtime.sh)', () => {
    const made = path.join(temporaryFolder(), 'marvane.min.js');
    execFileSync(process.execPath, [
        path.join(kSourceDir, 'node_modules/terser/bin/terser'), path.join(runtime, 'marvane.js'),
        '--config-file', path.join(runtime, 'terser.json'), '-o', made,
    ]);
    assert.equal(committed.toString('latin1'), fs.readFileSync(made, 'latin1'));
});

it('is plain ASCII with LF line ends, no byte-order mark, under 6,000 bytes', () => {
    assert.ok(committed.every((byte) => byte < 0x80), 'ASCII only');
    assert.ok(!committed.includes(0x0d), 'no CR');
    assert.ok(committed.length > 0 && committed.length < 6000, `${committed.length} bytes`);
});
