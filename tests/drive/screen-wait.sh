# Waiting for what the window shows, for the drive scenarios that source it
# (not run on its own). A scenario waits for the state its next click needs
# instead of pausing a guessed time, and finds a control where it is drawn:
#   colour X Y                       the window's pixel at X Y as "R G B"
#   wait_colour X Y "R G B" [S]      until that pixel is near the colour (S seconds, 20 by default)
#   wait_not_colour X Y "R G B" [S]  until it is not
#   find_down X Y0 Y1 "R G B" [S]    sets found to the first Y from Y0 to Y1 on column X whose pixel
#                                    is near the colour, once there is one (S seconds, 10 by default)
# Near: each channel within 8, as the theme's dark greys differ by little. A
# wait that runs out says what it waited for and ends the scenario failed.
# shellcheck shell=bash disable=SC2154,SC2034

# -screen: what the screen shows over the window, menus and dialogs (windows of
# their own) included.
grab_window() { import -window "$win" -screen "$1" 2>/dev/null; }

# A wait that runs out ends the scenario itself, and so does this check, also
# where it is called in a condition (which set -e does not end).
alive() { child_runs "$ppid" || { echo "drive.sh: the program has exited"; exit 1; }; }

colour() {
  local file
  file=$(mktemp --suffix=.png)
  grab_window "$file"
  convert "$file" -crop "1x1+$1+$2" +repage -depth 8 -format '%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)]' info:
  rm -f "$file"
}

near() {
  local -a a b
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  local i d
  for i in 0 1 2; do
    d=$((a[i] - b[i]))
    ((d < 0)) && d=$((-d))
    ((d <= 8)) || return 1
  done
}

wait_colour() {
  local end=$((SECONDS + ${4:-20})) seen
  while :; do
    seen=$(colour "$1" "$2")
    near "$seen" "$3" && return 0
    ((SECONDS < end)) || { echo "screen-wait: $1,$2 stayed $seen, not $3"; exit 1; }
    sleep 0.3
  done
}

wait_not_colour() {
  local end=$((SECONDS + ${4:-20})) seen
  while :; do
    seen=$(colour "$1" "$2")
    near "$seen" "$3" || return 0
    ((SECONDS < end)) || { echo "screen-wait: $1,$2 stayed $3"; exit 1; }
    sleep 0.3
  done
}

find_down() {
  local file y end=$((SECONDS + ${5:-10}))
  file=$(mktemp --suffix=.png)
  while :; do
    grab_window "$file"
    y=$(convert "$file" -crop "1x$(($3 - $2 + 1))+$1+$2" +repage -depth 8 txt:- |
          awk -v want="$4" -v top="$2" 'BEGIN { split(want, w, " ") }
            NR > 1 { split($1, p, /[,:]/); gsub(/[()]/, "", $2); split($2, c, ",")
                     ok = 1; for (i = 1; i <= 3; i++) { d = c[i] - w[i]; if (d < 0) d = -d; if (d > 8) ok = 0 }
                     if (ok) { print top + p[2]; exit } }')
    [[ -n $y ]] && break
    ((SECONDS < end)) || { rm -f "$file"; echo "screen-wait: nothing near $4 on column $1 from $2 to $3"; exit 1; }
    sleep 0.3
  done
  rm -f "$file"
  found=$y
}
