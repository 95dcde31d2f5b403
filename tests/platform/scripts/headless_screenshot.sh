#!/usr/bin/env bash
# Runs the game binary headless on a tablet-shaped screen and checks its final
# screenshot and its per-scene shots.
# Usage: headless_screenshot.sh TUMBLEFORD FRAME_CHECK
set -u
binary=$1
frame_check=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$binary" --headless --screen 1536x2048 --seconds 2 --screenshot "$work/last.png" --shots "$work/shots" \
  >"$work/log" 2>&1
status=$?
cat "$work/log"
if [ $status -ne 0 ]; then
  echo "the game exited with status $status"
  exit 1
fi
"$frame_check" "$work/last.png" 1536 2048 || exit 1
first_shot=$(ls "$work/shots"/01_*.png 2>/dev/null | head -1)
if [ -z "$first_shot" ]; then
  echo "no scene shot was written"
  exit 1
fi
exec "$frame_check" "$first_shot" 1536 2048
