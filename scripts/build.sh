#!/usr/bin/env bash
# Configures and builds one build folder: build.sh [FOLDER] [CMAKE OPTIONS...] [-- TARGETS...]
# The folder is build/ unless named.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build
if (($#)) && [[ $1 != -* ]]; then
    folder=$1
    shift
fi
options=()
targets=()
while (($#)); do
    if [ "$1" = "--" ]; then
        shift
        targets=("$@")
        break
    fi
    options+=("$1")
    shift
done
cmake -S . -B "$folder" -G Ninja "${options[@]}" >/dev/null
ninja -C "$folder" "${targets[@]}"
