// The options page: the main window's own surface, its option controls and
// the overlays they open. Every function here runs on the main window's
// messages.
#pragma once

#include "InkConfig/ConfigProgram.h"
#include "windows.h"

// Makes the option controls that do not exist yet: skin, preview, attempts,
// time-lock, prompt and hardware-key buttons, the sync-password spin, the
// information and close buttons.
void CreateOptionControls();
// The page without its picture: a white page with the labels the picture
// holds, so that the controls still say what they are.
void DrawBarePage(HDC dc);

void ToggleSkinList();
void ToggleChoiceList(ChoiceListId list);
void TogglePreview();
void ToggleInfoDialog();

// The choice handlers; `index` is the row the list posted.
void ChooseAttempts(int index);
void ChooseTimeLock(int index);
void ChoosePrompt(int index);
void ChooseHardwareKey(int index);

// Closes the first open one of skin list, preview and the four choice lists
// (by posting its toggle message). FALSE when none is open.
BOOL CloseOpenOverlay();

// The button label of the stored `MHWKey`: "none", the key's name, or, for
// an index beyond the keys found, "key" and the index.
void HardwareKeyLabel(const HardwareKeyList* keys, LONG index, WCHAR* label, int chars);

// The exit's deletions: the six option buttons, the spin control, the
// signature page, the close and the information buttons, then whatever
// overlay is still open.
void DeleteOptionControls();
