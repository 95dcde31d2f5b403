#!/usr/bin/env bash
# Starts the real game window under Xvfb with SDL's dummy audio, lets it run three
# seconds of game time, and checks the screenshot it took of its own frame.
# Usage: desktop_window_screenshot.sh TUMBLEFORD FRAME_CHECK. Exit 77: no xvfb-run.
set -u
binary=$1
frame_check=$2
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipping the window test"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$binary" --seconds 3 --screenshot "$work/window.png" --data "$work/data" >"$work/log" 2>&1
status=$?
cat "$work/log"
if [ $status -ne 0 ]; then
  echo "the game exited with status $status"
  exit 1
fi
# Falling back to headless would still write a picture: the window must have opened.
if grep -q "running headless" "$work/log"; then
  echo "the window did not open"
  exit 1
fi
if grep -q "no audio device" "$work/log"; then
  echo "the dummy audio driver did not open"
  exit 1
fi
exec "$frame_check" "$work/window.png" 1080 2340
