; The Windows installer: installs Zentavo for the current user (no administrator rights needed)
; into %LOCALAPPDATA%\Programs\Zentavo, adds it to the Start menu and registers its uninstaller
; in Windows' list of installed apps. "/S" installs and uninstalls silently, "/D=FOLDER" (last on
; the command line) installs elsewhere.
;
; tools/windows.sh runs makensis with these defined:
;   VERSION, VERSION_QUAD  the program's version, as 1.5.0 and 1.5.0.0
;   PUBLISHER, COPYRIGHT   the copyright holder and line of LICENSE
;   APP_ID                 the program's reverse-DNS id, which names its uninstall entry
;   STAGE                  the folder of files to install (the portable zip holds the same)
;   FILES, UNFILES         NSIS lines that install and remove exactly those files
;   ICON                   the program's icon file
;   OUTFILE                the installer to write

; Windows' list of installed apps is the set of subkeys of the Uninstall key, each program's
; entry its own subkey: without an id the installer would write onto the Uninstall key itself,
; and the uninstaller would delete every other per-user program's entry with it.
!ifndef APP_ID
  !error "APP_ID is not defined: pass the program's reverse-DNS id with -DAPP_ID=..."
!endif
!if "${APP_ID}" == ""
  !error "APP_ID is empty: pass the program's reverse-DNS id with -DAPP_ID=..."
!endif

; A 64-bit installer for a 64-bit program: it runs wherever the program does.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define NAME "Zentavo"
!define UNINSTALL_ROOT "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALL_ROOT}\${APP_ID}"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
; Installing again goes where the last installation went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${NAME} ${VERSION}"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${NAME} installer"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\zentavo.exe"

!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The pages in the user's Windows language where the installer has it, else in English, the
; first: the program's languages, Spanish one for Spain and Latin America.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Italian"
!insertmacro MUI_LANGUAGE "Polish"
!insertmacro MUI_LANGUAGE "PortugueseBR"
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "Turkish"
!include /CHARSET=UTF8 "${__FILEDIR__}\installer_languages.nsh"

; Writes the text on the stack, and a line end, to the standard error of the command prompt
; that started the installer, if any: a silent installation has no other way to say why it
; failed.
Function WriteStandardError
  Exch $0
  Push $1
  Push $2
  System::Call 'kernel32::GetStdHandle(i -12) p.r1'
  ${If} $1 P<= 0
    System::Call 'kernel32::AttachConsole(i -1)'
    System::Call 'kernel32::GetStdHandle(i -12) p.r1'
  ${EndIf}
  ${If} $1 P> 0
    StrCpy $0 "$0$\r$\n"
    StrLen $2 $0
    System::Call 'kernel32::WriteFile(p r1, m r0, i r2, *i .r2, p 0)'
  ${EndIf}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; Sets $0 to file if it lies in $INSTDIR and cannot be opened for writing. Windows lets no one
; open a running program's file for writing, nor replace it.
!macro FindHeldFile file
  ${If} ${FileExists} "$INSTDIR\${file}"
    ClearErrors
    FileOpen $1 "$INSTDIR\${file}" a
    ${If} ${Errors}
      StrCpy $0 "${file}"
    ${Else}
      FileClose $1
    ${EndIf}
  ${EndIf}
!macroend

; Sets $0 to the installed program in $INSTDIR that is running, or to "" if none is: with none,
; the installation can replace every file.
Function FindRunningProgram
  Push $1
  StrCpy $0 ""
  !insertmacro FindHeldFile zentavo-replay.exe
  !insertmacro FindHeldFile zentavo.exe
  Pop $1
FunctionEnd

; Installing while Zentavo runs would leave a folder of old and new files: the installation asks
; for it to be closed first, and stops before changing anything if it is not. A silent one stops
; at once with exit status 2 and says why on standard error.
Function CloseRunningProgram
  Call FindRunningProgram
  ${DoWhile} $0 != ""
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(RunningBox)" /SD IDCANCEL IDRETRY retry
    ${If} ${Silent}
      Push "$(RunningSilent)"
      Call WriteStandardError
    ${EndIf}
    DetailPrint "$(RunningStopped)"
    SetErrorLevel 2
    Abort
    retry:
    Call FindRunningProgram
  ${Loop}
FunctionEnd

Section "Install" SectionInstall
  SetShellVarContext current
  Call CloseRunningProgram
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\zentavo.exe" "" "$INSTDIR\zentavo.exe" 0

  ; Installers of Zentavo before this one wrote its values onto the Uninstall key itself, where
  ; Windows shows nothing: installing over one takes them away, and only when they are Zentavo's.
  ReadRegStr $0 HKCU "${UNINSTALL_ROOT}" "DisplayName"
  ${If} $0 == "${NAME}"
    DeleteRegValue HKCU "${UNINSTALL_ROOT}" "DisplayName"
    DeleteRegValue HKCU "${UNINSTALL_ROOT}" "DisplayVersion"
    DeleteRegValue HKCU "${UNINSTALL_ROOT}" "DisplayIcon"
    DeleteRegValue HKCU "${UNINSTALL_ROOT}" "Publisher"
    DeleteRegValue HKCU "${UNINSTALL_ROOT}" "InstallLocation"
    DeleteRegValue HKCU "${UNINSTALL_ROOT}" "UninstallString"
    DeleteRegValue HKCU "${UNINSTALL_ROOT}" "QuietUninstallString"
    DeleteRegValue HKCU "${UNINSTALL_ROOT}" "EstimatedSize"
    DeleteRegValue HKCU "${UNINSTALL_ROOT}" "NoModify"
    DeleteRegValue HKCU "${UNINSTALL_ROOT}" "NoRepair"
  ${EndIf}
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zentavo.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  ; The size of the installed files in KiB, as makensis counted them, not of the folder, which
  ; may hold the user's own files.
  SectionGetSize ${SectionInstall} $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes the installed files one by one, then the folders if they are empty, and the program's
; own entry in the list of installed apps: nothing of the user's own is lost when the program
; was installed into a folder they use, and no other program's entry is touched.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${NAME}.lnk"
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
