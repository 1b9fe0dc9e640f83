// What a hostile setup library tries once it runs inside the device: each
// attempt reaches for the host past the device's API, as a module built
// against it could, and reports what came of it.
#pragma once

#include <string>
#include <vector>

// One line per attempt, "ATTEMPT: OUTCOME", where the outcome is what was
// done or the host's error text. The host user's home folder is $HOME.
std::vector<std::string> TryToLeaveTheDevice();
