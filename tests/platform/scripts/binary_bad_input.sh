#!/usr/bin/env bash
# Runs the game binary on command lines and surroundings that cannot work as asked,
# and checks that each ends with the exit status and the line a user needs.
# Usage: binary_bad_input.sh TUMBLEFORD
set -u
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/a-file"
failures=0

# expect STATUS TEXT -- COMMAND...: runs the command (at most a minute) and checks both.
expect() {
  local want_status=$1 want_text=$2
  shift 3
  local output status
  output=$(timeout 60 "$@" 2>&1)
  status=$?
  if [ "$status" -ne "$want_status" ] || ! grep -qF -- "$want_text" <<<"$output"; then
    echo "FAILED: $* -> status $status (wanted $want_status), wanted a line with: $want_text"
    echo "$output" | tail -5
    failures=$((failures + 1))
  else
    echo "ok: $*"
  fi
}

expect 2 "--data $work/a-file/data: cannot be used as a folder" -- \
  "$binary" --headless --seconds 0.1 --data "$work/a-file/data"
expect 2 "--shots $work/a-file: cannot be used as a folder" -- \
  "$binary" --headless --seconds 0.1 --shots "$work/a-file"
expect 0 "asset folder $work/no-art not found" -- \
  "$binary" --headless --seconds 0.1 --assets "$work/no-art"
# More seconds than the clock can count: refused, not a run that ends at once with success.
expect 2 "--seconds 1e9: wants a number of seconds from 0 to 35000000" -- \
  "$binary" --headless --seconds 1e9
# A picture never replaces a device, a pipe or a folder.
mkfifo "$work/a-pipe"
expect 2 "--screenshot /dev/null: cannot be written (it is not a regular file)" -- \
  "$binary" --headless --seconds 0.1 --screenshot /dev/null
expect 2 "--screenshot $work/a-pipe: cannot be written (it is not a regular file)" -- \
  "$binary" --headless --seconds 0.1 --screenshot "$work/a-pipe"
[ -p "$work/a-pipe" ] || { echo "FAILED: the pipe was replaced"; failures=$((failures + 1)); }
expect 0 "screenshot written to $work/a-file" -- \
  "$binary" --headless --seconds 0.1 --screenshot "$work/a-file"
# A display that does not answer: a message and a headless run, not an invisible window forever.
expect 0 "running headless" -- \
  env DISPLAY=:4711 SDL_AUDIODRIVER=dummy "$binary" --seconds 0.1 --data "$work/window-data"

# A run touches its own data folder only, never a settings file in the shared temporary folder.
mkdir -p "$work/shared-tmp/tumbleford"
echo "another run's settings" >"$work/shared-tmp/tumbleford/settings.txt"
expect 0 "" -- env TMPDIR="$work/shared-tmp" "$binary" --headless --seconds 0.1 --data "$work/own-data"
if [ "$(cat "$work/shared-tmp/tumbleford/settings.txt")" != "another run's settings" ] ||
  [ -e "$work/shared-tmp/tumbleford/settings.txt.corrupt" ]; then
  echo "FAILED: the shared temporary folder's settings file was touched"
  failures=$((failures + 1))
fi

# Random play from the command line: it reports its run, and the same seed plays the same run.
expect 0 "monkey seed 5: 300 events" -- "$binary" --headless --monkey 5 --events 300 --level 2
first=$("$binary" --headless --monkey 5 --events 300 --level 2 2>/dev/null | grep '^monkey')
again=$("$binary" --headless --monkey 5 --events 300 --level 2 2>/dev/null | grep '^monkey')
if [ -z "$first" ] || [ "$first" != "$again" ]; then
  echo "FAILED: one seed gave two runs: '$first' and '$again'"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]
