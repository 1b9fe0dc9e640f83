// InkConfig's resource ids: read by InkConfig.rc and by the program's code.
#pragma once

#include "toolkit/ToolkitIcons.h"

// The window's title and class, its icon and its accelerators.
#define IDS_TITLE 1
#define IDS_CLASS 3
#define IDI_APPLICATION_ICON 101
#define IDA_CONFIG 3

// The options page.
#define IDI_SKIN_BOX 106
#define IDI_SKIN_BOX_PRESSED 107
#define IDI_CHOICE_BOX 108
#define IDI_CHOICE_BOX_PRESSED 109
#define IDI_PREVIEW 173
#define IDI_PREVIEW_DISABLED 174
#define IDI_PREVIEW_PRESSED 175
// The info buttons show the information box's title icon.
#define IDI_INFO IDI_INFO_TITLE
#define IDI_INFO_PRESSED 131
// The close buttons look as the dialogs' close buttons.
#define IDI_CLOSE IDI_DIALOG_CLOSE
#define IDI_CLOSE_DISABLED 119
#define IDI_CLOSE_PRESSED IDI_DIALOG_CLOSE_PRESSED

// The signature page; its cancel button looks as the warning's.
#define IDI_ACCURACY 104
#define IDI_ACCURACY_PRESSED 105
#define IDI_CANCEL IDI_WARNING_CANCEL
#define IDI_CANCEL_DISABLED IDI_WARNING_CANCEL_DISABLED
#define IDI_CANCEL_PRESSED IDI_WARNING_CANCEL_PRESSED
#define IDI_TICKED 113
#define IDI_UNTICKED 114
#define IDI_CLEAR 115
#define IDI_CLEAR_DISABLED 116
#define IDI_CLEAR_PRESSED 117
#define IDI_DELETE 121
#define IDI_DELETE_DISABLED 122
#define IDI_DELETE_PRESSED 123
#define IDI_DONE 126
#define IDI_DONE_DISABLED 127
#define IDI_DONE_PRESSED 128
#define IDI_LOGIN 133
#define IDI_LOGIN_DISABLED 134
#define IDI_LOGIN_PRESSED 135
#define IDI_REGISTER 176
#define IDI_REGISTER_DISABLED 177
#define IDI_REGISTER_PRESSED 178
#define IDI_TEST 187
#define IDI_TEST_DISABLED 188
#define IDI_TEST_PRESSED 189
