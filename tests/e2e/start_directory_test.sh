#!/usr/bin/env bash
# Where a run starts, and so where a layout of the default name is saved:
# ./run.sh builds in the checkout but starts the program in the directory
# it was run from; --chdir DIR starts it in DIR, "~" there being $HOME. The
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

SAVE=$'key 5\nkey 2\nkey Esc\nkey F3'
mkdir -p "$T/there" "$T/fakehome"
# Each run a new data directory: the settings would bring back the last
# layout's name.
(cd "$T/user" && "$DVN" --headless --home "$T/home2" --chdir "$T/there" <<< "$SAVE")
expect_eq "--chdir exit code" 0 $?
expect_eq "saved in the --chdir directory" yes "$([ -f "$T/there/NONAME.TRN" ] && echo yes || echo no)"
(cd "$T/user" && HOME="$T/fakehome" "$DVN" --headless --home "$T/home3" --chdir "~" <<< "$SAVE")
expect_eq "saved in the home directory" yes "$([ -f "$T/fakehome/NONAME.TRN" ] && echo yes || echo no)"
err=$("$DVN" --headless --home "$T/home" --chdir "$T/missing" 2>&1 < /dev/null)
expect_eq "a missing directory" "2 dorvane: cannot change to $T/missing: No such file or directory" "$? $err"
finish
