#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Velmorin needs, and the
# packages named as arguments (scripts/valgrind.sh asks for valgrind).
# Idempotent and non-interactive; installs only what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  # The sanitizer build's compiler, its sanitizer run-time libraries and its linker (the default
  # linker is used where lld is missing).
  clang libclang-rt-dev lld
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-multimedia-dev qtkeychain-qt6-dev
  # Qt6Charts' CMake files need Qt6OpenGL's, which qt6-charts-dev does not pull in.
  libqt6opengl6-dev
  # Run time: the window-system plugins (offscreen for the tests, xcb for the desktop).
  qt6-qpa-plugins
  # Qt's own French texts: the standard dialogs and buttons.
  qt6-translations-l10n
  libgl-dev libzip-dev
  # The stand-in game web server of the tests (tools/webserveur) and its throw-away certificates.
  libcpp-httplib-dev openssl
  # The sound themes, made at build time (tools/songen).
  espeak-ng sox
  # The chat server the lobby chat's tests start on loopback.
  ngircd
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool time
  # The window tests under a real desktop: a window manager, and the X protocol library with
  # which they read its decisions back.
  openbox libxcb1-dev
  fonts-dejavu-core
  "$@"
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
