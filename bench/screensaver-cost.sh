#!/usr/bin/env bash
# What the screen saver's show costs a machine that is meant to be idle, measured from outside:
# CPU time and peak memory from /usr/bin/time while `kavel --root` runs for a while under its
# own Xvfb, stepping every two seconds with a one-second effect picked from all of them, then
# how long SIGTERM takes to end it, and the frames each step's effects took (from its log).
#   bench/screensaver-cost.sh KAVEL_BINARY PICTURE_FOLDER [WIDTHxHEIGHT] [SECONDS]
set -euo pipefail
source "$(dirname "$0")/../scripts/private-program.sh"
binary=$(realpath "$1")
pictures=$(realpath "$2")
screen=${3:-1920x1080}
seconds=${4:-20}
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
make_private_program "$work" "$binary" "$pictures"
printf ' 2 \r\n 1 \r\n' >"$work/program/settings/timing.txt"
printf 'False\r\nTrue\r\nFalse\r\nFalse\r\n' >"$work/program/settings/transoptions.txt"
# Every effect ticked; with four files or more the folder counts as filled in, so the global
# defaults do not take the place of the timing above.
for _ in $(seq 25); do printf ' 1 \r\n'; done >"$work/program/settings/transitions.txt"

xvfb-run -a -s "-screen 0 ${screen}x24" bash -c '
  work=$1; seconds=$2
  XDG_DATA_HOME=$work/data QT_LOGGING_RULES="kavel.debug=true" QT_MESSAGE_PATTERN="%{time process} %{message}" /usr/bin/time -v \
    -o "$work/time.txt" "$work/program/kavel" --root 2>"$work/log.txt" &
  runner=$!
  sleep "$seconds"
  kavel=$(pgrep -P "$runner" -x kavel)
  start=$(date +%s%N)
  kill -TERM "$kavel"
  wait "$runner"
  echo "SIGTERM to exit: $(( ($(date +%s%N) - start) / 1000000 )) ms"
' _ "$work" "$seconds"
grep -E "User time|System time|Maximum resident|Exit status" "$work/time.txt"
user=$(awk -F': ' '/User time/ {print $2}' "$work/time.txt")
system=$(awk -F': ' '/System time/ {print $2}' "$work/time.txt")
echo "CPU share of one core over the run: $(echo "scale=1; 100 * ($user + $system) / $seconds" | bc) %"
grep -o 'effects of the step: [0-9]* frames in [0-9]* ms' "$work/log.txt" |
  awk '{f += $5; t += $8; n++} END {if (n) printf "steps: %d, frames a second during effects: %.1f\n", n, f / (t / 1000)}'
