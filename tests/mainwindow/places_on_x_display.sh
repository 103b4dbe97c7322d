#!/usr/bin/env bash
# Runs the windows' place test on a virtual X display under a real window manager (openbox, icewm
# with its task bar, fluxbox with its toolbar, or xfwm4), which frames each window as it maps it, as
# a player's desktop does (the test makes its own temporary home and settings). VORTANIX_X_DISPLAY
# names the display number to take instead of the first free one.
set -uo pipefail
tests="$1"
manager="${2:-openbox}"
tools=(xvfb-run "$manager" xprop xdotool)
[ "$manager" = xfwm4 ] && tools+=(dbus-daemon)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
if [ "${3:-}" != "--on-display" ]; then
  server=(-a)
  [ -n "${VORTANIX_X_DISPLAY:-}" ] && server=(-n "${VORTANIX_X_DISPLAY#:}")
  exec xvfb-run "${server[@]}" -s "-screen 0 1600x1000x24" bash "$0" "$tests" "$manager" --on-display
fi
config="$(mktemp -d)"
case "$manager" in
  openbox) XDG_CONFIG_HOME="$config" openbox --sm-disable & ;;
  icewm) ICEWM_PRIVCFG="$config" icewm & ;;
  fluxbox) HOME="$config" fluxbox -log /dev/null & ;;
  # xfwm4 reads its settings through xfconf, which needs a session bus: one of the run's own, which
  # ends with it
  xfwm4)
    { read -r address; read -r bus; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    HOME="$config" XDG_CONFIG_HOME="$config" NO_AT_BRIDGE=1 DBUS_SESSION_BUS_ADDRESS="$address" \
      xfwm4 --compositor=off --sm-client-disable & ;;
esac
wm=$!
trap 'kill "$wm" ${bus:-} 2>/dev/null; wait "$wm" 2>/dev/null; rm -rf "$config"' EXIT
# the windows are mapped once the window manager manages the screen
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
export QT_QPA_PLATFORM=xcb VORTANIX_WINDOW_MANAGER="$manager"
export LSAN_OPTIONS="suppressions=$(dirname "$0")/system_library_leaks.supp:print_suppressions=0"
# the test waits for the window manager's frame itself
"$tests" --gtest_filter='WindowPlaces.*'
