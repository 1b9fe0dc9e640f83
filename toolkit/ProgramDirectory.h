// The folder of the running program, without a trailing backslash; skin,
// image and sound paths are built from it.
#pragma once

#include "windows.h"

// Fills g_programDirectory once; later calls keep the first result.
void ProgramDirectory();

// Everything before the last backslash of `path` (at most 260 characters
// scanned) into `directory`, which holds 260 characters; empty without one.
void DirectoryOf(LPCWSTR path, WCHAR* directory);

// 260 wide characters for the life of the process; null before the first call.
extern WCHAR* g_programDirectory;
