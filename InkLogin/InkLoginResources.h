// InkLogin's resource ids: read by InkLogin.rc and by the program's code.
#pragma once

#include "toolkit/ToolkitIcons.h"

// The window's title and class, and its icon.
#define IDS_TITLE 1
#define IDS_CLASS 3
#define IDI_APPLICATION_ICON 101

// The owner card's close box.
#define IDI_CLOSE 110
#define IDI_CLOSE_DISABLED 111
#define IDI_CLOSE_PRESSED 112

// The clock faces: day from 6:00 to 17:59, night otherwise.
#define IDI_CLOCK_DAY 113
#define IDI_CLOCK_NIGHT 114

// The Login and owner buttons, the owner card.
#define IDI_LOGIN 117
#define IDI_LOGIN_PRESSED 118
#define IDI_OWNER 166
#define IDI_OWNER_PRESSED 167
#define IDI_OWNER_DISABLED 169
#define IDI_OWNER_CARD 168

// Today's mark in the calendar.
#define IDI_TODAY 119

// The panels over the pad: a timed lock, the hard-reset countdown.
#define IDI_LOCK_PANEL 164
#define IDI_RESET_PANEL 170
