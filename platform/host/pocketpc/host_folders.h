// Every host path the front ends write outside the device's own state writes:
// snapshots of a state folder (and restoring one), and the window's
// screenshots. All of it stays beside the state folder STATE:
//   STATE.snapshots/NAME/   a named snapshot (the window's keys, scripts)
//   STATE.screenshots/      the screenshot key's pictures
// plus any folder the command line names (--snapshot DIR, --restore DIR).
#pragma once

#include <cstdint>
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

// Whether `folder` holds a device's state (a "store" folder).
bool IsSnapshot(const std::filesystem::path& folder);

// Whether `snapshot` may take a snapshot of `state`: a new or empty folder,
// or a snapshot to replace; never the state folder, a folder holding it or
// one inside it.
Status CheckSnapshotTarget(const std::filesystem::path& state,
                           const std::filesystem::path& snapshot);

// Copies the folder tree `state` to a hidden folder beside `snapshot`, then
// puts the whole copy in its place in one rename (an older snapshot there
// goes only then). Links and special files are refused.
Status SaveSnapshot(const std::filesystem::path& state, const std::filesystem::path& snapshot);

// Whether `snapshot` may be restored into `state`: a snapshot, apart from
// the state folder, whose store holds at most `storeCapacity` bytes.
Status CheckSnapshotSource(const std::filesystem::path& snapshot,
                           const std::filesystem::path& state, uint64_t storeCapacity);

// Puts a copy of `snapshot` in place of the contents of `state`, refused
// before anything is taken when its store holds more than `storeCapacity`
// bytes. The whole copy is made inside `state` first; once it is, the
// switch is committed by one rename, and a process ended halfway through
// the switch has it finished by SweepLeftovers.
Status RestoreSnapshot(const std::filesystem::path& snapshot, const std::filesystem::path& state,
                       uint64_t storeCapacity);

// Done before a device opens `state`: finishes a restore that was cut off
// (or drops its copy, when cut off before it was whole), and removes named
// snapshots whose writing was cut off.
Status SweepLeftovers(const std::filesystem::path& state);

// Writes `png` as a new file in ScreenshotFolder(state) (made if missing),
// named `stem`-N.png with the first free N; its path, or a failure.
Status SaveScreenshot(const std::filesystem::path& state, std::string_view stem,
                      std::string_view png, std::filesystem::path& written);

}  // namespace pocketpc
