#!/usr/bin/env bash
# The installed program. `cmake --install` into a temporary prefix, then:
# - the tree holds the desktop entry, icons, metainfo, guide and manual pages,
#   and each passes its validator;
# - started offscreen by an unprivileged user from the prefix made read-only,
#   with a fresh HOME, it keeps Zelvani.ini in ~/.config/zelvani-ui/ and writes
#   nothing under the prefix;
# - installed into a prefix it could write (root), still nothing under the
#   prefix, and F1 (under Xvfb) opens the installed guide;
# - a copy of the program in a writable folder of its own keeps Zelvani.ini
#   beside it, as a portable copy does.
# Usage: run_install_test.sh BUILD_DIR   (zelvani-input beside the program)
set -euo pipefail

build="$(cd "${1:?usage: run_install_test.sh BUILD_DIR}" && pwd)"
id=org.zelvani_ui.Zelvani
for tool in desktop-file-validate appstreamcli man groff; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh test provides it)"
    exit 77
  fi
done

work="$(mktemp -d)"
chmod 755 "$work"  # the unprivileged user must reach the prefix
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do [ -f "$log" ] && { echo "--- $log:" >&2; cat "$log" >&2; }; done
  exit 1
}

install_to() {  # $1: prefix
  cmake --install "$build" --prefix "$1" >"$work/install.log" 2>&1 || fail "cmake --install $1"
}

# --- the installed tree ------------------------------------------------------
prefix="$work/prefix"
install_to "$prefix"
expect=(bin/zelvani bin/zelvani-scan "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
        share/doc/zelvani-ui/zelvani.txt share/man/man1/zelvani.1.gz share/man/man1/zelvani-scan.1.gz
        share/doc/zelvani-ui/copyright share/doc/zelvani-ui/changelog.gz)
for size in 16 32 48 64 128 256; do expect+=("share/icons/hicolor/${size}x$size/apps/$id.png"); done
for f in "${expect[@]}"; do [ -f "$prefix/$f" ] || fail "not installed: $f"; done
for f in bin/zelvani bin/zelvani-scan; do [ -x "$prefix/$f" ] || fail "not executable: $f"; done
for size in 16 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
  # PNG signature, then IHDR: width, height (big-endian), bit depth 8, colour type 6 (RGBA)
  head="$(od -An -tx1 -N26 "$png" | tr -d ' \n')"
  want="$(printf '89504e470d0a1a0a0000000d49484452%08x%08x0806' "$size" "$size")"
  [ "$head" = "$want" ] || fail "$png is no ${size}x$size RGBA PNG ($head)"
done
echo "installed tree complete"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx 'Categories=Game;Emulator;' "$prefix/share/applications/$id.desktop" || fail "desktop entry categories"
grep -qx 'Exec=zelvani' "$prefix/share/applications/$id.desktop" || fail "desktop entry Exec"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "desktop entry Icon"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
for page in zelvani zelvani-scan; do
  f="$prefix/share/man/man1/$page.1.gz"
  warn="$( { MANWIDTH=80 man --warnings -l "$f" >/dev/null; } 2>&1)"
  [ -z "$warn" ] || fail "man $page: $warn"
  text="$(gzip -dc "$f")"
  warn="$(groff -ww -z -man <<<"$text" 2>&1)"
  [ -z "$warn" ] || fail "groff $page: $warn"
  for section in OPTIONS "EXIT STATUS" FILES; do
    grep -q "^\.SH \"\{0,1\}$section" <<<"$text" || fail "man $page has no $section section"
  done
done
echo "desktop entry, metainfo and manual pages validate"

# --- running the installed program ---------------------------------------------
# Starts the program offscreen in the background with HOME=$2, as user $1
# (empty: ourselves), from working folder $3.
start_app() {
  local as="$1" home="$2" cwd="$3" bin="$4"
  local runner=()
  [ -n "$as" ] && runner=(setpriv --reuid="$(id -u "$as")" --regid="$(id -g "$as")" --clear-groups)
  (cd "$cwd" && exec env -u XDG_CONFIG_HOME HOME="$home" QT_QPA_PLATFORM="${QPA:-offscreen}" \
     "${runner[@]}" "$bin") >"$work/zelvani-$(basename "$home").log" 2>&1 &
  app_pid=$!
  pids+=("$app_pid")
}
# Waits until file $1 holds the default ROM folder written at start-up, then
# ends the program (it would otherwise wait for the user).
await_settings() {
  local ini="$1"
  for _ in $(seq 1 300); do
    grep -q '^funnymupath=' "$ini" 2>/dev/null && break
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before writing $ini"
    sleep 0.1
  done
  grep -q '^funnymupath=' "$ini" 2>/dev/null || fail "no settings written to $ini"
}
stop_app() { kill -TERM "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; }
listing() { (cd "$1" && find . -printf '%p %s %T@\n' | sort); }

# 1. Read-only prefix, unprivileged user, fresh HOME.
user=""
if [ "$(id -u)" -eq 0 ]; then
  if setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups true 2>/dev/null; then
    user=nobody
  else
    echo "SKIP (read-only prefix part): cannot run as an unprivileged user here"
  fi
fi
if [ "$(id -u)" -ne 0 ] || [ -n "$user" ]; then
  home="$work/home-ro"
  mkdir -p "$home"
  [ -n "$user" ] && chown "$user" "$home"
  chmod -R a-w "$prefix"
  before="$(listing "$prefix")"
  # Started from a folder it may not write either, as from a desktop menu.
  start_app "${user:+$user}" "$home" "$prefix/share" "$prefix/bin/zelvani"
  await_settings "$home/.config/zelvani-ui/Zelvani.ini"
  stop_app
  [ "$(listing "$prefix")" = "$before" ] || fail "the program changed its read-only prefix"
  [ "$(stat -c %a "$home/.config/zelvani-ui")" = 700 ] || fail "settings folder not private"
  chmod -R u+w "$prefix"
  echo "read-only prefix: settings in ~/.config/zelvani-ui/Zelvani.ini, prefix untouched"
fi

# 2. A prefix the program's user may write (root installing to /usr is the
#    same): an installed copy still keeps its settings in the user's folder.
#    Under Xvfb, F1 then opens the installed guide through xdg-open.
home="$work/home-rw"
mkdir -p "$home/.config/zelvani-ui" "$work/shim"
printf '[Interface]\nfirstrun=0\n' >"$home/.config/zelvani-ui/Zelvani.ini"
cat >"$work/shim/xdg-open" <<SHIM
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened.txt"
SHIM
chmod +x "$work/shim/xdg-open"
before="$(listing "$prefix")"
xvfb_pid=""
if command -v Xvfb >/dev/null && [ -x "$build/zelvani-input" ]; then
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  pids+=("$xvfb_pid")
  for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  QPA=xcb PATH="$work/shim:$PATH" start_app "" "$home" "$work" "$prefix/bin/zelvani"
else
  echo "SKIP (F1 part): Xvfb or zelvani-input missing"
  start_app "" "$home" "$work" "$prefix/bin/zelvani"
fi
await_settings "$home/.config/zelvani-ui/Zelvani.ini"
if [ -n "$xvfb_pid" ]; then
  # The window takes the focus once shown; F1 until the guide is opened.
  for _ in $(seq 1 20); do
    [ -s "$work/opened.txt" ] && break
    # A click on the centred main window gives it the focus (no window manager).
    "$build/zelvani-input" click=512,384 F1 >/dev/null 2>&1 || true
    sleep 1
  done
  [ -s "$work/opened.txt" ] || fail "F1 opened nothing"
  opened="$(head -n 1 "$work/opened.txt")"
  want="file://$prefix/share/doc/zelvani-ui/zelvani.txt"
  [ "$opened" = "$want" ] || fail "F1 opened $opened, expected $want"
  echo "F1 opened the installed guide"
fi
stop_app
[ "$(listing "$prefix")" = "$before" ] || fail "the program wrote under its writable prefix"
echo "writable prefix: settings in the user's folder, prefix untouched"

# 3. A portable copy: the program alone in a folder it may write.
mkdir -p "$work/portable" "$work/home-portable"
cp "$prefix/bin/zelvani" "$work/portable/zelvani"
start_app "" "$work/home-portable" "$work" "$work/portable/zelvani"
await_settings "$work/portable/Zelvani.ini"
stop_app
[ ! -e "$work/home-portable/.config/zelvani-ui" ] || fail "the portable copy made a settings folder in HOME"
echo "portable copy: Zelvani.ini beside the program"
