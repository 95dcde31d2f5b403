#!/usr/bin/env bash
# How much of one core the desktop window uses on the idle home screen (buttons
# pulsing, characters blinking), read from the process's own CPU-time counters
# over a stretch of wall time under a private Xvfb display. A figure, not a test.
#
#   tools/sh/idle_cpu.sh [binary] [seconds]
# Prints the figure for the game as it is and for the same build redrawing and
# uploading every frame whole (TUMBLEFORD_REDRAW_WHOLE), so the two share a machine.
set -euo pipefail
binary=${1:-build/tumbleford}
seconds=${2:-10}
# Time to get past the splash onto the home screen before measuring.
settle=${SETTLE_SECONDS:-15}

display=""
for number in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then display=":$number"; break; fi
done
[ -n "$display" ] || { echo "no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
data=$(mktemp -d)
cleanup() { kill "$xvfb" 2>/dev/null || true; rm -rf "$data"; }
trap cleanup EXIT
sleep 1

ticks=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

measure() {
  local label=$1
  shift
  env "$@" DISPLAY="$display" SDL_AUDIODRIVER=dummy "$binary" --data "$data" --seconds $((settle + seconds + 5)) \
    >/dev/null 2>&1 &
  local game=$!
  sleep "$settle"
  local start end began ended
  start=$(cpu_ticks "$game")
  began=$(date +%s.%N)
  sleep "$seconds"
  end=$(cpu_ticks "$game")
  ended=$(date +%s.%N)
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  awk -v label="$label" -v used="$((end - start))" -v ticks="$ticks" -v began="$began" -v ended="$ended" \
    'BEGIN { printf "%-28s %6.1f %% of one core over %.1f s\n", label, 100 * used / ticks / (ended - began), ended - began }'
}

measure "idle home screen:"
measure "same, redrawn whole:" TUMBLEFORD_REDRAW_WHOLE=1
