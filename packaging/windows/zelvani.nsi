; The Windows installer: the staged folder into Program Files for all users.
;   makensis -DSTAGE=<folder> -DVERSION=<x.y> -DOUTFILE=<setup.exe> zelvani.nsi
; as scripts/package-windows.sh runs it. Paths absolute: makensis works in this
; script's folder, where product.nsh, uninstall.nsi, the icon and
; stage_tool.py are found from.
; It refuses while the program runs. An older copy the uninstall entry names
; is removed first by its own uninstaller, so that nothing this version no
; longer ships stays behind; a folder chosen other than the default is the
; next install's default, /D= still overriding it.

!include "product.nsh"

; The uninstaller, built from the same stage and installed beside the program.
!tempfile UNINSTALLER
!system 'makensis -V2 -INPUTCHARSET UTF8 -DSTAGE="${STAGE}" -DVERSION="${VERSION}" -DOUTFILE="${UNINSTALLER}" uninstall.nsi' = 0

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
VIAddVersionKey FileDescription "${PRODUCT} ${VERSION} setup"

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define MUI_ICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE_PICTURE}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
; Our licence, as the stage carries it. The GPL asks no acceptance to
; install or run the program, so the page informs and goes on with Next.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "You need not accept this licence to install or run ${PRODUCT}: it says what you may do when you pass the program on or change it. Click Next to continue."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  !insertmacro AllUsers64
FunctionEnd

; The copy the uninstall entry names, wherever it is, goes with the
; uninstaller it came with: only the files it installed, whatever else its
; folder holds staying. Run in place (_?=) it returns when done and leaves
; itself for us to remove.
Function RemoveInstalledCopy
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R0 == ""
  ${OrIfNot} ${FileExists} "$R0\uninstall.exe"
    Return
  ${EndIf}
  SetOutPath "$TEMP"  ; its working folder: not the one it empties
  ClearErrors
  ExecWait '"$R0\uninstall.exe" /S _?=$R0' $R1
  ${If} ${Errors}
  ${OrIf} $R1 <> 0
    SetErrorLevel 2
    Abort "The installed copy in $R0 could not be removed."
  ${EndIf}
  Delete "$R0\uninstall.exe"
  RMDir "$R0"
FunctionEnd

Section "Install"
  Call AskUntilProgramEnds
  ${If} $0 <> 0
    SetErrorLevel 2
    Abort "${PRODUCT} is running: nothing was changed."
  ${EndIf}
  Call RemoveInstalledCopy

  !insertmacro InstallStage
  SetOutPath "$INSTDIR"
  File "/oname=uninstall.exe" "${UNINSTALLER}"

  ; The shortcut starts the program in its own folder.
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

!delfile "${UNINSTALLER}"
