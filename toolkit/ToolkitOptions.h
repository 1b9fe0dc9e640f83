// What differs between the programs' builds of the toolkit. Each program links
// its own toolkit library, compiled with one of these definitions:
//   TOOLKIT_PROGRAM_LOGIN   the login program
//   TOOLKIT_PROGRAM_LOGOUT  the logout-menu program
// and neither for the configuration program.
#pragma once

#include "windows.h"
#include "toolkit/ToolkitIcons.h"

#if defined(TOOLKIT_PROGRAM_LOGIN) && defined(TOOLKIT_PROGRAM_LOGOUT)
#error "a toolkit build belongs to one program"
#endif

#if defined(TOOLKIT_PROGRAM_LOGOUT)
// The logout menu ignores taps on disabled buttons, paints no flat face
// without a skin and shows the released icon on a disabled button that has no
// disabled icon.
constexpr BOOL kPostDisabledTaps = FALSE;
constexpr BOOL kFlatFaceWithoutBackground = FALSE;
constexpr BOOL kDisabledShowsReleasedIcon = TRUE;
#else
constexpr BOOL kPostDisabledTaps = TRUE;
constexpr BOOL kFlatFaceWithoutBackground = TRUE;
constexpr BOOL kDisabledShowsReleasedIcon = FALSE;
#endif

#if defined(TOOLKIT_PROGRAM_LOGIN)
constexpr WORD kDigitIconBase = IDI_DIGITS_LOGIN;
#else
constexpr WORD kDigitIconBase = IDI_DIGITS;
#endif

#if defined(TOOLKIT_PROGRAM_LOGIN) || defined(TOOLKIT_PROGRAM_LOGOUT)
// These programs make at most one scroll bar at a time: its arrows have fixed
// names and its thumb geometry is held once per process.
constexpr BOOL kSingleScrollBar = TRUE;
#else
constexpr BOOL kSingleScrollBar = FALSE;
#endif
