// Every host path the front ends write outside the device's own state writes:
// snapshots of a state folder (and restoring one), and the window's
// screenshots. All of it stays beside the state folder STATE:
//   STATE.snapshots/NAME/   a named snapshot (the window's keys, scripts)
//   STATE.screenshots/      the screenshot key's pictures
// plus any folder the command line names (--snapshot DIR, --restore DIR).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "status.h"

namespace pocketpc {

// STATE.snapshots/NAME beside `state`.
std::filesystem::path NamedSnapshot(const std::filesystem::path& state, std::string_view name);
// STATE.screenshots beside `state`.
std::filesystem::path ScreenshotFolder(const std::filesystem::path& state);
// Whether `name` can name a snapshot: letters, digits, '-', '_' and '.',
// 1 to 64 of them, not starting with '.'.
bool IsSnapshotName(std::string_view name);

// Copies the folder tree `state` to `snapshot`, replacing what was there
// only once the copy is whole and on disk, entry by entry (the copy is made
// inside `snapshot`, the one folder a confined device may write there).
// Links and special files are refused.
Status SaveSnapshot(const std::filesystem::path& state, const std::filesystem::path& snapshot);
// Puts a copy of `snapshot` in place of the contents of `state`, once the
// copy is whole, each entry (store, registry, password) in one exchange.
// `snapshot` must look like a state folder (hold a "store" folder).
Status RestoreSnapshot(const std::filesystem::path& snapshot, const std::filesystem::path& state);

// Writes `png` as a new file in ScreenshotFolder(state) (made if missing),
// named `stem`-N.png with the first free N; its path, or a failure.
Status SaveScreenshot(const std::filesystem::path& state, std::string_view stem,
                      std::string_view png, std::filesystem::path& written);

}  // namespace pocketpc
