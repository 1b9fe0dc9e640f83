// The private messages of the configuration program's main window. Each is
// posted with lParam 0; the ones marked "item index" carry the chosen row in
// wParam, the signature tab one of the page's kTab* reasons, all others 0.
// The two it shares with the signature page, MSG_INFO_TOGGLE (3026: info
// buttons, the info dialog's close) and MSG_SIGNATURE_TAB (8125: tab areas,
// the page's close), come with the page's own.
#pragma once

#include "InkConfig/SignatureMessages.h"

constexpr UINT MSG_SKIN_LIST_TOGGLE = 6024;       // skin button, the skin list
constexpr UINT MSG_ATTEMPT_POPUP_TOGGLE = 6026;   // attempts button
constexpr UINT MSG_TIMELOCK_POPUP_TOGGLE = 6027;  // time-lock button
constexpr UINT MSG_PROMPT_POPUP_TOGGLE = 6028;    // prompt button
constexpr UINT MSG_HWKEY_POPUP_TOGGLE = 6029;     // hardware-key button
constexpr UINT MSG_ATTEMPT_CHOSEN = 7024;         // attempts list: item index
constexpr UINT MSG_TIMELOCK_CHOSEN = 7025;        // time-lock list: item index
constexpr UINT MSG_PROMPT_CHOSEN = 7026;          // prompt list: item index
constexpr UINT MSG_HWKEY_CHOSEN = 7027;           // hardware-key list: item index
constexpr UINT MSG_PREVIEW_TOGGLE = 9024;         // preview button, the preview's close
constexpr UINT MSG_REMOVE_SECURITY = 9129;        // take the security module away now
