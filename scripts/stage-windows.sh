#!/usr/bin/env bash
# Builds the Windows program (MinGW-w64 against Qt for Windows, built first
# when its cache is missing) in build-win/ and stages it in STAGE_DIR:
# zelvani.exe and zelvani-scan.exe with everything they need beside them
# (Qt's DLLs, the compiler's runtime DLLs, the windows platform plugin and the
# Windows style), the user guide, the licence and the notices of what else
# is shipped (packaging/windows/notices.py). Nothing else is needed on the
# target.
# Usage: stage-windows.sh STAGE_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
stage="${1:?usage: stage-windows.sh STAGE_DIR}"

bash scripts/configure-windows.sh >/dev/null
qt="$(cat build-win/qt-prefix)"
cmake --build build-win -j"$(nproc)" --target zelvani zelvani-scan

rm -rf "$stage"
mkdir -p "$stage/platforms" "$stage/styles"
cp build-win/zelvani.exe build-win/zelvani-scan.exe build-win/generated/zelvani.txt "$stage/"
cp "$qt"/bin/Qt6Core.dll "$qt"/bin/Qt6Gui.dll "$qt"/bin/Qt6Widgets.dll "$stage/"
cp "$qt"/plugins/platforms/qwindows.dll "$stage/platforms/"
cp "$qt"/plugins/styles/qwindowsvistastyle.dll "$stage/styles/"
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  cp "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")" "$stage/"
done
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/platforms/*.dll "$stage"/styles/*.dll
# LICENSE, THIRD-PARTY-NOTICES.txt and licenses\: the Qt the DLLs come from
# as its build script describes it, the runtime DLLs' Debian packages.
bash scripts/build-qt-windows.sh --describe >build-win/qt-description.txt
web_url="$(sed -n 's/^ZELVANI_WEB_URL:STRING=//p' build-win/CMakeCache.txt)"
python3 packaging/windows/notices.py "$stage" build-win/qt-description.txt "$(bash scripts/version.sh)" "$web_url"

# Every DLL any of them imports is either staged or part of Windows.
missing="$(for f in "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll; do
  x86_64-w64-mingw32-objdump -p "$f" | sed -n 's/^\s*DLL Name: //p'
done | sort -u | while read -r dll; do
  [ -e "$stage/$dll" ] && continue
  case "${dll,,}" in
    kernel32.dll|user32.dll|gdi32.dll|shell32.dll|ole32.dll|oleaut32.dll|advapi32.dll|comdlg32.dll|\
    imm32.dll|winmm.dll|ws2_32.dll|uxtheme.dll|dwmapi.dll|version.dll|netapi32.dll|userenv.dll|\
    mpr.dll|uuid.dll|shlwapi.dll|setupapi.dll|wtsapi32.dll|d3d9.dll|d3d11.dll|dxgi.dll|dwrite.dll|\
    msvcrt.dll|authz.dll|rpcrt4.dll|comctl32.dll|shcore.dll|api-ms-win-*) ;;
    *) echo "$dll" ;;
  esac
done)"
if [ -n "$missing" ]; then
  echo "stage-windows: DLLs neither staged nor part of Windows: $missing" >&2
  exit 1
fi
echo "$stage"
