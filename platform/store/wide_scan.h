// The scanning engine of swscanf and fwscanf (conversions: see wcrt.h).
#pragma once

#include <stdarg.h>

#include "windef.h"

namespace device {

// Characters for the scanner, one UTF-16 unit at a time.
class ScanInput {
  public:
    virtual ~ScanInput() = default;
    // The next unit, or -1 at the end of the input.
    virtual int Peek() = 0;
    virtual void Advance() = 0;
};

int ScanWide(ScanInput& input, const WCHAR* format, va_list args);

}  // namespace device
