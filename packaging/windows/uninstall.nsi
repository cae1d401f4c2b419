; The uninstaller, uninstall.exe: built by zelvani.nsi, which installs it
; beside the program.
;   uninstall.exe [/S]               from the install folder: refuses while
;                                    the program runs; else hands over to a copy
;                                    of itself in %TEMP% (HANDOVER) and returns
;   uninstall.exe [/S] _?=<folder>   removes the copy in <folder> and returns
;                                    when done (last argument, unquoted)
; It is an ordinary NSIS program, not one of NSIS's own uninstallers: those
; hand over before any of their code runs and always return 0 at once, so a
; silent uninstall could not tell that it was refused. It removes only what the
; installer wrote; the user's settings in %APPDATA%\Zelvani UI stay.

!include "product.nsh"
!include "FileFunc.nsh"
!include "WordFunc.nsh"
!include "MUI2.nsh"

Name "${PRODUCT}"
Caption "${PRODUCT} Uninstall"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
VIAddVersionKey FileDescription "${PRODUCT} ${VERSION} uninstaller"
InstallButtonText "&Uninstall"
CompletedText "Removed"

!define MUI_ICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE_PICTURE}"
!define MUI_WELCOMEPAGE_TITLE "Uninstall ${PRODUCT}"
!define MUI_WELCOMEPAGE_TEXT "${PRODUCT} will be removed from $INSTDIR.$\r$\n$\r$\nYour settings in %APPDATA%\${PRODUCT} stay.$\r$\n$\r$\nClick Uninstall to go on."
!define MUI_PAGE_HEADER_TEXT "Uninstalling"
!define MUI_PAGE_HEADER_SUBTEXT "Please wait while ${PRODUCT} is being removed."
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "Uninstallation Complete"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "${PRODUCT} was removed."
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "Uninstallation Aborted"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "${PRODUCT} was not removed."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The copy's name tells it apart, whatever form its folder's name takes.
!define HANDOVER "zelvani-uninstall.exe"

Function .onInit
  !insertmacro AllUsers64
  ${GetParameters} $R0
  ClearErrors
  ${WordFind} "$R0" "_?=" "E+1}" $R1
  ${IfNot} ${Errors}
    ; Folder names may hold blanks: the folder is all that follows.
    StrCpy $R2 "$R1" 1 -1
    ${If} $R2 == "\"
      StrCpy $R1 "$R1" -1
    ${EndIf}
    StrCpy $INSTDIR "$R1"
    ${IfNot} ${FileExists} "$INSTDIR\uninstall.exe"
      MessageBox MB_OK|MB_ICONSTOP "No ${PRODUCT} is installed in '$INSTDIR'." /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
    ${If} $EXEFILE == "${HANDOVER}"
      ; This copy and its folder go at the next restart, as NSIS's own do.
      System::Call 'kernel32::MoveFileExW(w "$EXEPATH", p 0, i 4)'
      System::Call 'kernel32::MoveFileExW(w "$EXEDIR", p 0, i 4)'
    ${EndIf}
    Return
  ${EndIf}

  ; Refused here, while the status still reaches whoever started us.
  Call AskUntilProgramEnds
  ${If} $0 <> 0
    SetErrorLevel 2
    Quit
  ${EndIf}
  ; A copy elsewhere can remove this file and the folder, which this one,
  ; running from there, could not.
  GetTempFileName $R1
  Delete "$R1"
  CreateDirectory "$R1"
  ClearErrors
  CopyFiles /SILENT "$EXEPATH" "$R1\${HANDOVER}"
  ${IfNot} ${Errors}
    SetOutPath "$R1"  ; the copy's working folder: not the one it removes
    ${If} ${Silent}
      Exec '"$R1\${HANDOVER}" /S _?=$EXEDIR'
    ${Else}
      Exec '"$R1\${HANDOVER}" _?=$EXEDIR'
    ${EndIf}
  ${EndIf}
  ${If} ${Errors}
    RMDir /r "$R1"
    MessageBox MB_OK|MB_ICONSTOP "The uninstaller could not start from %TEMP%; nothing was removed." /SD IDOK
    SetErrorLevel 2
  ${Else}
    SetErrorLevel 0  ; Quit alone would end with 2
  ${EndIf}
  Quit
FunctionEnd

Section "Remove"
  ; Again: the program may have been started while the first page showed.
  Call AskUntilProgramEnds
  ${If} $0 <> 0
    SetErrorLevel 2
    Abort "${PRODUCT} is running: nothing was removed."
  ${EndIf}
  !insertmacro UninstallStage
  Delete "${SHORTCUT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; Run in place, uninstall.exe is this program, left for the caller to remove.
  ; Handed over, the original may take a moment yet to end.
  ${If} $EXEFILE == "${HANDOVER}"
    ${For} $R0 1 100
      ClearErrors
      Delete "$INSTDIR\uninstall.exe"
      ${IfNot} ${Errors}
        ${Break}
      ${EndIf}
      Sleep 100
    ${Next}
  ${EndIf}
  ; Not /r: whatever else the folder holds was not put there by the installer.
  RMDir "$INSTDIR"
SectionEnd
