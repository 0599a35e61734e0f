#!/usr/bin/env bash
# Peak resident memory of the whole program, measured from outside with /usr/bin/time, while
# it steps with real key presses through a picture folder under Xvfb at 1920 x 1080.
#   scripts/measure-memory.sh KAVEL_BINARY PICTURE_FOLDER [STEPS] [SECONDS_A_STEP]
# The program runs from a copy in a temporary program folder, with its data folder there too,
# and starts from PICTURE_FOLDER (the "last folder used").
set -euo pipefail
source "$(dirname "$0")/private-program.sh"
binary=$(realpath "$1")
pictures=$(realpath "$2")
steps=${3:-0}
pause=${4:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_private_program "$work" "$binary" "$pictures"
if [ "$steps" -eq 0 ]; then steps=$(find "$pictures" -maxdepth 1 | wc -l); fi

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  work=$1; steps=$2; pause=$3
  XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=xcb /usr/bin/time -v -o "$work/time.txt" \
    "$work/program/kavel" 2>"$work/stderr.txt" &
  sleep 3
  xdotool key Escape   # "No" to the question about the screen size
  sleep 4
  for ((i = 0; i < steps; i++)); do xdotool key Right; sleep "$pause"; done
  xdotool key Escape
  wait
' _ "$work" "$steps" "$pause"
grep -E "Maximum resident|Elapsed|Exit status" "$work/time.txt"
