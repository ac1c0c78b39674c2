#!/bin/sh
# run_script_refused.sh WIN MACHINE SCRIPT TEXT: a script with a bad line is
# refused when it is read: win ends with status 1, says TEXT on its error
# output, and runs nothing (the script's first line, a screenshot into the
# machine's folder, leaves no file).
set -u
win=$1 machine=$2 script=$3 text=$4
rm -rf "$machine"
"$win" --new-machine "$machine" >/dev/null || exit 2
cd "$machine" || exit 2
errors=$(env -u DISPLAY "$win" --machine "$machine" --headless --script "$script" 2>&1 >/dev/null)
got=$?
printf '%s\n' "$errors"
if [ "$got" -ne 1 ]; then
    echo "run_script_refused.sh: win ended with status $got, expected 1"
    exit 1
fi
if ! printf '%s\n' "$errors" | grep -qF -- "$text"; then
    echo "run_script_refused.sh: the error output lacks: $text"
    exit 1
fi
if ls "$machine"/*.png >/dev/null 2>&1; then
    echo "run_script_refused.sh: a line ran before the bad one was found"
    exit 1
fi
exit 0
