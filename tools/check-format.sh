#!/usr/bin/env bash
# Every C++ source file of the repository is formatted as .clang-format
# says; prints the files that are not and fails. To format them:
#   clang-format -i $(git ls-files '*.cpp' '*.h')
set -euo pipefail
cd "$(dirname "$0")/.."
report=$(git ls-files -z '*.cpp' '*.h' |
  xargs -0 -P "$(nproc)" -n 16 clang-format --dry-run -Werror 2>&1 >/dev/null || true)
bad=$(printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ -n "$bad" ] || [ -n "$report" ]; then
  printf '%s\n' "${report}" | head -n 20 >&2
  [ -n "$bad" ] && echo "not formatted; run: clang-format -i" $bad >&2
  exit 1
fi
