// Reading the platform's owner record into the owner card's texts.
#pragma once

#include "InkLogin/OwnerInfo.h"

// Fills `info` from the value "Owner" under HKEY_CURRENT_USER\ControlPanel\Owner
// (its first 768 bytes). When the key or the value cannot be read, `info`
// stays absent.
void ReadOwnerInfo(OwnerInfo* info);
