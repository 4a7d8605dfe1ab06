; The Windows installer: per user, no administrator rights. It installs both
; programs, README.md with the manual's pages (docs\), LICENSE.txt and the
; icon into the user's programs folder, a Start menu shortcut, one "Apps &
; features" entry, and an "Open with" entry for .dat files that never takes
; the extension's default.
; scripts/package-windows builds it with makensis:
;   makensis -DVERSION=1.0.0 -DPAYLOAD=folder -DMANUAL=manual.nsh -DICON=file.ico
;            -DWELCOME_BITMAP=file.bmp -DOUTFILE=setup.exe installer.nsi
; PAYLOAD is the zip's folder: the two programs, README.md, docs\ and
; LICENSE.txt. MANUAL names docs\'s files one by one, in the macros
; InstallManual and UninstallManual.
; The uninstaller removes what the installer wrote and nothing else; the
; keys and values below are listed in scripts/test-windows-installer.

; A 64-bit installer for the 64-bit programs: Unicode, and no 32-bit Windows
; layer needed to run it.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!macro RequireDefine NAME
  !ifndef ${NAME}
    !error "makensis needs -D${NAME}"
  !endif
!macroend
!insertmacro RequireDefine VERSION
!insertmacro RequireDefine PAYLOAD
!insertmacro RequireDefine MANUAL
!insertmacro RequireDefine ICON
!insertmacro RequireDefine WELCOME_BITMAP
!insertmacro RequireDefine OUTFILE

!define PRODUCT "Kolvari DAT Analyzer"
!define PUBLISHER "Brelmot"
!define WINDOW_EXE "kolvari-dat-analyzer.exe"
!define ICON_FILE "kolvari-dat-analyzer.ico"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\KolvariDatAnalyzer"
!define APPLICATION_KEY "Software\Classes\Applications\${WINDOW_EXE}"
!define PROGID "KolvariDatAnalyzer.RaceFile"
!define PROGID_KEY "Software\Classes\${PROGID}"
!define EXTENSION_KEY "Software\Classes\.dat"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include "${MANUAL}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; An installation already there is replaced where it is, unless /D= or the
; folder page says otherwise.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 Brelmot, MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WELCOME_BITMAP}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${WELCOME_BITMAP}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TITLE "Welcome to ${PRODUCT} ${VERSION}"
!define MUI_WELCOMEPAGE_TEXT "${PRODUCT} shows the times, speeds and breaks of a Kolvari race file, \
and compares runs.$\r$\n$\r$\nThis installs it for you alone, without administrator rights: \
a Start menu shortcut, an entry in Apps && features, and the analyzer in the Open with list \
of .dat files. Your default program for .dat files stays as it is.$\r$\n$\r$\n\
${PRODUCT} is free software under the MIT License.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${PAYLOAD}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${WINDOW_EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "Start ${PRODUCT}"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Install"
  ; An installation already there, in this folder or another, is removed
  ; first by its own uninstaller: one copy, one entry in Apps & features, and
  ; no file left over that this version no longer ships.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
    ; _?= runs the uninstaller in place and waits for it.
    ExecWait '"$0\${UNINSTALLER}" /S _?=$0'
    Delete "$0\${UNINSTALLER}"
    RMDir "$0"
  ${EndIf}

  SetOutPath "$INSTDIR"
  File "${PAYLOAD}\kolvari-dat-analyzer.exe"
  File "${PAYLOAD}\kolvari-dat.exe"
  File "${PAYLOAD}\README.md"
  !insertmacro InstallManual
  File "${PAYLOAD}\LICENSE.txt"
  File "/oname=${ICON_FILE}" "${ICON}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateShortcut "${SHORTCUT}" "$INSTDIR\${WINDOW_EXE}" "" "$INSTDIR\${WINDOW_EXE}" 0 \
    SW_SHOWNORMAL "" "Times, speeds and breaks of a Kolvari race file"

  ; Apps & features.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${ICON_FILE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; Open with: the application's own key, and a ProgID named in the
  ; extension's OpenWithProgids. The extension's default value, which picks
  ; the program a double click starts, is left to the user.
  WriteRegStr HKCU "${APPLICATION_KEY}" "FriendlyAppName" "${PRODUCT}"
  WriteRegStr HKCU "${APPLICATION_KEY}\SupportedTypes" ".dat" ""
  WriteRegStr HKCU "${APPLICATION_KEY}\shell\open\command" "" '"$INSTDIR\${WINDOW_EXE}" /open "%1"'
  WriteRegStr HKCU "${PROGID_KEY}" "" "Kolvari race file"
  WriteRegStr HKCU "${PROGID_KEY}" "FriendlyTypeName" "Kolvari race file"
  WriteRegStr HKCU "${PROGID_KEY}\DefaultIcon" "" "$INSTDIR\${ICON_FILE}"
  WriteRegStr HKCU "${PROGID_KEY}\shell\open\command" "" '"$INSTDIR\${WINDOW_EXE}" /open "%1"'
  WriteRegNone HKCU "${EXTENSION_KEY}\OpenWithProgids" "${PROGID}"
  ; Explorer reads the associations again.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\kolvari-dat-analyzer.exe"
  Delete "$INSTDIR\kolvari-dat.exe"
  Delete "$INSTDIR\README.md"
  !insertmacro UninstallManual
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\${ICON_FILE}"
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only when empty: files the user put there stay.
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"

  DeleteRegKey HKCU "${APPLICATION_KEY}"
  DeleteRegKey HKCU "${PROGID_KEY}"
  ; Other programs' values under .dat stay, and so do the keys that hold them.
  DeleteRegValue HKCU "${EXTENSION_KEY}\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifnosubkeys /ifnovalues HKCU "${EXTENSION_KEY}\OpenWithProgids"
  DeleteRegKey /ifnosubkeys /ifnovalues HKCU "${EXTENSION_KEY}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  ; Last, so that an uninstall cut short can be run again; a caller of the
  ; quiet uninstall, which returns at once, knows from it when it is done.
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
