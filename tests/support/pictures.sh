# Helpers of the scripts that make pictures of the program's windows on a virtual X display.
# Sourced, not run.

# picture_of_windows <picture.png> <margin> <window id>...
# Saves the smallest part of the screen that holds all the windows, with margin pixels around.
picture_of_windows() {
  local picture=$1 margin=$2 window left='' top right bottom X Y WIDTH HEIGHT SCREEN
  shift 2
  for window in "$@"; do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    if [ -z "$left" ]; then
      left=$X top=$Y right=$((X + WIDTH)) bottom=$((Y + HEIGHT))
    else
      left=$((X < left ? X : left)) top=$((Y < top ? Y : top))
      right=$((X + WIDTH > right ? X + WIDTH : right))
      bottom=$((Y + HEIGHT > bottom ? Y + HEIGHT : bottom))
    fi
  done
  import -window root \
    -crop "$((right - left + 2 * margin))x$((bottom - top + 2 * margin))+$((left - margin))+$((top - margin))" \
    +repage "$picture"
}

# painted <picture.png>
# Fails when the picture holds so few colours that the windows cannot have been painted.
painted() {
  local colours
  colours=$(identify -format '%k' "$1")
  if [ "$colours" -lt 16 ]; then
    echo "the picture holds only $colours colours: the windows were not painted" >&2
    return 1
  fi
  echo "$1"
}

# picture_of_program_window <picture.png> <window name pattern> <program> [argument]...
# Starts the program, waits for its window of that name, saves a picture of just that window and
# ends the program.
picture_of_program_window() {
  local picture=$1 name=$2 program window
  shift 2
  "$@" &
  program=$!
  window=$(timeout 120 xdotool search --sync --onlyvisible --name "$name" | head -n 1)
  sleep 2  # let it paint
  picture_of_windows "$picture" 0 "$window"
  kill "$program"
  wait "$program" || true
}
