#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, only those missing.
# Usage: install-deps.sh [build|test|bench|qt-windows|package-windows]
set -euo pipefail

what="${1:-build}"
pkgs=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev libxkbcommon-dev
      fonts-liberation xvfb xauth x11-utils libx11-dev libxtst-dev)
case "$what" in
  # The Windows side: MinGW-w64 (posix threads), GoogleTest's sources for it, Wine;
  # Debian's MAME (no BIOS comes with it) for the tests that run it; lintian for
  # the Debian package.
  test)  pkgs+=(libgtest-dev libgmock-dev zlib1g-dev e2fsprogs clang libclang-rt-14-dev python3 lintian
               desktop-file-utils appstream man-db groff dpkg-dev openbox
               g++-mingw-w64-x86-64-posix googletest wine wine64 fonts-wine strace nsis
               mame xdotool) ;;
  bench) pkgs+=(libgtest-dev libgmock-dev zlib1g-dev libbenchmark-dev hyperfine rhash time x11-utils libx11-dev libxtst-dev python3 mame xdotool) ;;
  # Qt for Windows from Debian's source (scripts/build-qt-windows.sh).
  qt-windows) pkgs+=(dpkg-dev perl xz-utils g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix) ;;
  # The Windows zip and installer (scripts/package-windows.sh).
  package-windows) pkgs+=(nsis python3 wine wine64) ;;
  build) ;;
  *) echo "usage: $0 [build|test|bench|qt-windows|package-windows]" >&2; exit 2 ;;
esac

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
