#!/bin/sh
# Runs a fuzz target as a regression test: its seeds, then new inputs from a fixed random seed for
# a short time. New inputs go to a scratch folder; an input that breaks the target is kept beside
# the target as crash-*, leak-* or timeout-*. scripts/fuzz_long.sh runs them for longer.
set -eu
target=$1
seeds=$2
seconds=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$target" -max_total_time="$seconds" -seed=1 -max_len=4096 -timeout=10 \
  -artifact_prefix="$(dirname "$target")/" "$scratch" "$seeds"
