#!/usr/bin/env bash
# Runs one libFuzzer target from its committed seeds, keeping what it finds out of
# the source tree. usage: run_fuzz.sh TARGET SEED_FOLDER LIBFUZZER_OPTIONS...
set -uo pipefail
target=$1
seeds=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$target" -timeout=10 "$@" "$work" "$seeds"
