// The cabinet installer's hook interface: the four functions a package's
// setup library exports, and the answers they give.
#pragma once

#include "windef.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef enum {
    codeINSTALL_INIT_CONTINUE = 0,  // go on with the install
    codeINSTALL_INIT_CANCEL = 1,    // stop; nothing is installed
} codeINSTALL_INIT;

typedef enum {
    codeINSTALL_EXIT_DONE = 0,       // the install stands
    codeINSTALL_EXIT_UNINSTALL = 1,  // take the install back
} codeINSTALL_EXIT;

typedef enum {
    codeUNINSTALL_INIT_CONTINUE = 0,  // go on with the removal
    codeUNINSTALL_INIT_CANCEL = 1,    // keep the package
} codeUNINSTALL_INIT;

typedef enum {
    codeUNINSTALL_EXIT_DONE = 0,
} codeUNINSTALL_EXIT;

typedef codeINSTALL_INIT(WINAPI* pfnInstall_Init)(HWND hwndParent, BOOL fFirstCall,
                                                  BOOL fPreviouslyInstalled, LPCWSTR pszInstallDir);
typedef codeINSTALL_EXIT(WINAPI* pfnInstall_Exit)(HWND hwndParent, LPCWSTR pszInstallDir,
                                                  WORD cFailedDirs, WORD cFailedFiles,
                                                  WORD cFailedRegKeys, WORD cFailedRegVals,
                                                  WORD cFailedShortcuts);
typedef codeUNINSTALL_INIT(WINAPI* pfnUninstall_Init)(HWND hwndParent, LPCWSTR pszInstallDir);
typedef codeUNINSTALL_EXIT(WINAPI* pfnUninstall_Exit)(HWND hwndParent);

#ifdef __cplusplus
}
#endif
