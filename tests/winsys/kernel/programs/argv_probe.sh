#!/bin/sh
# A stand-in DOS program: appends its working directory and then each of its
# arguments, one per line, to PROBE.OUT in its working directory.
{
  pwd -P
  for argument in "$@"; do
    printf '%s\n' "$argument"
  done
} >> PROBE.OUT
