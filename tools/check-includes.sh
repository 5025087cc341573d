#!/usr/bin/env bash
# Every include points down the order of the subsystems:
#   platform < state < ui < tracks < pieces < {storage, design, reports} < shell
# A file may include its own folder and any folder below it; storage, design
# and reports include none of each other. Checks src/ and tests/ (which
# mirrors src/); prints each include that points up or sideways and fails.
# Run by the test suite as floors.includes.
set -euo pipefail
cd "$(dirname "$0")/.."
awk '
BEGIN {
    split("platform state ui tracks pieces storage design reports shell", order, " ")
    rank["platform"] = 0; rank["state"] = 1; rank["ui"] = 2; rank["tracks"] = 3; rank["pieces"] = 4
    rank["storage"] = 5; rank["design"] = 5; rank["reports"] = 5; rank["shell"] = 6
    bad = 0
}
FNR == 1 { n = split(FILENAME, part, "/"); from = part[2] }
/^[ \t]*#[ \t]*include[ \t]*"[a-z_]+\// {
    match($0, /"[a-z_]+\//); to = substr($0, RSTART + 1, RLENGTH - 2)
    if ((from in rank) && (to in rank) && to != from && rank[to] >= rank[from]) {
        print FILENAME ":" FNR ": " from " includes " to ": " $0; bad = 1
    }
}
END { exit bad }
' $(find src tests -name '*.h' -o -name '*.cpp' | sort)
