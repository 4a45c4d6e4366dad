#!/usr/bin/env bash
# The main job: set up, build, and publish the demo page (six local tracks with covers),
# printing where it is and how to open it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -DMARVANE_TESTS=OFF -DMARVANE_BENCH=OFF
build/marvane demo --out "${1:-marvane-demo}"
