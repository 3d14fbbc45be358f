#!/usr/bin/env bash
# Checks that every package the build asks CMake for, and every package those ask for in turn,
# has its CMake config file on this machine, and names the Debian package that provides a
# missing one. Qt's -dev packages do not always depend on the -dev packages their CMake files
# need (Qt6Charts needs Qt6OpenGL, which libqt6opengl6-dev provides), so the closure is walked
# from the config files themselves rather than trusted to apt.
#
#   scripts/check-deps.sh            build time: the CMake packages and their dependencies
#   scripts/check-deps.sh --run BIN  run time: BIN's shared libraries and Qt's plugins
set -uo pipefail

MULTIARCH=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)
CMAKE_DIR=/usr/lib/$MULTIARCH/cmake
QT_PLUGINS=/usr/lib/$MULTIARCH/qt6/plugins

# CMake package -> Debian package that holds its config file.
declare -A DEBIAN=(
  [Qt6]=qt6-base-dev
  [Qt6Core]=qt6-base-dev [Qt6CoreTools]=qt6-base-dev-tools
  [Qt6Gui]=qt6-base-dev [Qt6GuiTools]=qt6-base-dev-tools
  [Qt6Widgets]=qt6-base-dev [Qt6WidgetsTools]=qt6-base-dev-tools
  [Qt6DBus]=qt6-base-dev [Qt6DBusTools]=qt6-base-dev-tools
  [Qt6Network]=qt6-base-dev [Qt6Test]=qt6-base-dev
  [Qt6OpenGL]=libqt6opengl6-dev [Qt6OpenGLWidgets]=libqt6opengl6-dev
  [Qt6Charts]=qt6-charts-dev
  [Qt6Multimedia]=qt6-multimedia-dev
  [Qt6Keychain]=qtkeychain-qt6-dev
  [GTest]=libgtest-dev
  [benchmark]=libbenchmark-dev
)

# What the build's find_package calls ask for (keep in step with the CMakeLists files).
ROOTS=(Qt6Core Qt6Gui Qt6Widgets Qt6Network Qt6Charts Qt6Multimedia Qt6Keychain GTest benchmark)

config_file() {
  local p=$1 d
  for d in "$CMAKE_DIR/$p" "$CMAKE_DIR/${p,,}" /usr/lib/cmake/"$p" /usr/share/cmake/"$p"; do
    for f in "$d/${p}Config.cmake" "$d/${p,,}-config.cmake"; do
      [ -f "$f" ] && { echo "$f"; return 0; }
    done
  done
  return 1
}

# The Qt packages a Qt config file's Dependencies.cmake asks for (target and tool dependencies).
qt_dependencies() {
  local deps=${1%Config.cmake}Dependencies.cmake
  [ -f "$deps" ] || return 0
  grep -hE '__qt_[A-Za-z]+_(target|tool)_deps "' "$deps" \
    | sed 's/.*_deps "//; s/".*//' | tr ';' '\n' | grep -oE '^Qt6[A-Za-z]+' || true
}

# pkg-config packages the build asks for -> Debian package that holds their .pc file.
declare -A PKGCONFIG=(
  [cpp-httplib]=libcpp-httplib-dev
  [libzip]=libzip-dev
  [xcb]=libxcb1-dev
)

missing=()
check_build() {
  local -A seen=()
  local queue=("${ROOTS[@]}") p f
  while [ ${#queue[@]} -gt 0 ]; do
    p=${queue[0]}; queue=("${queue[@]:1}")
    [ -n "${seen[$p]:-}" ] && continue
    seen[$p]=1
    if ! f=$(config_file "$p"); then
      missing+=("${DEBIAN[$p]:-?}:$p")
      continue
    fi
    while read -r dep; do
      [ -n "$dep" ] && queue+=("$dep")
    done < <(qt_dependencies "$f")
  done
  for p in "${!PKGCONFIG[@]}"; do
    pkg-config --exists "$p" 2>/dev/null || missing+=("${PKGCONFIG[$p]}:$p (pkg-config)")
  done
  # Run by the tests to make their throw-away certificate authority.
  command -v openssl >/dev/null || missing+=("openssl:openssl")
  # The sound themes are spoken and made by these at build time.
  command -v espeak-ng >/dev/null || missing+=("espeak-ng:espeak-ng")
  command -v sox >/dev/null || missing+=("sox:sox")
}

check_run() {
  local bin=$1 lib
  if [ ! -x "$bin" ]; then
    echo "check-deps: $bin n'existe pas." >&2
    exit 1
  fi
  while read -r lib; do
    missing+=("?:$lib")
  done < <(ldd "$bin" | awk '/not found/ {print $1}')
  # Plugins Qt loads at run time: the window system, pictures, TLS for the web server.
  local -A PLUGIN=(
    [platforms/libqxcb.so]=qt6-qpa-plugins
    [platforms/libqoffscreen.so]=qt6-qpa-plugins
    [imageformats/libqjpeg.so]=libqt6gui6
    [tls/libqopensslbackend.so]=libqt6network6
  )
  for f in "${!PLUGIN[@]}"; do
    if [ ! -f "$QT_PLUGINS/$f" ]; then
      missing+=("${PLUGIN[$f]}:$f")
      continue
    fi
    # A plugin whose own libraries are missing is skipped by Qt without a word.
    while read -r lib; do
      missing+=("?:$lib (pour $f)")
    done < <(ldd "$QT_PLUGINS/$f" | awk '/not found/ {print $1}')
  done
}

if [ "${1:-}" = "--run" ]; then
  check_run "${2:-build/bin/velmorin}"
else
  check_build
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Il manque des paquets pour construire ou lancer Velmorin :" >&2
  for m in "${missing[@]}"; do
    echo "  ${m#*:} : paquet Debian ${m%%:*}" >&2
  done
  echo "Installez-les (scripts/install-deps.sh le fait ; ajoutez-y tout paquet nommé ici qu'il oublie)." >&2
  exit 1
fi
exit 0
