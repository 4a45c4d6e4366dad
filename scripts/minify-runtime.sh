#!/bin/sh
# Makes output/runtime/marvane.min.js from marvane.js; the browser tests check that the
# committed file is what this gives.
set -eu
cd "$(dirname "$0")/.."
exec node_modules/.bin/terser output/runtime/marvane.js --config-file output/runtime/terser.json \
    -o output/runtime/marvane.min.js
