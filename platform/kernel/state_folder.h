// The state folder is the device's whole world on the host: the folder and
// its object store must be real folders, so that nothing the device writes or
// deletes lands outside them.
#pragma once

#include <filesystem>
#include <string>

namespace device {

// Makes `folder` and its "store" where they are missing. Empty when both are
// real folders; otherwise a message saying which is not (a link, a file) or
// cannot be made.
std::string PrepareStateFolder(const std::filesystem::path& folder);

}  // namespace device
