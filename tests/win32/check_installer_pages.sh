#!/usr/bin/env bash
# The installer as a user sees it, under Wine on Xvfb with openbox: Next on
# the welcome page shows our licence (the text of LICENSE whole, and that it
# need not be accepted), whose button is Next, not "I Agree"; Next there goes
# on to the folder page. The installer is then ended; nothing is installed.
# Usage: check_installer_pages.sh SETUP_EXE PAGE_TEXT_EXE
set -euo pipefail

setup="$(realpath "${1:?usage: check_installer_pages.sh SETUP_EXE PAGE_TEXT_EXE}")"
page_text="$(realpath "${2:?usage: check_installer_pages.sh SETUP_EXE PAGE_TEXT_EXE}")"
root="$(realpath "$(dirname "$0")/../..")"

# shellcheck source=tests/e2e/xsession.sh
source "$root/tests/e2e/xsession.sh"
work="$(mktemp -d)"
app_pid=""
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" LC_ALL=C.UTF-8
cleanup() {
  stop_app
  wineserver -k >/dev/null 2>&1 || true
  stop_x_session
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/page.txt" ] && { echo "--- the page's controls:" >&2; cut -c1-160 "$work/page.txt" >&2; }
  exit 1
}

start_x_session
wineboot -i >/dev/null 2>&1 || true
(cd "$work" && exec wine "$setup") >"$work/setup.log" 2>&1 &
app_pid=$!

# NSIS writes the caption with a blank after it: the helper matches its start.
caption="Zelvani UI Setup"
# Waits until the installer's window shows a control whose text holds $1.
await_page() {
  local deadline=$((SECONDS + 90))
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$app_pid" 2>/dev/null || fail "the installer ended by itself"
    if wine "$page_text" "$caption" >"$work/page.txt" 2>/dev/null && grep -qF -- "$1" "$work/page.txt"; then
      tr -d '\r' <"$work/page.txt" >"$work/page.lf" && mv "$work/page.lf" "$work/page.txt"
      return 0
    fi
    sleep 0.2
  done
  fail "the installer never showed '$1'"
}
next() { wine "$page_text" "$caption" click 1 >/dev/null 2>&1 || fail "no Next button"; }

await_page "Welcome to"
next
await_page "GNU GENERAL PUBLIC LICENSE"
# The rich edit holds LICENSE as it stands, every line of it.
licence="$(grep -m1 -F 'GNU GENERAL PUBLIC LICENSE' "$work/page.txt" | cut -f2-)"
want="$(sed ':a;N;$!ba;s/\n/\\n/g' "$root/LICENSE")"
[ "${licence%\\n}" = "${want%\\n}" ] || fail "the licence page does not show LICENSE whole (${#licence} characters shown, ${#want} in LICENSE)"
grep -qF "You need not accept this licence to install or run Zelvani UI" "$work/page.txt" \
  || fail "the licence page does not say that the licence need not be accepted"
button="$(awk -F'\t' '$1 == "Button" && $2 ~ /Next|Agree/ { print $2 }' "$work/page.txt")"
[ "$button" = "&Next >" ] || fail "the licence page's button is '$button', not '&Next >'"
echo "the licence page shows LICENSE (${#licence} characters) with a Next button"
next
await_page "Destination Folder"
echo "Next on the licence page goes on to the folder page"
echo "PASS: the installer shows the licence page"
