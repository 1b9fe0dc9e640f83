// The files the lock trusts, each known by its SHA-256 recorded in the
// product key: the lock screen's program and the password applet as their
// install placed them (recorded by the setup hook), and the template as
// InkConfig last wrote it. A file is trusted only when it reads whole and
// its digest equals the record; a missing record trusts nothing.
#pragma once

#include "settings/Sha256.h"
#include "windows.h"

// REG_SZ, lower-case hexadecimal.
#define PK_LOGIN_DIGEST u"LoginDigest"
#define PK_APPLET_DIGEST u"AppletDigest"
#define PK_TEMPLATE_DIGEST u"TemplateDigest"

#define TEMPLATE_FILE_NAME u"iseal.dat"
#define LOGIN_PROGRAM_NAME u"InkLogin.exe"

// `name` in the Windows folder (the folder of "coredll.dll"), into `path`
// (MAX_PATH wide characters). FALSE when the folder cannot be found.
BOOL WindowsFilePath(LPCWSTR name, WCHAR* path);

// The digest of the file at `path` as hexadecimal; FALSE when it cannot be
// read to its end.
BOOL FileDigestHex(LPCWSTR path, WCHAR (&hex)[SHA256_HEX_CHARS]);

// Records the digest of the file at `path` as the value `record`; FALSE
// when the file cannot be read or the value not written.
BOOL RecordFileDigest(LPCWSTR record, LPCWSTR path);

// TRUE only when `record` is stored and the file at `path` reads whole with
// that digest.
BOOL FileMatchesRecord(LPCWSTR record, LPCWSTR path);

BOOL HasDigestRecord(LPCWSTR record);
void ForgetDigestRecord(LPCWSTR record);

// The template in the Windows folder matches its recorded digest.
BOOL TemplateTrusted();
