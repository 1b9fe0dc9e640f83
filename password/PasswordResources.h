// The password applet's resource ids: read by password.rc and by its code.
#pragma once

// The applet's icon in the control panel.
#define IDI_APPLET 101

// The invisible dialog through which the applet starts programs.
#define IDD_LAUNCHER 102
