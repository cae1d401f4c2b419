#!/usr/bin/env bash
# The program's version, x.y, from CMakeLists.txt's project() line, the one
# place it is written; with --window-title, the main window's caption.
# Usage: version.sh [--window-title]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
version="$(sed -n 's/^project(Zelvani VERSION \([0-9][0-9.]*\)[ )].*/\1/p' "$root/CMakeLists.txt")"
if ! [[ "$version" =~ ^[0-9]+\.[0-9]+$ ]]; then
  echo "version.sh: no x.y version in CMakeLists.txt's project() line (found '$version')" >&2
  exit 1
fi
case "${1:-}" in
  "") echo "$version" ;;
  --window-title) echo "Zelvani User Interface v$version" ;;
  *) echo "usage: version.sh [--window-title]" >&2; exit 2 ;;
esac
