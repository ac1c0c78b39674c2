#!/bin/sh
# run_script.sh WIN MACHINE SCRIPT STATUS [TEXT]: runs SCRIPT on a fresh
# headless machine; passes when win ends with STATUS and prints TEXT.
set -u
win=$1 machine=$2 script=$3 status=$4 text=${5:-}
rm -rf "$machine"
"$win" --new-machine "$machine" >/dev/null || exit 2
cd "$(dirname "$machine")" || exit 2
output=$(env -u DISPLAY "$win" --machine "$machine" --headless --script "$script")
got=$?
printf '%s\n' "$output"
if [ "$got" -ne "$status" ]; then
    echo "run_script.sh: win ended with status $got, expected $status"
    exit 1
fi
if [ -n "$text" ] && ! printf '%s\n' "$output" | grep -qF -- "$text"; then
    echo "run_script.sh: the output lacks: $text"
    exit 1
fi
exit 0
