; What the installer (zelvani.nsi) and the uninstaller (uninstall.nsi) share:
; the product's names and places, the stage's file lists, and the look for a
; running copy of the program.

!ifndef STAGE
  !error "define STAGE, the staged folder (-DSTAGE=...)"
!endif
!ifndef VERSION
  !error "define VERSION, x.y (-DVERSION=...)"
!endif
!ifndef OUTFILE
  !error "define OUTFILE, the program to write (-DOUTFILE=...)"
!endif

!define PRODUCT "Zelvani UI"
!define PUBLISHER "the Zelvani UI developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ZelvaniUI"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define ICON "../../assets/icons/zelvani.ico"
; The welcome and finish pages' side picture, drawn by tools/gen_assets.py.
!define SIDE_PICTURE "../../assets/installer/side.bmp"
; The mutex zelvani.exe holds while it runs (platform/RunningMark.h).
!define RUNNING_MARK "Global\ZelvaniUI-Running"

; The program is 64-bit only; a 64-bit installer also runs under a wine64-only Wine.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey ProductName "${PRODUCT}"
VIAddVersionKey ProductVersion "${VERSION}"
VIAddVersionKey CompanyName "${PUBLISHER}"
VIAddVersionKey FileVersion "${VERSION}"
VIAddVersionKey LegalCopyright "${PUBLISHER}"

; The install and uninstall lists, generated from the stage at build time.
!tempfile STAGE_LISTS
!system 'python3 stage_tool.py nsis "${STAGE}" "${STAGE_LISTS}"' = 0
!include "${STAGE_LISTS}"
!delfile "${STAGE_LISTS}"

!include "LogicLib.nsh"

!macro AllUsers64
  SetShellVarContext all
  SetRegView 64
!macroend

; $0: 1 while a copy of the program runs, else 0. A mark we may not open is
; there all the same.
Function IsProgramRunning
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MARK}") p .r0 ?e'
  Pop $1
  ${If} $0 P<> 0
    System::Call 'kernel32::CloseHandle(p r0)'
    StrCpy $0 1
  ${ElseIf} $1 = 5  ; ERROR_ACCESS_DENIED
    StrCpy $0 1
  ${Else}
    StrCpy $0 0
  ${EndIf}
FunctionEnd

; $0: 0 once no copy runs; 1 when the user gives up waiting, and at once when
; silent: the caller then changes nothing and ends with exit status 2.
Function AskUntilProgramEnds
  retry:
    Call IsProgramRunning
    StrCmp $0 0 done
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "${PRODUCT} is running. Close it, then choose Retry; or choose Cancel to change nothing." \
      /SD IDCANCEL IDRETRY retry
  done:
FunctionEnd
