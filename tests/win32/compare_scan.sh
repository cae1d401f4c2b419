#!/usr/bin/env bash
# zelvani-scan.exe under Wine must list a folder with exactly the rows, order
# and checksums (and bytes) that the Linux build prints for the same folder,
# in every output format. The caller sets up Wine (WINEPREFIX, ...).
# Usage: compare_scan.sh LINUX_SCAN WINDOWS_SCAN_EXE MAKE_SCAN_FOLDER
set -euo pipefail
linux_scan="$1" windows_scan="$2" make_folder="$3"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A name beyond every ANSI code page: Windows hands it over only in UTF-16.
roms="$work/ROMS Crème Ωmega"
mkdir "$roms"
rows="$("$make_folder" "$roms")"
# Wine's drive Z: is the Linux root.
windows_roms="Z:$roms"
verbatim_roms="\\\\?\\Z:${roms//\//\\}\\"

fail=0
# Both builds run with the same arguments, the folder in the Windows
# build's form (WINDOWS_FOLDER) where the Linux build has "$roms".
compare() {
  local what="$1" windows_folder="$2"; shift 2
  "$linux_scan" "$@" > "$work/linux.out"
  if [ "${*: -1}" = "$roms" ]; then set -- "${@:1:$#-1}" "$windows_folder"; fi
  wine "$windows_scan" "$@" > "$work/windows.out"
  if cmp -s "$work/linux.out" "$work/windows.out"; then
    echo "zelvani-scan $what: Linux and Windows outputs identical ($(wc -c < "$work/linux.out") bytes)"
  else
    echo "zelvani-scan $what: outputs differ (< Linux, > Windows):"
    diff "$work/linux.out" "$work/windows.out" | head -n 40 || true
    fail=1
  fi
}
for format in tsv json table; do
  compare "--format $format" "$windows_roms" --format "$format" "$roms"
done
compare "--format tsv, the folder as $verbatim_roms" "$verbatim_roms" --format tsv "$roms"
compare "--catalogue --format tsv" "" --catalogue --format tsv

# The comparison means something only when the folder was listed in full.
"$linux_scan" --format tsv "$roms" > "$work/linux.tsv"
listed=$(($(wc -l < "$work/linux.tsv") - 1))
identified=$(awk -F'\t' 'NR > 1 && $1 != ""' "$work/linux.tsv" | wc -l)
echo "folder: $listed rows listed ($rows expected), $identified identified"
if [ "$listed" -ne "$rows" ] || [ "$identified" -lt 45 ]; then
  echo "the Linux scan did not list the fixture folder as expected"
  fail=1
fi
exit "$fail"
