#!/usr/bin/env bash
# Headless start to quit: the whole start-up (banner, graphics probe,
# cursor images), one main menu, F3 and the parameter file written.
# Usage: bench/startup_bench.sh [path/to/dorvane] [runs]
set -euo pipefail
dvn=${1:-build/dorvane}
runs=${2:-50}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
start=$(date +%s%N)
for _ in $(seq "$runs"); do
  printf 'key F3\n' | "$dvn" --headless --home "$tmp" >/dev/null
done
end=$(date +%s%N)
echo "start to quit: $(( (end - start) / runs / 1000 )) us per run over $runs runs"
