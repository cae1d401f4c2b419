#!/usr/bin/env bash
# The Debian package: its fields and contents, lintian (no error, no warning);
# then, as root on a machine
# where it is not installed yet, `apt-get install ./zelvani-ui_*.deb`, a short
# offscreen start of `zelvani` from an unrelated folder, and a purge that
# leaves the machine as it was. ZELVANI_SKIP_APT_CHECK=1 skips that part.
# Usage: check_deb.sh PATH/TO/zelvani-ui_VERSION_ARCH.deb
set -euo pipefail

deb="$(realpath "${1:?usage: check_deb.sh PACKAGE.deb}")"
id=org.zelvani_ui.Zelvani
fail() { echo "FAIL: $*" >&2; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zelvani-ui ] || fail "package name $(field Package)"
depends="$(field Depends)"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
# The fixed layout is drawn for Arial's metrics: Liberation Sans is required.
grep -q "\bfonts-liberation\b" <<<"$depends" || fail "Depends lacks fonts-liberation: $depends"
for pkg in mame wine xdg-utils; do
  grep -q "\b$pkg\b" <<<"$depends" && fail "$pkg must be recommended, not required: $depends"
  grep -q "\b$pkg\b" <<<"$(field Recommends)" || fail "Recommends lacks $pkg"
done
[ "$(field Section)" = otherosfs ] || fail "section $(field Section), want otherosfs (emulators)"
echo "package fields: Depends: $depends; Recommends: $(field Recommends)"

contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
want=(./usr/bin/zelvani ./usr/bin/zelvani-scan "./usr/share/applications/$id.desktop"
      "./usr/share/metainfo/$id.metainfo.xml" ./usr/share/doc/zelvani-ui/zelvani.txt
      ./usr/share/man/man1/zelvani.1.gz ./usr/share/man/man1/zelvani-scan.1.gz
      ./usr/share/doc/zelvani-ui/copyright ./usr/share/doc/zelvani-ui/changelog.gz)
for size in 16 32 48 64 128 256; do want+=("./usr/share/icons/hicolor/${size}x$size/apps/$id.png"); done
for f in "${want[@]}"; do grep -qx -- "$f" <<<"$contents" || fail "package lacks $f"; done
# Only what a user runs: no test helpers, nothing outside /usr.
grep -q -e zelvani-shot -e zelvani-input -e _tests <<<"$contents" && fail "package holds build helpers"
grep -v -e '^\./$' -e '^\./usr/' <<<"$contents" && fail "package installs outside /usr"
echo "package contents complete"

member() { dpkg-deb --fsys-tarfile "$deb" | tar -xO "$1"; }
# The changelog's newest entry is this version.
top="$(member ./usr/share/doc/zelvani-ui/changelog.gz | gzip -dc | sed -n 1p)"
[[ "$top" == "zelvani-ui ($(field Version)) "* ]] || fail "the changelog's newest entry is '$top', not version $(field Version)"
# The guide of the Linux build speaks of Linux places, in Linux line ends.
guide="$(member ./usr/share/doc/zelvani-ui/zelvani.txt)"
grep -qF '$XDG_CONFIG_HOME/zelvani-ui/Zelvani.ini' <<<"$guide" || fail "the guide does not name \$XDG_CONFIG_HOME/zelvani-ui/Zelvani.ini"
grep -qF '%APPDATA%' <<<"$guide" && fail "the Linux guide speaks of %APPDATA%"
[[ "$guide" == *$'\r'* ]] && fail "the Linux guide has CR line ends"
echo "changelog at $(field Version); the guide names Linux places"

# Debian's own rules for a package: no error, no warning.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps.sh test installs it)"
status=0
lintian_out="$(lintian --fail-on error,warning "$deb" 2>&1)" || status=$?
grep -v 'running with root privileges' <<<"$lintian_out" || true
[ "$status" -eq 0 ] || fail "lintian finds errors or warnings (status $status)"
echo "lintian: no error, no warning"

if [ "${ZELVANI_SKIP_APT_CHECK:-0}" = 1 ]; then echo "SKIP: apt-get install check"; exit 0; fi
if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null; then
  echo "SKIP: apt-get install check needs root and apt"
  exit 0
fi
if dpkg-query -W -f='${Status}' zelvani-ui 2>/dev/null | grep -q "ok installed"; then
  echo "SKIP: apt-get install check (zelvani-ui is already installed here; left alone)"
  exit 0
fi
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -qq "$@"; }
work="$(mktemp -d)"
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill -KILL "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
  apt_get purge zelvani-ui >/dev/null 2>&1 || echo "WARNING: could not purge zelvani-ui" >&2
  rm -rf "$work"
}
trap cleanup EXIT
# Recommends left out: Wine is large and the check needs neither it nor fonts.
apt_get install --no-install-recommends "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get install"; }
[ "$(command -v zelvani)" = /usr/bin/zelvani ] || fail "zelvani is not on the search path"
mkdir "$work/home" "$work/elsewhere"
(cd "$work/elsewhere" && exec env -u XDG_CONFIG_HOME HOME="$work/home" QT_QPA_PLATFORM=offscreen zelvani) \
  >"$work/zelvani.log" 2>&1 &
app_pid=$!
ini="$work/home/.config/zelvani-ui/Zelvani.ini"
for _ in $(seq 1 300); do
  grep -q '^funnymupath=' "$ini" 2>/dev/null && break
  kill -0 "$app_pid" 2>/dev/null || { cat "$work/zelvani.log" >&2; fail "zelvani ended by itself"; }
  sleep 0.1
done
grep -q '^funnymupath=' "$ini" 2>/dev/null || { cat "$work/zelvani.log" >&2; fail "zelvani wrote no settings"; }
kill -TERM "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""
[ ! -e /usr/bin/Zelvani.ini ] || fail "the installed program wrote /usr/bin/Zelvani.ini"
zelvani-scan --catalogue --format tsv | grep -q . || fail "zelvani-scan --catalogue printed nothing"
echo "apt-get install: zelvani starts from any folder, settings in ~/.config/zelvani-ui/; purging again"
