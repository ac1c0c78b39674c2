#!/bin/sh
# run_script_in_order.sh WIN MACHINE SCRIPT STATUS TEXT...: as run_script.sh,
# and each TEXT must be found in the output on a line after the one that
# held the TEXT before it.
set -u
here=$(dirname "$0")
win=$1 machine=$2 script=$3 status=$4
shift 4
output=$(sh "$here/run_script.sh" "$win" "$machine" "$script" "$status") || { printf '%s\n' "$output"; exit 1; }
printf '%s\n' "$output"
rest=$output
for text in "$@"; do
    line=$(printf '%s\n' "$rest" | grep -nF -m1 -- "$text" | cut -d: -f1)
    if [ -z "$line" ]; then
        echo "run_script_in_order.sh: no line after the ones before holds: $text"
        exit 1
    fi
    rest=$(printf '%s\n' "$rest" | tail -n "+$((line + 1))")
done
exit 0
