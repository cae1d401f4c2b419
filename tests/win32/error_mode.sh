# Sourced by the Wine runs: whether a program turned the system's
# critical-error boxes off ("There is no disk in the drive") itself, seen in
# Wine's relay trace of SetErrorMode, which Wine logs for the calls named in
# RelayInclude of the prefix in use.

# Makes the prefix in use ($WINEPREFIX) trace SetErrorMode when WINEDEBUG
# has +relay.
trace_error_mode() {
  wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d 'kernel32.SetErrorMode' /f >/dev/null 2>&1
}

# True when the trace in $1 holds a call of the program's own code (at the
# executable's image base, 0x140000000) that sets SEM_FAILCRITICALERRORS (1).
error_mode_set() {
  grep -Eq 'Call KERNEL32\.SetErrorMode\([0-9a-f]*[13579bdf]\) ret=14[0-9a-f]{7}$' <(tr -d '\r' <"$1")
}
