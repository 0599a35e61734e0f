# Sourced by the scripts that run the real program from outside.
# make_private_program WORK BINARY PICTURES: a program folder of its own in WORK/program with a
# copy of BINARY, its data folder in WORK/data (run it with XDG_DATA_HOME=WORK/data), starting
# from PICTURES (the "last folder used") with the reminder already answered, so that key
# presses go to the slide.
make_private_program() {
  local work=$1 binary=$2 pictures=$3
  mkdir -p "$work/program/settings" "$work/data/quorvex/kavel"
  cp "$binary" "$work/program/kavel"
  printf 'False\r\nTrue\r\n 0 \r\n' > "$work/program/settings/startupfolder.txt"
  printf '%s\r\n' "$pictures" > "$work/data/quorvex/kavel/DirInUse.txt"
  : > "$work/data/quorvex/kavel/reminder.txt"
}
