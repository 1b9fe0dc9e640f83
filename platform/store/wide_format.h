// The formatting engine of the wide printf family.
//
// Conversions: %d %i %u %x %X %o %c %s %p %f %e %g %% with the flags - 0 + space
// and #, a width and a precision (either may be *), and the sizes h, l, ll
// and I64. As on the device, %s and %c take wide text (WCHAR), %S and %hs a
// narrow string; long is 32 bits, so %ld takes a 32-bit argument and %lld or
// %I64d a 64-bit one. A NULL string prints as "(null)". An unknown conversion
// is copied as it stands; %n is not supported and prints nothing.
#pragma once

#include <stdarg.h>

#include <string>

#include "windef.h"

namespace device {

std::u16string FormatWide(const WCHAR* format, va_list args);

}  // namespace device
