#!/usr/bin/env bash
# Installs what is missing, builds Dorvane and starts it. Arguments go to
# the program (for example: ./run.sh -m, ./run.sh --adapter ega).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target dorvane
exec ./build/dorvane "$@"
