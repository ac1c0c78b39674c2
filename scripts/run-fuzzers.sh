#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, each on its own corpus.
set -euo pipefail
build=${1:?build dir}
seconds=${2:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
for fuzzer in "$build"/fuzz/*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus="$build/fuzz-corpus/$name"
  mkdir -p "$corpus"
  seeds="$root/tests/fuzz-seeds/$name"
  echo "== $name ($seconds s)"
  if [ -d "$seeds" ]; then
    "$fuzzer" -max_total_time="$seconds" -timeout=10 "$corpus" "$seeds" || status=1
  else
    "$fuzzer" -max_total_time="$seconds" -timeout=10 "$corpus" || status=1
  fi
done
exit $status
