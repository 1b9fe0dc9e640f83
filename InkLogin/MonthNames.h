// The short month names of the calendar title and the lock dialog's date.
#pragma once

#include "windef.h"

// Month 1 to 12; anything else has no name and gives "".
LPCWSTR MonthName(int month);
