#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run, test and package, when any is
# missing: as root directly, else through sudo (keeping the environment, so a proxy or a
# non-interactive front end reaches apt), else it says what to run. `scripts/deps.sh web` also
# installs what the browser build and its tests need (scripts/web-deps builds its libraries).
set -euo pipefail
packages=(
  cmake g++ pkg-config make python3
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libplist-dev libsqlite3-dev nlohmann-json3-dev libfontconfig-dev
  librsvg2-dev libcairo2-dev libmp3lame-dev libespeak-ng-dev espeak-ng-data
  fonts-dancingscript fonts-quicksand fonts-liberation2
  libegl1 libegl-mesa0 libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev xdg-utils xdg-user-dirs
  clang libclang-rt-14-dev clang-format-14
  xvfb openbox xdotool x11-utils
  dpkg-dev file lintian desktop-file-utils appstream
)
case "${1:-}" in
  "") ;;
  web)
    # emscripten (node comes with it); tcl and the host compiler make SQLite's amalgamation;
    # dpkg-dev, xz-utils and bzip2 unpack Debian's source packages; chromium runs the pages
    # headless; lame makes the MP3 that `scripts/web-deps --check` decodes.
    packages+=(emscripten tcl gcc dpkg-dev xz-utils bzip2 chromium lame)
    # npm installs the test's Playwright; a Node.js from elsewhere brings its own npm.
    command -v npm >/dev/null || packages+=(npm)
    ;;
  *) echo "usage: scripts/deps.sh [web]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  as_root=(sudo --preserve-env)
elif command -v sudo >/dev/null && [ -t 0 ]; then
  as_root=(sudo --preserve-env) # asks for the password
else
  if command -v sudo >/dev/null; then
    why="sudo needs a password and there is no terminal to ask for it on"
  else
    why="sudo is not installed"
  fi
  echo "scripts/deps.sh: installing the packages needs root, and $why." >&2
  echo "Run this as root (su -c '...'), then the command again:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
