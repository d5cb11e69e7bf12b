; SPDX-FileCopyrightText: 2026 Sorvita developers
; SPDX-License-Identifier: GPL-3.0-or-later
; The Sorvita installer (NSIS), made by scripts/windows.sh:
;   makensis -DVERSION=<version> -DICON=<sorvita.ico> -DFILES=<files.nsh>
;            -DUNFILES=<unfiles.nsh> -DOUTFILE=<setup.exe> installer.nsi
; Per user without administrator rights (%LOCALAPPDATA%\Programs\Sorvita);
; for every user when run elevated (Program Files). /CurrentUser and
; /AllUsers choose either way; /S installs silently. The uninstaller deletes
; the files it installed, one by one, and the folders they leave empty: never
; a picture folder or history of the user's.

Unicode true
; NSIS's default 32-bit stub does not run where there is no 32-bit Windows
; (a 64-bit-only Wine); the program is 64-bit anyway.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define NAME "Sorvita"
!define PICTURES "Sorvita - fotografie"
; "Sorvita - výsledky třídy", spelt so that the script stays in ASCII.
!define CLASS "Sorvita - v${U+00FD}sledky t${U+0159}${U+00ED}dy"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Sorvita"

Name "${NAME}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

!include "FileFunc.nsh"

Var AllUsers

Function .onInit
    StrCpy $AllUsers 0
    UserInfo::GetAccountType
    Pop $0
    StrCmp $0 "Admin" 0 +2
        StrCpy $AllUsers 1
    ${GetParameters} $1
    ClearErrors
    ${GetOptions} $1 "/AllUsers" $2
    IfErrors +2
        StrCpy $AllUsers 1
    ClearErrors
    ${GetOptions} $1 "/CurrentUser" $2
    IfErrors +2
        StrCpy $AllUsers 0
    StrCmp $AllUsers 1 0 done
        SetShellVarContext all
        StrCpy $INSTDIR "$PROGRAMFILES64\${NAME}"
    done:
FunctionEnd

Section "Sorvita"
    SetOutPath "$INSTDIR"
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The menu entry plays the first picture folder found; it starts in the
    ; Documents folder, whose obr (if any) comes first, as a class folder.
    SetOutPath "$DOCUMENTS"
    CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\sorvita.exe" "--find-pictures" "$INSTDIR\sorvita.exe" 0
    ; The teacher's picture manager: the picture tool without arguments.
    CreateShortCut "$SMPROGRAMS\${PICTURES}.lnk" "$INSTDIR\sorvita-pictures.exe" "" "$INSTDIR\sorvita.exe" 0
    ; The class's results: the window on the folder read last time.
    CreateShortCut "$SMPROGRAMS\${CLASS}.lnk" "$INSTDIR\sorvita-class.exe" "" "$INSTDIR\sorvita.exe" 0

    StrCmp $AllUsers 1 0 +3
        WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
        Goto +2
        WriteRegStr HKCU "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTKEY}" "DisplayName" "${NAME}"
    WriteRegStr SHCTX "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTKEY}" "Publisher" "Sorvita developers"
    WriteRegStr SHCTX "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\sorvita.exe"
    WriteRegStr SHCTX "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTKEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTKEY}" "NoRepair" 1
SectionEnd

Function un.onInit
    ; Installed for every user when the machine-wide entry names this folder.
    ReadRegStr $0 HKLM "${UNINSTKEY}" "InstallLocation"
    StrCmp $0 "$INSTDIR" 0 +2
        SetShellVarContext all
FunctionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${NAME}.lnk"
    Delete "$SMPROGRAMS\${PICTURES}.lnk"
    Delete "$SMPROGRAMS\${CLASS}.lnk"
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTKEY}"
SectionEnd
