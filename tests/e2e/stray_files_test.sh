#!/usr/bin/env bash
# A run that prints nothing leaves no printer file and no PRTFILES.DAT:
# the data directory holds the parameter file alone, the working directory
# nothing. Visiting the Printer Control menu changes nothing of that.
source "$(dirname "$0")/lib.sh" "$1"

dvn <<'S'
key 2
key 1
key Esc
key Esc
key F3
S
expect_eq "exit code" 0 $?
expect_eq "data directory" "DVNPARM.PRM" "$(ls -A "$T/home" | tr '\n' ' ' | sed 's/ $//')"
expect_eq "working directory" "" "$(ls -A "$T/work")"
finish
