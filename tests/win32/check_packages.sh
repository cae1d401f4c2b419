#!/usr/bin/env bash
# The Windows packages that scripts/package-windows.sh writes, checked in a
# fresh Wine prefix: the installer run silently puts the program, its DLLs and
# uninstall.exe in Program Files, an all-users Start-menu shortcut and the
# Add/Remove Programs entry; the silent uninstaller takes all of that away and
# nothing else, the user's settings in %APPDATA% least of all; the zip holds
# the same files under one top folder and no uninstall.exe. Installed over an
# older version (built here from the zip's files plus some it no longer
# ships), the installer leaves none of the older files behind and keeps a file
# of the user's. While the installed program runs, a silent install and a
# silent uninstall both fail and change nothing; once it has ended both work.
# A folder chosen with /D= is where the next install goes without it. Both
# carry the licence and the notices of what they ship (every DLL named, Qt's
# version as its DLL gives it, the licence texts whole) and the Windows copy
# of the guide, all in CRLF lines; the installer shows the licence.
# With ZELVANI_CHECK_PROGRAM set, that command runs between install and
# uninstall with the install folder and the unpacked zip folder (Linux paths)
# as arguments (the command split at blanks), in the same prefix (WINEPREFIX
# and the rest exported).
# Usage: check_packages.sh PACKAGE_DIR   (build-win/package)
set -euo pipefail
package_dir="${1:?usage: check_packages.sh PACKAGE_DIR}"

shopt -s nullglob
setups=("$package_dir"/zelvani-ui-*-setup.exe)
shopt -u nullglob
if [ "${#setups[@]}" -ne 1 ]; then
  echo "FAIL: want one zelvani-ui-*-setup.exe in $package_dir, found ${#setups[@]}"
  exit 1
fi
setup="$(realpath "${setups[0]}")"
version="${setup##*/zelvani-ui-}"
version="${version%-setup.exe}"
zip="$(realpath "$package_dir")/zelvani-ui-$version-win64.zip"
if [ ! -f "$zip" ]; then echo "FAIL: no $zip beside the installer"; exit 1; fi

# Quiet, no display, no Mono or Gecko installers; no menu entries on this
# machine for the shortcut the installer makes.
WINEPREFIX="$(mktemp -d)"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" \
  DISPLAY="" LC_ALL=C.UTF-8
work="$(mktemp -d)"
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX" "$work"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
trap 'echo "FAIL: check_packages.sh stopped at line $LINENO"' ERR
started=$(date +%s.%N)
elapsed() { awk -v s="$started" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f s", e - s }'; }

echo "Preparing a Wine prefix in $WINEPREFIX"
wineboot -i >/dev/null 2>&1 || true
echo "prefix ready after $(elapsed)"

drive_c="$(realpath "$WINEPREFIX/drive_c")"
program="$drive_c/Program Files/Zelvani UI"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zelvani UI.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZelvaniUI'
# What the prefix holds outside Wine's own folders; uninstalling must bring it back.
snapshot() {
  (cd "$drive_c" && find . \( -path ./windows -o -path './users/*/AppData/Local/Temp' \
    -o -path './users/*/Temp' \) -prune -o -print | LC_ALL=C sort)
}
snapshot > "$work/before"

echo "Unpacking $(basename "$zip")"
mkdir "$work/zip"
python3 -m zipfile -e "$zip" "$work/zip" || fail "the zip does not unpack"
top="$(ls -A "$work/zip")"
unpacked="$work/zip/zelvani-ui-$version"
if [ "$top" != "zelvani-ui-$version" ]; then
  fail "the zip's top level is '$(echo "$top" | tr '\n' ' ')', not the one folder zelvani-ui-$version"
fi
for f in zelvani.exe platforms/qwindows.dll; do
  [ -f "$unpacked/$f" ] || fail "the zip has no zelvani-ui-$version/$f"
done
if [ -n "$(find "$work/zip" -iname uninstall.exe)" ]; then
  fail "the zip holds an uninstall.exe: a portable copy would take itself for installed"
fi

# The licence, the notices and the texts they name; the Windows guide.
root="$(realpath "$(dirname "$0")/../..")"
texts=(LICENSE THIRD-PARTY-NOTICES.txt licenses/LGPL-3.0.txt licenses/GCC-exception-3.1.txt
       licenses/qt-third-party.txt licenses/gcc-mingw-w64.copyright.txt licenses/mingw-w64.copyright.txt
       zelvani.txt)
lf_text() { sed '1s/^\xef\xbb\xbf//' "$1" | tr -d '\r'; }
for f in "${texts[@]}"; do
  if [ ! -f "$unpacked/$f" ]; then fail "the zip has no zelvani-ui-$version/$f"; continue; fi
  # Every line ends in CRLF: no LF without its CR.
  if [ "$(grep -c $'\r$' "$unpacked/$f")" -ne "$(wc -l < "$unpacked/$f")" ]; then
    fail "$f has lines without CRLF ends"
  fi
done
same_text() {  # $1 in the zip, $2 the text it must hold
  [ -f "$unpacked/$1" ] && ! cmp -s <(lf_text "$unpacked/$1") "$2" && fail "$1 is not the text of $2"
  return 0
}
same_text LICENSE "$root/LICENSE"
same_text LICENSE /usr/share/common-licenses/GPL-3
same_text licenses/LGPL-3.0.txt /usr/share/common-licenses/LGPL-3
same_text licenses/GCC-exception-3.1.txt "$root/packaging/windows/licenses/GCC-exception-3.1.txt"
notices="$(lf_text "$unpacked/THIRD-PARTY-NOTICES.txt" 2>/dev/null || true)"
while read -r dll; do
  grep -qF "${dll##*/}" <<<"$notices" || fail "THIRD-PARTY-NOTICES.txt does not name ${dll#./}"
done < <(cd "$unpacked" && find . -iname '*.dll')
qt_version="$(strings -el "$unpacked/Qt6Core.dll" | grep -A1 -x FileVersion | sed -n 2p)"
qt_version="${qt_version%.0}"
grep -qx "1\. Qt $qt_version" <<<"$notices" || fail "THIRD-PARTY-NOTICES.txt does not name Qt $qt_version, the version of Qt6Core.dll"
for want in 'apt-get source qt6-base=' 'GNU Lesser General Public License, version 3' \
            'GCC Runtime Library Exception, version 3.1' 'apt-get source mingw-w64=' \
            'Portions of this software are copyright'; do
  grep -qF "$want" <<<"$notices" || fail "THIRD-PARTY-NOTICES.txt lacks '$want'"
done
guide="$(lf_text "$unpacked/zelvani.txt" 2>/dev/null || true)"
grep -qF '%APPDATA%\Zelvani UI\Zelvani.ini' <<<"$guide" || fail "the guide does not name %APPDATA%\Zelvani UI\Zelvani.ini"
grep -qF -e '$XDG_CONFIG_HOME' -e '/usr/' <<<"$guide" && fail "the Windows guide speaks of Linux places"
echo "licence, notices (Qt $qt_version) and the Windows guide in the zip"

# An older version: a few of the same files, and a DLL and a plugin folder
# that this version no longer ships.
older_stage="$work/older-stage" older_setup="$work/zelvani-ui-older-setup.exe"
mkdir -p "$older_stage/platforms" "$older_stage/imageformats"
cp "$unpacked/zelvani.exe" "$unpacked/LICENSE" "$unpacked/THIRD-PARTY-NOTICES.txt" "$older_stage/"
cp "$unpacked/platforms/qwindows.dll" "$older_stage/platforms/"
echo 'retired' > "$older_stage/Qt6Retired.dll"
echo 'retired' > "$older_stage/imageformats/qretired.dll"
nsi="$(realpath "$(dirname "$0")/../../packaging/windows/zelvani.nsi")"
makensis -V1 -INPUTCHARSET UTF8 -DSTAGE="$older_stage" -DVERSION=0.9 -DOUTFILE="$older_setup" "$nsi" \
  || fail "the older version's installer was not built"
echo "Installing an older version silently, and a file of the user's beside it"
status=0; wine "$older_setup" /S || status=$?
[ "$status" -eq 0 ] || fail "the older version's installer exited with status $status"
[ -f "$program/imageformats/qretired.dll" ] || fail "the older version did not install its plugin folder"
user_file="$program/my notes.txt"
printf 'mine\r\n' > "$user_file"

echo "Installing silently over it: $(basename "$setup") /S"
status=0; wine "$setup" /S || status=$?
[ "$status" -eq 0 ] || fail "the installer exited with status $status"
echo "installed after $(elapsed)"
for f in Qt6Retired.dll imageformats; do
  [ -e "$program/$f" ] && fail "the upgrade left the older version's $f, which this version does not ship"
done
if [ "$(cat "$user_file" 2>/dev/null)" != $'mine\r' ]; then
  fail "the upgrade removed or changed 'my notes.txt', which no installer put there"
fi
for f in zelvani.exe zelvani-scan.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
         libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll uninstall.exe "${texts[@]}"; do
  [ -f "$program/$f" ] || fail "not installed: C:\\Program Files\\Zelvani UI\\${f//\//\\}"
done
# Both programs carry the application manifest that lets them use names
# longer than MAX_PATH where Windows allows it.
long_paths='<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>'
for f in zelvani.exe zelvani-scan.exe; do
  if ! x86_64-w64-mingw32-windres -J coff -i "$program/$f" -O res -o "$work/$f.res" 2>/dev/null \
     || ! grep -aqF "$long_paths" "$work/$f.res"; then
    fail "$f carries no application manifest with longPathAware"
  fi
done

# The installer and the zip carry one stage: the same files, byte for byte.
if ! diff -r -x uninstall.exe -x "${user_file##*/}" "$program" "$unpacked" > "$work/diff"; then
  fail "the installed folder and the zip's folder differ:"; head -n 20 "$work/diff"
fi
if [ ! -f "$shortcut" ]; then
  fail "no all-users Start-menu shortcut 'Zelvani UI'"
else
  # The target is the link's ANSI base path, the working folder a UTF-16 string.
  strings -a "$shortcut" | grep -xF 'C:\Program Files\Zelvani UI\zelvani.exe' >/dev/null \
    || fail "the Start-menu shortcut does not lead to C:\\Program Files\\Zelvani UI\\zelvani.exe"
  strings -a -el "$shortcut" | grep -xF 'C:\Program Files\Zelvani UI' >/dev/null \
    || fail "the Start-menu shortcut does not start in C:\\Program Files\\Zelvani UI"
fi

# Each value as 'name type data', one a line.
if wine reg query "$key" /reg:64 > "$work/reg" 2>/dev/null; then
  tr -d '\r' < "$work/reg" | sed -n 's/^ \{4\}\([^ ].*\)$/\1/p' | sed 's/ \{4\}/\t/g' > "$work/values"
  want() {
    local got
    got="$(awk -F'\t' -v n="$1" '$1 == n { print $2 "\t" $3 }' "$work/values")"
    [ "$got" = "$2" ] || fail "uninstall entry $1: '$got', want '$2'"
  }
  tab=$'\t' dir='C:\Program Files\Zelvani UI'
  want DisplayName "REG_SZ${tab}Zelvani UI"
  want DisplayVersion "REG_SZ${tab}$version"
  want Publisher "REG_SZ${tab}the Zelvani UI developers"
  want DisplayIcon "REG_SZ${tab}$dir\\zelvani.exe,0"
  want InstallLocation "REG_SZ${tab}$dir"
  want UninstallString "REG_SZ${tab}\"$dir\\uninstall.exe\""
  want QuietUninstallString "REG_SZ${tab}\"$dir\\uninstall.exe\" /S"
  want NoModify "REG_DWORD${tab}0x1"
  want NoRepair "REG_DWORD${tab}0x1"
  size_kib=$(du -sk --apparent-size "$program" | cut -f1)
  estimated=$(awk -F'\t' '$1 == "EstimatedSize" { print $3 }' "$work/values")
  if ! [[ "$estimated" =~ ^0x[0-9a-f]+$ ]] || (( estimated < size_kib / 2 || estimated > size_kib * 2 )); then
    fail "uninstall entry EstimatedSize: '$estimated', want about $size_kib KiB"
  fi
else
  fail "no uninstall entry $key"
fi

# Every file in the install folder by its checksum (the user's among them),
# the uninstall entry and the shortcut (whose bytes hold the time it was made).
installed_state() {
  (cd "$program" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum) || true
  wine reg query "$key" /reg:64 2>&1 | tr -d '\r' || true
  if [ -f "$shortcut" ]; then echo "shortcut"; strings -a "$shortcut" | grep -iF 'zelvani.exe' || true; fi
}
installed_state > "$work/installed"
echo "Starting the installed zelvani.exe; installer and uninstaller, silent, meanwhile"
appdata="$(realpath -m "$(winepath -u "$(wine cmd /c echo '%APPDATA%' | tr -d '\r')")")"
settings="${appdata%/}/Zelvani UI/Zelvani.ini"
# The settings it writes at start-up, after it has made itself known as running.
(cd "$program" && exec wine ./zelvani.exe) >/dev/null 2>&1 &
running=$!
for ((i = 0; i < 600; i++)); do
  [ -f "$settings" ] && break
  kill -0 "$running" 2>/dev/null || break
  sleep 0.1
done
if [ ! -f "$settings" ]; then
  fail "zelvani.exe did not start (no settings written in 60 s)"
else
  status=0; wine "$setup" /S || status=$?
  [ "$status" -ne 0 ] || fail "the installer exited with status 0 while the program ran"
  status=0; wine "$program/uninstall.exe" /S || status=$?
  [ "$status" -ne 0 ] || fail "the uninstaller exited with status 0 while the program ran"
fi
kill "$running" 2>/dev/null || true
wait "$running" 2>/dev/null || true
# Nothing either may have started is still at work.
timeout 120 wineserver -w || fail "Wine still had programs running 120 s after zelvani.exe ended"
installed_state > "$work/state"
if ! diff "$work/installed" "$work/state" > "$work/diff"; then
  fail "an install or uninstall while the program ran changed the installed copy (< before, > after):"
  head -n 20 "$work/diff"
fi
echo "The program ended: installing silently again"
status=0; wine "$setup" /S || status=$?
[ "$status" -eq 0 ] || fail "the installer exited with status $status once the program had ended"
installed_state > "$work/state"
if ! diff "$work/installed" "$work/state" > "$work/diff"; then
  fail "installing the same version again changed the installed copy (< before, > after):"
  head -n 20 "$work/diff"
fi
rm -f "$user_file"

if [ -n "${ZELVANI_CHECK_PROGRAM:-}" ]; then
  echo "Running the program check: $ZELVANI_CHECK_PROGRAM"
  read -ra check_program <<< "$ZELVANI_CHECK_PROGRAM"
  if ! "${check_program[@]}" "$program" "$unpacked"; then fail "the program check failed"; fi
fi

# The user's settings, which the uninstaller must leave as they are.
mkdir -p "$(dirname "$settings")"
printf '[General]\r\nRomFolder=C:\\ROMs\\\xe9t\xe9\r\n' > "$settings"
cp "$settings" "$work/settings"

# uninstall.exe /S copies itself to %TEMP% and returns at once, so that the
# copy can delete the original and its folder. Run with _?= instead it would
# leave both behind, and the removal users get would go unchecked; so the
# folder's going is waited for.
uninstall() {  # $1: the install folder (Linux path)
  local status=0 i
  wine "$1/uninstall.exe" /S || status=$?
  [ "$status" -eq 0 ] || fail "the uninstaller exited with status $status"
  for ((i = 0; i < 600; i++)); do
    [ -e "$1" ] || break
    sleep 0.1
  done
  if [ -e "$1" ]; then fail "the program folder is still there after 60 s: $(ls -A "$1" | tr '\n' ' ')"; fi
}
echo "Uninstalling silently: uninstall.exe /S"
uninstall "$program"
echo "uninstalled after $(elapsed)"
[ -e "$shortcut" ] && fail "the Start-menu shortcut is still there"
wine reg query "$key" /reg:64 >/dev/null 2>&1 && fail "the uninstall entry $key is still there"
if [ ! -f "$settings" ]; then
  fail "the uninstaller removed the user's settings %APPDATA%\\Zelvani UI\\Zelvani.ini"
elif ! cmp -s "$settings" "$work/settings"; then
  fail "the uninstaller changed the user's settings %APPDATA%\\Zelvani UI\\Zelvani.ini"
fi

# The installer reads /D= only unquoted, and Wine would quote one argument
# holding a blank: hence the folder in two.
echo "Installing silently into C:\\Other Place, then again without /D="
other="$drive_c/Other Place"
status=0; wine "$setup" /S '/D=C:\Other' 'Place' || status=$?
[ "$status" -eq 0 ] || fail "the installer with /D=C:\\Other Place exited with status $status"
[ -f "$other/zelvani.exe" ] || fail "/D=C:\\Other Place: no zelvani.exe there"
status=0; wine "$setup" /S || status=$?
[ "$status" -eq 0 ] || fail "the second installer run exited with status $status"
[ -e "$program" ] && fail "without /D= the second install went to Program Files, not to C:\\Other Place"
location="$(wine reg query "$key" /v InstallLocation /reg:64 2>/dev/null | tr -d '\r' | sed -n 's/^ *InstallLocation *REG_SZ *//p')"
[ "$location" = 'C:\Other Place' ] || fail "after the second install the uninstall entry's InstallLocation is '$location'"
[ -f "$other/zelvani.exe" ] && [ -f "$other/uninstall.exe" ] || fail "the second install left no program in C:\\Other Place"
uninstall "$other"

rel_settings="./${settings#"$drive_c"/}"
snapshot | grep -vxF -e "$rel_settings" -e "${rel_settings%/*}" > "$work/after"
if ! diff "$work/before" "$work/after" > "$work/diff"; then
  fail "install and uninstall changed the prefix (< before, > after):"; head -n 20 "$work/diff"
fi

if [ "$failures" -eq 0 ]; then
  echo "PASS: Windows packages $version (installer, uninstaller, zip) in $(elapsed)"
else
  echo "FAIL: Windows packages $version: $failures problem(s), in $(elapsed)"
  exit 1
fi
