#!/usr/bin/env bash
# `make play`: runs the game in a window when a display is usable; without one it says so and
# runs headless for a bounded time. Usage: scripts/play.sh BUILD_DIR [seaquarry options]
set -euo pipefail

build="${1:-build/default}"
shift || true
bin="$build/app/seaquarry"
if [ ! -x "$bin" ]; then
  echo "play: $bin is missing; build first (make build)" >&2
  exit 1
fi

display_usable() {
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    local runtime="${XDG_RUNTIME_DIR:-/run/user/$(id -u)}"
    if [ -S "$WAYLAND_DISPLAY" ] || [ -S "$runtime/$WAYLAND_DISPLAY" ]; then return 0; fi
  fi
  if [ -n "${DISPLAY:-}" ]; then
    if command -v xdpyinfo >/dev/null 2>&1; then
      xdpyinfo >/dev/null 2>&1
      return
    fi
    local host="${DISPLAY%%:*}" num="${DISPLAY#*:}"
    num="${num%%.*}"
    # A local display has its socket; a remote one is left to the window to try.
    if [ -z "$host" ] || [ "$host" = unix ]; then [ -S "/tmp/.X11-unix/X$num" ]; return; fi
    return 0
  fi
  return 1
}

args=("$@")
headless() {
  echo "play: $1; running headless with the built-in player for 3 minutes of game time"
  exec "$bin" --headless --autoplay --seconds 180 "${args[@]}"
}

if ! display_usable; then
  headless "no display found (DISPLAY and WAYLAND_DISPLAY are unset or unreachable)"
fi
echo "play: opening the window (W/A/S/D or arrows steer, drag to look, close the window to quit)"
if ! "$bin" "${args[@]}"; then
  headless "the window did not open"
fi
