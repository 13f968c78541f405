# Runs the quiz on a private X server and drives it like a user; sourced by the install test
# and by scripts/screenshots. Needs Xvfb and xdotool.
#
# That server has no window manager: no window gets the keyboard unless we give it, and
# windows have no frames.

# within SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds, for at
# most SECONDS.
within() {
  local seconds=$1 tenths
  shift
  for ((tenths = 0; tenths < seconds * 10; ++tenths)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# not COMMAND...: succeeds when COMMAND fails.
not() {
  ! "$@"
}

# start_display [SIZE]: starts Xvfb on a free display of that size (1920x1080 unless given) and
# exports DISPLAY.
start_display() {
  local display_file
  display_file=$(mktemp)
  # Large enough for the windows at the places their layouts give; Xvfb writes the
  # display's number once it takes connections.
  Xvfb -displayfd 3 -screen 0 "${1:-1920x1080}x24" -nolisten tcp 3>"$display_file" 2>/dev/null &
  XVFB_PID=$!
  within 10 test -s "$display_file" || { echo "Xvfb did not start" >&2; return 1; }
  DISPLAY=":$(<"$display_file")"
  # The tests run the other programs offscreen; this one must show real windows on the display.
  QT_QPA_PLATFORM=xcb
  export DISPLAY QT_QPA_PLATFORM
  rm -f "$display_file"
}

# start_quiz FOLDER PROGRAM [ARGUMENTS...]: starts the program in FOLDER, where it looks for its
# data first.
start_quiz() {
  local folder=$1
  shift
  (cd "$folder" && exec "$@") &
  QUIZ_PID=$!
}

# stop PID: ends the process, if it still runs.
stop() {
  kill "$1" 2>/dev/null || return 0
  wait "$1" 2>/dev/null || true # a killed process ends with a failure status
}

# Ends the program, so that another can be started on the same display.
stop_quiz() {
  [ -z "${QUIZ_PID:-}" ] || stop "$QUIZ_PID"
  QUIZ_PID=
}

# Ends the program and the X server, whichever of them were started.
stop_display() {
  stop_quiz
  [ -z "${XVFB_PID:-}" ] || stop "$XVFB_PID"
  XVFB_PID=
}

# visible_window TITLES: prints the id of a shown top-level window whose whole title matches
# the extended regular expression TITLES; fails if there is none. (xdotool's search misses
# Qt's drop-down menus, so the windows are listed with xwininfo.)
visible_window() {
  local id
  for id in $(xwininfo -root -children | sed -nE "s/^ *(0x[0-9a-f]+) \"(${1})\":.*/\1/p"); do
    xwininfo -id "$id" | grep -q 'Map State: IsViewable' && { echo "$id"; return 0; }
  done
  return 1
}

# find_window TITLES [SECONDS]: as visible_window, waiting up to SECONDS (10) for the window.
find_window() {
  within "${2:-10}" visible_window "$1"
}

# The standard error dialog is titled with the program's name. Qt gives its drop-down menus
# the same title, so this holds only while no menu is open.
error_dialog_shown() {
  visible_window valdora1 >/dev/null
}

# focus_window ID: gives the window the keyboard, as a window manager would.
focus_window() {
  xdotool windowfocus --sync "$1"
}

# Presses the button that has the focus.
press_button() {
  xdotool key space
}

# menu_command MAIN_WINDOW X KEYS...: opens the menu whose title lies X pixels from the left
# of the main window's menu bar and presses KEYS in it ("Down Return" chooses its first item).
menu_command() {
  local window=$1 x=$2
  shift 2
  focus_window "$window"
  xdotool mousemove --window "$window" "$x" 10 click 1
  find_window valdora1 5 >/dev/null || { echo "the menu at $x did not open" >&2; return 1; }
  xdotool key "$@"
  # Keys typed while the menu still holds the keyboard would go to the menu.
  within 5 not visible_window valdora1 >/dev/null \
    || { echo "the menu at $x did not close" >&2; return 1; }
}

# open_emblem_picker MAIN_WINDOW: starts a coat-of-arms quiz from the menu, asks its first
# question and opens the picker; prints the id of the window that came up, the picker or an
# error dialog.
open_emblem_picker() {
  # "Quiz" is the first entry of the menu bar; its fourth item is "Neie Wope-Quiz".
  menu_command "$1" 20 Down Down Down Down Return || return 1
  press_button # "Fro": asks for a canton and moves the focus to "Wopen"
  press_button # "Wopen"
  find_window 'Wopen|valdora1'
}
