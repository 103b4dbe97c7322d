#!/usr/bin/env bash
# Runs a test of the windows' places on a virtual X display under a real window manager (openbox,
# icewm with its task bar, fluxbox with its toolbar, or xfwm4), which frames each window as it maps it,
# as a player's desktop does (the test makes its own temporary home and settings).
#   places_on_x_display.sh <test binary> <manager> [<gtest filter>, WindowPlaces.* unless given]
# VORTANIX_SCREEN gives the screen's size (1600x1000 unless set), VORTANIX_PANEL the height of a
# panel the test sets along the screen's top, VORTANIX_X_DISPLAY the display number to take instead
# of the first free one. VORTANIX_MONITORS=<primary>,<second> (e.g. 1366x768,1920x1080) makes the
# screen two RandR monitors of those sizes side by side, the primary on the left.
set -uo pipefail
tests="$1"
manager="${2:-openbox}"
filter="${3:-WindowPlaces.*}"
tools=(xvfb-run "$manager" xprop xdotool)
[ "$manager" = xfwm4 ] && tools+=(dbus-daemon)
[ -n "${VORTANIX_MONITORS:-}" ] && tools+=(xrandr)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
if [ -n "${VORTANIX_MONITORS:-}" ]; then
  IFS=x read -r primaryWidth primaryHeight <<<"${VORTANIX_MONITORS%,*}"
  IFS=x read -r secondWidth secondHeight <<<"${VORTANIX_MONITORS#*,}"
  VORTANIX_SCREEN="$((primaryWidth + secondWidth))x$((primaryHeight > secondHeight ? primaryHeight : secondHeight))"
fi
if [ -z "${VORTANIX_ON_DISPLAY:-}" ]; then
  server=(-a)
  [ -n "${VORTANIX_X_DISPLAY:-}" ] && server=(-n "${VORTANIX_X_DISPLAY#:}")
  # the monitors are the server's until it ends, not until its last client goes
  VORTANIX_ON_DISPLAY=1 exec xvfb-run "${server[@]}" -s "-noreset -screen 0 ${VORTANIX_SCREEN:-1600x1000}x24" \
    bash "$0" "$tests" "$manager" "$filter"
fi
if [ -n "${VORTANIX_MONITORS:-}" ]; then
  # sizes in millimetres at 96 dpi, as a monitor tells them
  xrandr --setmonitor primary "$primaryWidth/$((primaryWidth * 254 / 960))x$primaryHeight/$((primaryHeight * 254 / 960))+0+0" screen >/dev/null &&
    xrandr --setmonitor second "$secondWidth/$((secondWidth * 254 / 960))x$secondHeight/$((secondHeight * 254 / 960))+$primaryWidth+0" none >/dev/null ||
    { echo "the monitors could not be set"; exit 1; }
fi
config="$(mktemp -d)"
case "$manager" in
  openbox) XDG_CONFIG_HOME="$config" openbox --sm-disable & ;;
  icewm) ICEWM_PRIVCFG="$config" icewm & ;;
  # no snapping of a dragged window to the edges of the others, and no wallpaper of its style, whose
  # helper shows a message of its own on a bare server
  fluxbox)
    mkdir "$config/.fluxbox"
    printf '%s\n' "session.screen0.edgeSnapThreshold: 0" "session.styleOverlay: $config/.fluxbox/overlay" \
      >"$config/.fluxbox/init"
    echo "background: none" >"$config/.fluxbox/overlay"
    HOME="$config" fluxbox -log /dev/null & ;;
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
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in $(seq 300); do
  managed && break
  sleep 0.1
done
managed || { echo "$manager did not take the screen"; exit 1; }
export QT_QPA_PLATFORM=xcb VORTANIX_WINDOW_MANAGER="$manager"
export LSAN_OPTIONS="suppressions=$(dirname "$0")/system_library_leaks.supp:print_suppressions=0"
# the test waits for the window manager's frame itself
"$tests" --gtest_filter="$filter"
