#!/usr/bin/env bash
# Runs the main window's key test on a virtual X display, where its keys and clicks are real
# events sent through xdotool, on the US, German, French, Dutch, Swiss and Swedish layouts in turn (setxkbmap; the test
# makes its own temporary home and settings).
set -uo pipefail
tests="$1"
for tool in xvfb-run xdotool setxkbmap; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
export QT_QPA_PLATFORM=xcb
export LSAN_OPTIONS="suppressions=$(dirname "$0")/system_library_leaks.supp:print_suppressions=0"
exec xvfb-run -a -s "-screen 0 1600x1000x24" "$tests" --gtest_filter='MainKeys.*'
