#!/usr/bin/env bash
# Kavel and feh stepping through the same folder at the same screen size, one after the other
# in one run: the step-latency probe's median and worst for each, and each one's peak memory.
#   bench/step-latency-vs-feh.sh KAVEL_BINARY PICTURE_FOLDER WIDTHxHEIGHT [STEPS] [GAP_SECONDS]
# feh shows the folder full screen, fitted to the screen as Kavel's slide is (-F -Z), in name
# order, with no caption.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=$1
pictures=$(realpath "$2")
size=$3
steps=${4:-30}
gap=${5:-0.8}
probe=${STEP_LATENCY:-$root/../shared/tools/step-latency}
command -v feh >/dev/null || { echo "step-latency-vs-feh: feh is not installed" >&2; exit 2; }

echo "== Kavel"
"$root/bench/step-latency.sh" "$binary" "$pictures" "$size" "$steps" "$gap"

echo "== feh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xvfb-run -a -s "-screen 0 ${size}x24" bash -c '
  work=$1; steps=$2; gap=$3; probe=$4; pictures=$5
  /usr/bin/time -v -o "$work/time.txt" feh -F -Z -S filename "$pictures" 2>"$work/stderr.txt" &
  sleep 5
  "$probe" "$steps" Right "$gap"
  xdotool key Escape
  wait
' _ "$work" "$steps" "$gap" "$probe" "$pictures"
grep -E "Maximum resident" "$work/time.txt"
