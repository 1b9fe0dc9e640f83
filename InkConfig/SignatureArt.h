// What the signature page shows besides its icons (named in
// InkConfigResources.h).
#pragma once

#include "windows.h"

// The warning dialog's pictures: kind 0 asks before the template is deleted,
// kind 3 says the three samples differ too much.
constexpr int kDeletePicture = 0;
constexpr int kMismatchPicture = 3;
