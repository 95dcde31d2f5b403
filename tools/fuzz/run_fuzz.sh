#!/usr/bin/env bash
# Runs one libFuzzer target from its committed seeds, keeping what it finds out of
# the source tree. usage: run_fuzz.sh TARGET SEED_FOLDER LIBFUZZER_OPTIONS...
set -uo pipefail
target=$1
seeds=$2
shift 2
# A crash's input is kept where the run was started, to become a regression case.
artifacts=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$target" -timeout=10 -artifact_prefix="$artifacts/" "$@" "$work" "$seeds"
