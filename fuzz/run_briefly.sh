#!/bin/sh
# Runs a fuzz target as a regression test: its seeds, then a fixed number of runs from a fixed
# random seed. New inputs go to a scratch folder; an input that breaks the target is kept beside
# the target as crash-*, leak-* or timeout-*.
set -eu
target=$1
seeds=$2
runs=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$target" -runs="$runs" -seed=1 -max_len=4096 -timeout=10 \
  -artifact_prefix="$(dirname "$target")/" "$scratch" "$seeds"
