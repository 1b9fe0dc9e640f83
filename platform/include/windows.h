// The umbrella header of the device's API: programs include this one.
#pragma once

#include "windef.h"
#include "winbase.h"

#if __has_include("winerror.h")
#include "winerror.h"
#endif
#if __has_include("winreg.h")
#include "winreg.h"
#endif
#if __has_include("winfile.h")
#include "winfile.h"
#endif
#if __has_include("wcrt.h")
#include "wcrt.h"
#endif
#if __has_include("winuser.h")
#include "winuser.h"
#endif
#if __has_include("wingdi.h")
#include "wingdi.h"
#endif
#if __has_include("winres.h")
#include "winres.h"
#endif

// The entry point of every program module; the kernel runs it on the
// process's first thread and records its result as the exit code.
extern "C" int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine,
                              int nShowCmd);
