#!/usr/bin/env bash
# Starts the real program on a virtual X display in a fresh home whose settings silence the
# first-start tips, checks the window's title and ends the program through File > Exit.
set -uo pipefail
program="$1"
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

if [ "${2:-}" != "--on-display" ]; then
  home="$(mktemp -d)"
  trap 'rm -rf "$home"' EXIT
  mkdir -p "$home/.config/Vortanix"
  mkdir -m 700 "$home/runtime"
  printf '[Options]\r\nAskFileExt=False\r\nLanguage=English\r\n' > "$home/.config/Vortanix/Vortanix14 Options.INI"
  xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$program" --on-display "$home"
  exit $?
fi

home="$3"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/runtime"
export QT_QPA_PLATFORM=xcb
export LSAN_OPTIONS="suppressions=$(dirname "$0")/system_library_leaks.supp:print_suppressions=0"
"$program" &
pid=$!
stop() { echo "FAIL: $1"; kill "$pid" 2>/dev/null; wait "$pid"; exit 1; }

# Each step waits for what it needs, with limits no start comes near, loaded machines included.
window="$(timeout 300 xdotool search --sync --name '^Vortanix 14\.22$' | head -1)"
[ -n "$window" ] || stop "no window titled \"Vortanix 14.22\""
title="$(xdotool getwindowname "$window")"
[ "$title" = "Vortanix 14.22" ] || stop "title \"$title\""
# Runs the named condition every 0.1 s until it holds, for at most 300 s.
wait_until() {
  for _ in $(seq 3000); do "$1" && return 0; sleep 0.1; done
  return 1
}
shown() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
menu_open() { [ "$(shown)" -gt "$windows" ]; }
ended() { ! kill -0 "$pid" 2>/dev/null; }

# File > Exit: the menu by its mnemonic, Exit as its last item once the menu shows.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
wait_until focused || stop "the window never took the focus"
windows="$(shown)"
xdotool key --window "$window" alt+f
wait_until menu_open || stop "alt+F opened no menu"
xdotool key Up Return
wait_until ended || stop "File > Exit did not end the program"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; exit 1; }
# Only the program's end writes when it last ran.
grep -q "LastPlayed=" "$home/.config/Vortanix/Vortanix14 Options.INI" || { echo "FAIL: settings not written"; exit 1; }
echo "window \"$title\", File > Exit: status 0"
