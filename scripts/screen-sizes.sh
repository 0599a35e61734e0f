#!/usr/bin/env bash
# Shows Kavel under Xvfb on screens of several sizes and saves, for each, one sheet of what a
# user sees there: the reminder, the slide, the three flaps, the index in rotate mode and the
# folder chooser. Usage: scripts/screen-sizes.sh OUTDIR [WxH ...] (default: the common sizes).
# Run from a built tree; the program shows the sample pictures beside build/kavel.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?output folder}
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(800x600 1366x768 1920x1080 2560x1440 3840x2160)
mkdir -p "$out"

one_size() {  # WxH
  local w=${1%x*} h=${1#*x} work
  work=$(mktemp -d)
  # The design scale and where the controls are, as the program computes them (twips, 15 to a
  # design pixel; the screen is 9000 twips high or 12000 wide).
  read -r sx sw sh < <(python3 -c "
w,h=$w,$h
s=1.0 if w in (640,800,1024) else min(w/800,h/600)
print(s, round(w*15/s), round(h*15/s))")
  px() { python3 -c "print(int($1*$sx/15))"; }
  local rx ry lx ly
  rx=$(px "(($sw-9600)//2+240+1500)")
  ry=$(px "(($sh-7200)//2+7200+120+187)")
  lx=$(px "(180+5640+1560)")
  ly=$(px "($sh-2985+2160+127)")
  XDG_DATA_HOME="$work/data" xvfb-run -a -s "-screen 0 ${w}x${h}x24" bash -c '
    set -u
    shot() { sleep 1.5; import -window root "$1"; }
    "$2/build/kavel" & pid=$!
    sleep 6
    shot "$3/1-reminder.png"
    xdotool key space; sleep 1
    xdotool mousemove $(( $4 / 2 )) $(( $5 / 2 )); sleep 1
    shot "$3/2-slide.png"
    xdotool mousemove 1 $(( $5 / 2 )); shot "$3/3-options.png"
    xdotool mousemove $(( $4 / 2 )) $(( $5 / 2 )); sleep 1
    xdotool mousemove $(( $4 - 2 )) $(( $5 / 2 )); shot "$3/4-transitions.png"
    xdotool mousemove $(( $4 / 2 )) $(( $5 / 2 )); sleep 1
    xdotool mousemove $(( $4 / 2 )) $(( $5 - 2 )); shot "$3/5-help.png"
    xdotool mousemove $(( $4 / 2 )) $(( $5 / 2 )); sleep 1
    xdotool mousemove $(( $4 / 2 )) 1; sleep 2
    xdotool mousemove $6 $7 click 1; shot "$3/6-index-rotate.png"
    xdotool mousemove $6 $7 click 1; sleep 0.5
    xdotool mousemove $(( $4 / 2 )) $(( $5 / 2 )) click 1; sleep 1
    xdotool mousemove $(( $4 / 2 )) $(( $5 - 2 )); sleep 1.5
    xdotool mousemove $8 $9 click 1; shot "$3/7-chooser.png"
    kill $pid 2>/dev/null || true
  ' _ kavel "$root" "$work" "$w" "$h" "$rx" "$ry" "$lx" "$ly"
  mkdir -p "$out/full-$1"
  cp "$work"/*.png "$out/full-$1/"
  montage "$work"/[1-7]-*.png -tile 4x2 -geometry 480x+4+4 -background '#303030' \
    "$out/screen-$1.png"
  rm -rf "$work"
}

for size in "${sizes[@]}"; do one_size "$size"; done
