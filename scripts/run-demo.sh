#!/usr/bin/env bash
# The main job: set up, build, and publish a player page into a folder, printing where.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -DMARVANE_TESTS=OFF -DMARVANE_BENCH=OFF
out=${1:-marvane-demo}
mkdir -p "$out"
build/marvane new "$out/player.mvn"
build/marvane publish "$out/player.mvn" --out "$out/site"
