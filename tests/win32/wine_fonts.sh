# Gives the Wine prefix in $WINEPREFIX (booted) the fonts a Windows program
# finds on Windows, by their metric-compatible stand-ins: Liberation Sans for
# Arial, Wine's own Tahoma for the dialog font, so that the Windows build
# draws under Wine as on Windows. MS Sans Serif stays Wine's own, which has
# that font's widths: Liberation Sans registered under its name sets the
# settings dialogs' captions wider than their fixed boxes. Sourced by the
# scripts that run the Windows build under Wine.
register_windows_fonts() {
  local reg
  reg="$(mktemp --suffix=.reg)"
  printf '%s\r\n' 'REGEDIT4' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    '"Arial"="Liberation Sans"' \
    '' \
    '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]' \
    '"MS Shell Dlg"="Tahoma"' \
    '"MS Shell Dlg 2"="Tahoma"' >"$reg"
  wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1
  local status=$?
  rm -f "$reg"
  return $status
}
