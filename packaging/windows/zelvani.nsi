; The Windows installer: the staged folder into Program Files for all users.
;   makensis -DSTAGE=<folder> -DVERSION=<x.y> -DOUTFILE=<setup.exe> zelvani.nsi
; as scripts/package-windows.sh runs it. Paths absolute: makensis works in this
; script's folder, where the icon and stage_tool.py are found from.
; The uninstaller removes only what this installer wrote; the user's settings
; in %APPDATA%\Zelvani UI stay.

!ifndef STAGE
  !error "define STAGE, the staged folder (-DSTAGE=...)"
!endif
!ifndef VERSION
  !error "define VERSION, x.y (-DVERSION=...)"
!endif
!ifndef OUTFILE
  !error "define OUTFILE, the setup program to write (-DOUTFILE=...)"
!endif

!define PRODUCT "Zelvani UI"
!define PUBLISHER "the Zelvani UI developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ZelvaniUI"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define ICON "../../assets/icons/zelvani.ico"

; The program is 64-bit only; a 64-bit installer also runs under a wine64-only Wine.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey ProductName "${PRODUCT}"
VIAddVersionKey ProductVersion "${VERSION}"
VIAddVersionKey CompanyName "${PUBLISHER}"
VIAddVersionKey FileDescription "${PRODUCT} ${VERSION} setup"
VIAddVersionKey FileVersion "${VERSION}"
VIAddVersionKey LegalCopyright "${PUBLISHER}"

; The install and uninstall lists, generated from the stage at build time.
!tempfile STAGE_LISTS
!system 'python3 stage_tool.py nsis "${STAGE}" "${STAGE_LISTS}"' = 0
!include "${STAGE_LISTS}"
!delfile "${STAGE_LISTS}"

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

!macro AllUsers64
  SetShellVarContext all
  SetRegView 64
!macroend

Function .onInit
  !insertmacro AllUsers64
FunctionEnd

Function un.onInit
  !insertmacro AllUsers64
FunctionEnd

Section "Install"
  !insertmacro InstallStage
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut starts the program in its own folder.
  SetOutPath "$INSTDIR"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\zelvani.exe" "" "$INSTDIR\zelvani.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zelvani.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  !insertmacro UninstallStage
  Delete "${SHORTCUT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  Delete "$INSTDIR\uninstall.exe"
  ; Not /r: whatever else the folder holds was not put there by the installer.
  RMDir "$INSTDIR"
SectionEnd
