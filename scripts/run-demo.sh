#!/usr/bin/env bash
# The main job: set up, build, and publish the demo page (six local tracks with covers),
# printing where it is and how to open it. It builds only what the demo needs, in the build
# folder the tests use, configured as they configure it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -- marvane Marvane font_library help_document
build/marvane demo --out "${1:-marvane-demo}"
