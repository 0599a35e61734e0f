#!/usr/bin/env bash
# Key press to the new picture on screen, measured from outside: starts the program under a
# private Xvfb at the given size on PICTURE_FOLDER, lets it settle, then runs the step-latency
# probe (../shared/tools/step-latency beside the repository, or $STEP_LATENCY) over it.
#   bench/step-latency.sh KAVEL_BINARY PICTURE_FOLDER WIDTHxHEIGHT [STEPS] [GAP_SECONDS]
# The program runs from a copy in a temporary program folder with its own data folder, starts
# in PICTURE_FOLDER, with the reminder already answered and the factory settings (no effect on
# a step by hand). KAVEL_NO_PREPARE=1 in the environment passes on to the program. The peak
# resident memory of the run is printed at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/private-program.sh"
binary=$(realpath "$1")
pictures=$(realpath "$2")
size=$3
steps=${4:-30}
gap=${5:-0.8}
probe=${STEP_LATENCY:-$root/../shared/tools/step-latency}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_private_program "$work" "$binary" "$pictures"

xvfb-run -a -s "-screen 0 ${size}x24" bash -c '
  work=$1; steps=$2; gap=$3; probe=$4
  XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=xcb /usr/bin/time -v -o "$work/time.txt" \
    "$work/program/kavel" 2>"$work/stderr.txt" &
  sleep 5
  "$probe" "$steps" Right "$gap"
  xdotool key Escape
  wait
' _ "$work" "$steps" "$gap" "$probe"
grep -E "Maximum resident" "$work/time.txt"
