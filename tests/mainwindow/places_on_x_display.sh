#!/usr/bin/env bash
# Runs the windows' place test on a virtual X display under a real window manager (openbox), which
# frames each window as it maps it, as a player's desktop does (the test makes its own temporary
# home and settings).
set -uo pipefail
tests="$1"
for tool in xvfb-run openbox xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
if [ "${2:-}" != "--on-display" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$tests" --on-display
fi
config="$(mktemp -d)"
XDG_CONFIG_HOME="$config" openbox --sm-disable &
wm=$!
trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; rm -rf "$config"' EXIT
export QT_QPA_PLATFORM=xcb VORTANIX_WINDOW_MANAGER=openbox
export LSAN_OPTIONS="suppressions=$(dirname "$0")/system_library_leaks.supp:print_suppressions=0"
# the test waits for the window manager's frame itself
"$tests" --gtest_filter='WindowPlaces.*'
