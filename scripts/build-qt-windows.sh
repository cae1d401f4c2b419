#!/usr/bin/env bash
# Qt for Windows, cross-built once with MinGW-w64 from Debian's source of the
# same Qt the Linux build uses (whose tools serve as host tools), and kept in
# a cache folder outside the tree. Prints the installed prefix as the last
# line of its output; a second run finds it at once. An interrupted run
# resumes where it stopped: the prefix counts only once its stamp is written.
# Usage: build-qt-windows.sh            (all progress goes to stderr)
#        build-qt-windows.sh --describe 
# Cache: $ZELVANI_QT_WIN_CACHE, else ${XDG_CACHE_HOME:-~/.cache}/zelvani-ui
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
log() { echo "build-qt-windows: $*" >&2; }

# The host tools must be the same Qt version as the source.
bash "$repo/scripts/install-deps.sh" qt-windows >&2
host_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
upstream="${host_version%%+*}"

toolchain="$repo/cmake/mingw-w64-x86_64.cmake"
options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DZELVANI_WIN_SHARED_RUNTIME=ON
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_GENERATE_SBOM=OFF
  # Core, Gui, Widgets and Test; nothing else.
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no
  -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
  # Debian's tarball lacks the tablet sources; its cross patch asks for androiddeployqt.
  -DFEATURE_tabletevent=OFF -DFEATURE_androiddeployqt=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
  # Everything bundled, so no DLL beyond Qt's and the compiler's.
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_doubleconversion=OFF
)
key="$(printf '%s\n' "${options[@]}" | cat - "$toolchain" | sha256sum | cut -c1-12)"
cache="${ZELVANI_QT_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvani-ui}"
work="$cache/qt-$upstream-win64-$key"
prefix="$work/qt"
stamp="$work/complete"

# --describe: what the Windows packages' notices name (the Qt version, the
# Debian source package and the options), without building anything.
if [ "${1:-}" = --describe ]; then
  printf 'version %s\nsource qt6-base %s\n' "$upstream" "$host_version"
  printf 'option %s\n' "-DCMAKE_TOOLCHAIN_FILE=cmake/${toolchain##*/}" "${options[@]}"
  exit 0
fi

if [ -f "$stamp" ] && [ -f "$prefix/bin/Qt6Widgets.dll" ]; then
  echo "$prefix"
  exit 0
fi
log "Qt $upstream for Windows is not in the cache; building it in $work (about 30 minutes on two cores)"
mkdir -p "$work"
start=$SECONDS

# The source, from a private deb-src list; the system's apt sources stay untouched.
if [ ! -f "$work/src.stamp" ]; then
  rm -rf "$work/apt" "$work/src" "$work/fetch"
  mkdir -p "$work/apt/lists/partial" "$work/apt/sources" "$work/fetch"
  cat >"$work/apt/sources/debian-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/apt/sources"
            -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
  apt-get "${apt_opts[@]}" update -qq >&2
  (cd "$work/fetch" && apt-get "${apt_opts[@]}" source -qq "qt6-base=$host_version" >&2)
  mv "$(find "$work/fetch" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)" "$work/src"
  rm -rf "$work/fetch" "$work/apt"
  touch "$work/src.stamp"
fi

# Configure once; Ninja resumes an interrupted build.
if [ ! -f "$work/build/build.ninja" ]; then
  rm -rf "$work/build"
  nice cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$work/configure.log" 2>&1 \
    || { tail -n 60 "$work/configure.log" >&2; exit 1; }
fi
nice cmake --build "$work/build" -j"$(nproc)" >"$work/build.log" 2>&1 \
  || { tail -n 60 "$work/build.log" >&2; exit 1; }
rm -rf "$prefix"
cmake --install "$work/build" >"$work/install.log" 2>&1 || { tail -n 30 "$work/install.log" >&2; exit 1; }
[ -f "$prefix/bin/Qt6Widgets.dll" ] || { log "the install has no Qt6Widgets.dll"; exit 1; }
touch "$stamp"
log "built in $(( (SECONDS - start) / 60 )) min"
# The build tree is no longer needed once the prefix is complete.
rm -rf "$work/build" "$work/src" "$work/src.stamp"
echo "$prefix"
