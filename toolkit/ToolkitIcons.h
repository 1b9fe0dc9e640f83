// The icons the toolkit's controls draw, by resource id. A program's
// resource script supplies those of the controls it uses under these names
// (it includes this header through its own), and the controls draw them by
// the same names.
#pragma once

// The scroll bar: the thumb's grip and the arrows.
#define IDI_SCROLL_GRIP 179
#define IDI_SCROLL_DOWN_PRESSED 180
#define IDI_SCROLL_DOWN 181
#define IDI_SCROLL_UP_PRESSED 182
#define IDI_SCROLL_UP 183

// The digit spin: digit d is the first id + 3d released, + 1 with its lower
// half pressed, + 2 with its upper half pressed; the login program's series
// starts elsewhere. A hidden digit has one picture.
#define IDI_DIGITS 136
#define IDI_DIGITS_LOGIN 120
#define IDI_DIGIT_HIDDEN 184

// The close buttons of the information box, the preview and the message frame.
#define IDI_DIALOG_CLOSE 118
#define IDI_DIALOG_CLOSE_PRESSED 120

// The information box: its title icon and the product's picture.
#define IDI_INFO_TITLE 229
#define IDI_INFO_PICTURE 186

// The message frame's title icon.
#define IDI_MESSAGE_TITLE 190

// The full-screen warning: its two pictures, its Cancel and Ok buttons.
#define IDI_WARNING_DELETE 172
#define IDI_WARNING_MISMATCH 191
#define IDI_WARNING_CANCEL 110
#define IDI_WARNING_CANCEL_DISABLED 111
#define IDI_WARNING_CANCEL_PRESSED 112
#define IDI_WARNING_OK 166
#define IDI_WARNING_OK_DISABLED 167
#define IDI_WARNING_OK_PRESSED 168

// The Ok warning box: its panel and its Ok button.
#define IDI_OK_WARNING_PANEL 120
#define IDI_OK_WARNING_OK 116
#define IDI_OK_WARNING_OK_PRESSED 117
