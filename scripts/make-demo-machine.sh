#!/usr/bin/env bash
# Makes the demo machine once: a new machine with the system installed (win
# --new-machine --with-system), then its user "demo" and a small store made
# through the system's own libraries (ordano-demo-machine).
set -euo pipefail

build=${1:?usage: make-demo-machine.sh BUILD_DIR MACHINE_DIR}
machine=${2:?usage: make-demo-machine.sh BUILD_DIR MACHINE_DIR}

if [ -f "$machine/machine.ini" ]; then
  echo "$machine is a machine already; left as it is"
  exit 0
fi
"$build/bin/win" --new-machine "$machine" --with-system
if ! "$build/bin/ordano-demo-machine" "$machine"; then
  # Half a demo is no demo: the next run starts afresh.
  rm -rf "$machine"
  exit 1
fi
echo "Made the demo machine in $machine: user demo, the desktop as its shell"
