#!/usr/bin/env bash
# The two Windows packages from one staged folder, in build-win/package/:
#   zelvani-ui-<version>-win64.zip   the portable copy, under zelvani-ui-<version>/
#   zelvani-ui-<version>-setup.exe   the installer (packaging/windows/zelvani.nsi)
# The version is the one in CMakeLists.txt's project() line (scripts/version.sh).
# Usage: package-windows.sh                            stages into build-win/stage
#        ZELVANI_WIN_STAGE=<folder> package-windows.sh  packages that folder as it is
set -euo pipefail
cd "$(dirname "$0")/.."

version="$(bash scripts/version.sh)"

bash scripts/install-deps.sh package-windows
if [ -n "${ZELVANI_WIN_STAGE:-}" ]; then
  stage_dir="$ZELVANI_WIN_STAGE"
else
  # Builds Qt for Windows first when its cache is missing.
  stage_dir=build-win/stage
  bash scripts/stage-windows.sh "$stage_dir" >/dev/null
fi
stage_dir="$(realpath "$stage_dir")"

out=build-win/package
name="zelvani-ui-$version"
mkdir -p "$out"
rm -f "$out/$name-win64.zip" "$out/$name-setup.exe"
# Zip entries are dated by the last commit, so the same stage gives the same zip.
SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 315532800)}" \
  python3 packaging/windows/stage_tool.py zip "$stage_dir" "$name" "$out/$name-win64.zip"
nice makensis -V2 -INPUTCHARSET UTF8 -DSTAGE="$stage_dir" -DVERSION="$version" \
  -DOUTFILE="$(realpath "$out")/$name-setup.exe" packaging/windows/zelvani.nsi
ls -l "$out/$name-win64.zip" "$out/$name-setup.exe"
