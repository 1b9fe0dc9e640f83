// The device's one policy for replacing a host file, so that a crash or a
// power cut at any moment leaves either the old content or the new, never a
// mix and never an empty file:
//   1. the new content goes to a temporary beside the file (always a new
//      file: whatever lies at its name, a leftover or a planted link, goes
//      first), and is synced;
//   2. the temporary is renamed over the file;
//   3. the folder is synced, which makes the rename durable.
// A failure before the rename leaves the file as it was and the temporary
// gone; a failure of the last sync leaves the new content in place, maybe
// not yet durable, and is reported. Temporaries a crash leaves behind carry
// a name no device path can have and are removed at the next start
// (RemoveTemporaries).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <span>
#include <string_view>

#include "base/host_files.h"

namespace device {

// Ends the name of every temporary. A colon is in no device file name.
inline constexpr std::string_view kTemporarySuffix = ":new";

// 0, or the errno of the step that failed.
int ReplaceFile(HostFiles& files, const std::filesystem::path& path, std::span<const char> bytes,
                mode_t mode = 0644);
// Syncs the folder that holds `path`.
int SyncFolderOf(HostFiles& files, const std::filesystem::path& path);
// Removes every temporary under `folder` (all levels); the number removed.
int RemoveTemporaries(HostFiles& files, const std::filesystem::path& folder);

}  // namespace device
