; The installer of the Windows program: the program folder under Program Files, a Start-menu entry, and an
; uninstaller that takes away exactly what was installed. The settings file in the user's application data is the
; operator's and stays.
;   makensis -DVERSION=3.88 -DSOURCE=<folder with quellarn.exe> -DOUTFILE=<installer> quellarn.nsi
; quellarn.exe is the command line and the unattended mode; the Start-menu entry opens the window program beside it.
; A 64-bit installer for a 64-bit program, which runs where only 64-bit Windows programs do.
Target amd64-unicode
!ifndef VERSION | SOURCE | OUTFILE
  !error "VERSION, SOURCE and OUTFILE must be given"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quellarn"
; The service's events in the Application log take their text from quellarn.exe's message table.
!define EVENT_SOURCE_KEY "SYSTEM\CurrentControlSet\Services\EventLog\Application\Quellarn"

Name "Quellarn ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Quellarn"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

!macro ProgramFiles Action
  ${Action} "quellarn.exe"
  ${Action} "quellarn-window.exe"
  ${Action} "Qt6Core.dll"
  ${Action} "Qt6Gui.dll"
  ${Action} "Qt6Widgets.dll"
  ${Action} "libstdc++-6.dll"
  ${Action} "libgcc_s_seh-1.dll"
  ${Action} "libwinpthread-1.dll"
  ${Action} "platforms\qwindows.dll"
  ${Action} "styles\qwindowsvistastyle.dll"
!macroend

; The folder given by SOURCE is read where makensis runs, so its path takes forward slashes.
!macro Install Name
  !searchreplace SOURCE_FILE "${SOURCE}/${Name}" "\" "/"
  File "/oname=${Name}" "${SOURCE_FILE}"
  !undef SOURCE_FILE
!macroend
!define Install "!insertmacro Install"

!macro Remove Name
  Delete "$INSTDIR\${Name}"
!macroend
!define Remove "!insertmacro Remove"

Section "Quellarn"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  CreateDirectory "$INSTDIR\platforms"
  CreateDirectory "$INSTDIR\styles"
  !insertmacro ProgramFiles "${Install}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\Quellarn"
  CreateShortcut "$SMPROGRAMS\Quellarn\Quellarn.lnk" "$INSTDIR\quellarn-window.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Quellarn ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quellarn-window.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegExpandStr HKLM "${EVENT_SOURCE_KEY}" "EventMessageFile" "$INSTDIR\quellarn.exe"
  ; Errors, warnings and information.
  WriteRegDWORD HKLM "${EVENT_SOURCE_KEY}" "TypesSupported" 7
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Quellarn\Quellarn.lnk"
  RMDir "$SMPROGRAMS\Quellarn"
  !insertmacro ProgramFiles "${Remove}"
  Delete "$INSTDIR\uninstall.exe"
  ; Folders are removed only when empty: nothing the operator put there goes with them.
  RMDir "$INSTDIR\platforms"
  RMDir "$INSTDIR\styles"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "${EVENT_SOURCE_KEY}"
SectionEnd
