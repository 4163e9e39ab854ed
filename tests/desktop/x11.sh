#!/usr/bin/env bash
# The game's window on a real X server (Xvfb) with a window manager (openbox), for the velmora
# program given as $1: the first window fits the screen with its title bar, carries the app's
# class and icon, survives a GL that cannot make a context through GLX (an X error that ended the
# game) and a software renderer asked for (a black window), letterboxes when resized, toggles
# fullscreen with F11 and remembers it. With a folder as $2 it also keeps screenshots there.
# Skipped (77) where Xvfb, openbox or xdotool is missing.
set -uo pipefail
velmora=$1
shots=${2:-}
for tool in Xvfb openbox xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
export XDG_STATE_HOME=$work/home/state XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
mkdir -p -m 700 "$work/run" "$HOME"
failed=0
check() {
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failed=1; fi
}

# An X server of WxH with openbox on it; sets DISPLAY.
screen() {
  [ -n "${xvfb:-}" ] && { kill "$wm" "$xvfb" 2>/dev/null; wait "$wm" "$xvfb" 2>/dev/null; }
  exec 3<> <(:)
  Xvfb -displayfd 3 -screen 0 "$1x$2x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  pids+=("$xvfb")
  local number=""
  for _ in $(seq 100); do
    read -r -t 0.1 number <&3 && break
  done
  exec 3<&-
  export DISPLAY=:$number
  openbox >"$work/openbox.log" 2>&1 &
  wm=$!
  pids+=("$wm")
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
  echo "openbox did not start"; cat "$work/openbox.log"; exit 1
}

# Starts the game; sets game (its pid) and window (its X window), waiting for it.
start() {
  "$velmora" "$@" >"$work/game.out" 2>"$work/game.err" &
  game=$!
  pids+=("$game")
  window=$(timeout 20 xdotool search --sync --name "^Velmora Bride$" 2>/dev/null | head -1)
  [ -n "$window" ] || { echo "no window came up"; cat "$work/game.err"; return 1; }
  sleep "${settle:-1}"
}
stop() {
  # As a player closes it: through the window manager (Alt+F4 asks the game to quit).
  xdotool windowactivate --sync "$window" key alt+F4 2>/dev/null || kill "$game"
  wait "$game"
}
# The window's outer rectangle (frame included): x y width height.
outer() {
  local info extents left right top bottom
  info=$(xwininfo -id "$window")
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
  local x y w h
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/.*Width: *//p' <<<"$info")
  h=$(sed -n 's/.*Height: *//p' <<<"$info")
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom)) $w $h"
}
# True once the command is, within 10 s (a loaded machine takes a while to map and resize).
eventually() {
  for _ in $(seq 50); do
    "$@" && return 0
    sleep 0.2
  done
  "$@"
}
covers() { # screen width, height: the window is fullscreen on it
  read -r _ _ _ _ inner_w inner_h <<<"$(outer)"
  echo "  window $inner_w x $inner_h"
  [ "$inner_w" -eq "$1" ] && [ "$inner_h" -eq "$2" ]
}
windowed() { ! covers "$@" >/dev/null; }
shot() { [ -n "$shots" ] && import -window root "$shots/$1.png"; }
fits() { # screen width, height
  read -r x y w h inner_w inner_h <<<"$(outer)"
  echo "  window $inner_w x $inner_h, with its frame $w x $h at $x,$y on $1 x $2"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$1" ] && [ $((y + h)) -le "$2" ] &&
    [ $((inner_w * 3)) -eq $((inner_h * 2)) ] && [ $((h)) -ge $(($2 * 9 / 10)) ]
}
[ -n "$shots" ] && mkdir -p "$shots"

screen 1366 768
settle=5 start --frames 100000
check "1366x768: the first window fits with its title bar, 2:3, nearly the screen's height" fits 1366 768
check "the window's class is the app's id" grep -q '"org.velmora.Bride"' <(xprop -id "$window" WM_CLASS)
icon=$(xprop -id "$window" -len 8 _NET_WM_ICON | grep -o "Icon ([0-9]* x [0-9]*)")
check "the window has its icon (${icon:-none})" test "$icon" = "Icon (256 x 256)"
shot first-1366x768
xdotool windowsize "$window" 1200 500
sleep 1
shot landscape-1200x500
xdotool windowsize "$window" 220 700
sleep 1
shot narrow-220x700
xdotool windowsize "$window" 200 200
sleep 1
shot small-200x200
xdotool key --window "$window" F11
check "F11: fullscreen covers the screen" eventually covers 1366 768
sleep 0.5
shot fullscreen-1366x768
stop
check "the window's state is remembered" grep -q '"fullscreen":true' "$XDG_CONFIG_HOME/velmora/window.json"
start --frames 100000
check "the next start is fullscreen again" eventually covers 1366 768
xdotool key --window "$window" alt+Return
check "Alt+Enter leaves fullscreen" eventually windowed 1366 768
stop
rm -f "$XDG_CONFIG_HOME/velmora/window.json"

LIBGL_ALWAYS_INDIRECT=1 timeout -k 5 60 "$velmora" --frames 30 >"$work/out" 2>"$work/err"
status=$?
check "a GL context GLX cannot make: the game still plays (status $status)" test "$status" -eq 0
check "... and no X error ended it" bash -c "! grep -q 'X Error' '$work/err'"
SDL_RENDER_DRIVER=software timeout -k 5 60 "$velmora" --frames 30 >"$work/out" 2>"$work/err"
status=$?
check "the software renderer asked for: the game plays (status $status)" test "$status" -eq 0
check "... on a renderer that draws every blend pair" bash -c "! grep -q 'not supported' '$work/err'"

rm -f "$XDG_CONFIG_HOME/velmora/window.json" # a first start on this screen
screen 2560 1440
settle=5 start --frames 100000
check "2560x1440: the first window fits with its title bar, 2:3" fits 2560 1440
shot first-2560x1440
stop
exit $failed
