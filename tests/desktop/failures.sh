#!/usr/bin/env bash
# Failures a player must be told about, on the velmora program given as $1: no display (one line
# on standard error naming the headless modes, status 1, where SDL used to fall back to its
# offscreen driver and play invisibly), and no renderer that can draw the game (why, on standard
# error and in a message box, status 1). The player's folders are a temporary one's.
set -uo pipefail
velmora=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_STATE_HOME=$home/state
export SDL_AUDIODRIVER=dummy
failed=0
check() { # what, condition...
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failed=1; fi
}

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout -k 5 60 "$velmora" --frames 5 \
  >"$home/out" 2>"$home/err"
status=$?
check "no display: status 1 (was $status)" test "$status" -eq 1
check "no display: one line on standard error" test "$(grep -c . "$home/err")" -eq 1
check "no display: the line says so and names the headless modes" \
  grep -q "no display.*--script.*--monkey" "$home/err"
cat "$home/err"

# No OpenGL library to be had, and the software renderer asked for: nothing here can draw.
SDL_VIDEODRIVER=offscreen SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so SDL_RENDER_DRIVER=software \
  timeout -k 5 60 "$velmora" --frames 5 >"$home/out" 2>"$home/err"
status=$?
check "no renderer: status 1 (was $status)" test "$status" -eq 1
check "no renderer: why, naming each driver tried" \
  grep -q "no renderer here can draw the game (software: .*opengl: .*opengles2: " "$home/err"
check "no renderer: the message box says it too" grep -q "message box: Velmora cannot start" "$home/err"
cat "$home/err"
exit $failed
