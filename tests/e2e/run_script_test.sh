#!/usr/bin/env bash
# ./run.sh builds in the checkout but starts the program in the directory
# it was run from: a layout saved with the default name lands there. The
# script runs from a copy of the checkout whose install and build steps do
# nothing and whose build/dorvane is the program under test.
source "$(dirname "$0")/lib.sh" "$1"
REPO="$T/checkout"
mkdir -p "$REPO/tools" "$REPO/build" "$T/bin" "$T/user"
cp "$(dirname "$0")/../../run.sh" "$REPO/run.sh"
printf '#!/bin/sh\nexit 0\n' > "$REPO/tools/install-deps.sh"
printf '#!/bin/sh\nexit 0\n' > "$T/bin/cmake"
chmod +x "$REPO/tools/install-deps.sh" "$T/bin/cmake"
ln -s "$DVN" "$REPO/build/dorvane"

(cd "$T/user" && PATH="$T/bin:$PATH" "$REPO/run.sh" --headless --home "$T/home" --script - <<'S'
key 5
key 2
key Esc
key F3
S
)
expect_eq "exit code" 0 $?
expect_eq "layout saved where run.sh was run" yes "$([ -f "$T/user/NONAME.TRN" ] && echo yes || echo no)"
expect_eq "nothing in the checkout" no "$([ -e "$REPO/NONAME.TRN" ] && echo yes || echo no)"
finish
