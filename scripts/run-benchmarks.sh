#!/usr/bin/env bash
# Runs every benchmark program of a build; each prints its figures beside a baseline.
set -euo pipefail
build=${1:?build dir}
for bench in "$build"/bench/*; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  "$bench"
done
