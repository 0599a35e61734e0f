#!/usr/bin/env bash
# Start to first picture on a library of 50,000 photos in 500 folders, measured from outside:
# makes the library (hard links of one photo, so it takes the room of one), starts the program
# on it with --recursive under a private Xvfb, and prints the seconds until the middle of the
# screen shows a picture (neither the black of no window nor the white of an empty page; the
# slide itself is kept in memory and written only at the end), then the peak resident memory.
#   bench/first-picture-tree.sh KAVEL_BINARY PHOTO [WIDTHxHEIGHT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/private-program.sh"
binary=$(realpath "$1")
photo=$(realpath "$2")
size=${3:-1920x1080}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
library=$work/library
python3 - "$photo" "$library" <<'PY'
import os, sys
photo, library = sys.argv[1], sys.argv[2]
for f in range(500):
    folder = f"{library}/{2000 + f // 12}-{f % 12 + 1:02d}"
    os.makedirs(folder)
    for i in range(100):
        os.link(photo, f"{folder}/IMG_{f * 100 + i}.jpg")
PY
make_private_program "$work" "$binary" "$library"

xvfb-run -a -s "-screen 0 ${size}x24" bash -c '
  work=$1
  middle=$(( ${2%x*} / 2 ))x$(( ${2#*x} / 2 ))
  centre() { import -window root -crop "1x1+${middle%x*}+${middle#*x}" txt:- 2>/dev/null | grep -o "#[0-9A-F]\{6\}"; }
  start=$(date +%s.%N)
  XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=xcb /usr/bin/time -v -o "$work/time.txt" \
    "$work/program/kavel" --recursive 2>"$work/stderr.txt" &
  until c=$(centre) && [ -n "$c" ] && [ "$c" != "#000000" ] && [ "$c" != "#FFFFFF" ]; do sleep 0.01; done
  echo "first picture after $(echo "$(date +%s.%N) - $start" | bc) s"
  sleep 3
  xdotool key Escape
  wait
' _ "$work" "$size"
grep -E "Maximum resident" "$work/time.txt"
