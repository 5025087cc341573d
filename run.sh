#!/usr/bin/env bash
# Installs what is missing, builds Dorvane and starts it in the directory
# this script was run from, where layouts with a bare name then go.
# Arguments go to the program (for example: ./run.sh -m, ./run.sh --adapter ega).
set -euo pipefail
here=$PWD
repo=$(cd "$(dirname "$0")" && pwd)
cd "$repo"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The icons too, so that a later cmake --install has nothing to build.
cmake --build build --target dorvane icons
cd "$here"
exec "$repo/build/dorvane" "$@"
