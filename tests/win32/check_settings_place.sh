#!/usr/bin/env bash
# Where the Windows program keeps Zelvani.ini, tried for real under Wine
# (check_packages.sh runs this between install and uninstall, in its prefix):
# the installed copy in %APPDATA%\Zelvani UI\ and nothing in its own folder,
# even though root's Wine may write there; the portable copy unpacked from
# the zip beside itself, and nothing in %APPDATA%; the same copy in a folder
# it cannot write (immutable on the Unix side, as root's Wine writes anywhere
# else) in %APPDATA%\Zelvani UI\.
# Usage: check_settings_place.sh INSTALL_DIR UNPACKED_ZIP_DIR   (Linux paths)
set -euo pipefail
installed="${1:?usage: check_settings_place.sh INSTALL_DIR UNPACKED_ZIP_DIR}"
portable="${2:?usage: check_settings_place.sh INSTALL_DIR UNPACKED_ZIP_DIR}"
fail() { echo "FAIL: $*" >&2; exit 1; }

appdata="$(realpath -m "$(winepath -u "$(wine cmd /c echo '%APPDATA%' | tr -d '\r')")")"
user_ini="$appdata/Zelvani UI/Zelvani.ini"
rm -rf "$appdata/Zelvani UI"

# Starts the program (its windows platform; Wine needs no display for it) until its settings file
# appears, start-up having written the folder keys into it; then ends it.
run_until() {  # $1: program folder; $2: the file it must write
  local pid
  (cd "$1" && exec wine ./zelvani.exe) >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 300); do
    [ -f "$2" ] && grep -qi '^rompath=' "$2" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  wineserver -k >/dev/null 2>&1 || true
  wait "$pid" 2>/dev/null || true
  [ -f "$2" ] && grep -qi '^rompath=' "$2" || fail "zelvani.exe in $1 wrote no settings to $2"
}

run_until "$installed" "$user_ini"
[ -e "$installed/Zelvani.ini" ] && fail "the installed copy wrote Zelvani.ini into its program folder"
echo "installed copy: settings in %APPDATA%\\Zelvani UI\\Zelvani.ini, nothing in its folder"

rm -rf "$appdata/Zelvani UI"
run_until "$portable" "$portable/Zelvani.ini"
[ -e "$user_ini" ] && fail "the portable copy wrote into %APPDATA%"
rm -f "$portable/Zelvani.ini"
echo "portable copy: settings beside zelvani.exe"

rm -rf "$appdata/Zelvani UI"
if chattr +i "$portable" 2>/dev/null; then
  status=0
  (run_until "$portable" "$user_ini") || status=$?
  chattr -i "$portable"
  [ "$status" -eq 0 ] || exit 1
  rm -rf "$appdata/Zelvani UI"
  echo "portable copy in a folder it cannot write: settings in %APPDATA%\\Zelvani UI\\Zelvani.ini"
else
  echo "SKIP: a portable copy in a folder it cannot write: no immutable attribute here (chattr, CAP_LINUX_IMMUTABLE)"
fi
