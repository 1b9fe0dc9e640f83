// Cabinets for the installer's tests, made with libgcab (kept apart from the
// device's headers, whose TRUE and FALSE glib defines too).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace device {

using Files = std::vector<std::pair<std::string, std::string>>;

// A cabinet (MSZIP-compressed) holding `files` (name, contents) in order.
std::string MakeCabinet(const Files& files);

}  // namespace device
