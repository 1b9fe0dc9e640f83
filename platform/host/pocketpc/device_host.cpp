/*
 * Wraps at most one device::Device, opened over a host state folder, and turns each script or
 * window request into a call on it with a Status in words. Every method first checks that a device
 * is open; when none is, Status methods return NoDevice(), and the others return false, nullopt or
 * an empty result. Open is the only place a device is made, so it also resets the log cursor and
 * passes on the change listener. Snapshots copy the state folder: saving waits for the device to
 * go idle first, and restoring closes the device, replaces the folder, then reopens and reboots
 * it. Registry requests take "HKCU\..." or "HKLM\..." keys, which SplitKey turns into a root
 * handle and a UTF-16 path.
 */
#include "device_host.h"

#include "base/utf.h"
#include "host_file.h"
#include "host_folders.h"
#include "winreg.h"

namespace pocketpc {

namespace {

// A registry key as the device's calls take it: the root handle and the rest of the path in
// UTF-16.
struct KeyPath {
    HKEY root;
    std::u16string path;
};

// "HKCU\a\b" or "HKLM\a\b"; the parser lets nothing else through.
KeyPath SplitKey(const std::string& key) {
    // Anything not starting with HKLM counts as HKCU. substr(5) drops the four root letters and
    // the backslash: "HKCU\Software\X" gives u"Software\X", and "HKCU\" alone gives an empty path.
    const HKEY root = key.starts_with("HKLM") ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    return {root, device::FromUtf8(key.size() > 5 ? key.substr(5) : "")};
}

// Why a program did not start, in words where the reason is a common one.
std::string LaunchErrorText(DWORD error) {
    // Four common Win32 codes get words; any other code comes out as "error N".
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
            return "no such file";
        case ERROR_PATH_NOT_FOUND:
            return "no such folder";
        case ERROR_BAD_FORMAT:
            return "not a program of the device";
        case ERROR_ACCESS_DENIED:
            return "access denied";
        default:
            return "error " + std::to_string(error);
    }
}

}  // namespace

// The one failure shared by every Status method called while no device is open.
Status DeviceHost::NoDevice() {
    return Status::Failure("no device is open");
}

DeviceHost::DeviceHost(device::ClockMode clock) : clock_(clock) {}

DeviceHost::~DeviceHost() = default;

Status DeviceHost::Open(const std::filesystem::path& folder) {
    // The old device is closed before its folder is touched. If any later step fails, the host is
    // left with no device rather than the old one.
    device_.reset();
    if (const std::string problem = device::Device::PrepareStateFolder(folder); !problem.empty()) {
        return Status::Failure(problem);
    }
    // A restore cut off halfway is finished before the device reads a file.
    if (Status swept = SweepLeftovers(folder); !swept.ok()) {
        return swept;
    }
    device_ = std::make_unique<device::Device>(folder, clock_);
    folder_ = folder;
    // The new device's log is counted from its start, so TakeNewLog does not skip lines.
    logTaken_ = 0;
    // Passed on again so the front end keeps getting wake-ups from the reopened device.
    device_->SetChangeListener(changeListener_);
    return Status::Ok();
}

Status DeviceHost::SaveSnapshot(const std::filesystem::path& folder) {
    if (!device_) {
        return NoDevice();
    }
    // Nothing is half-written while the device is idle: every write it
    // reported is in the state folder.
    if (Status settled = RunUntilIdle(); !settled.ok()) {
        return settled;
    }
    // Qualified to call the free function, not this member of the same name; it copies the open
    // state folder_ into `folder`.
    if (Status saved = pocketpc::SaveSnapshot(folder_, folder); !saved.ok()) {
        return saved;
    }
    device_->WriteLog("snapshot: saved to " + folder.string());
    return Status::Ok();
}

Status DeviceHost::RestoreSnapshot(const std::filesystem::path& folder) {
    if (!device_) {
        return NoDevice();
    }
    // Read while the device is still open; after the reset below there is nothing to ask.
    const uint64_t capacity = device_->Space().capacity;
    // Refused before the device stops: a bad snapshot costs nothing.
    if (Status source = CheckSnapshotSource(folder, folder_, capacity); !source.ok()) {
        return source;
    }
    device_.reset();  // every process ends, every file is closed
    // The result is kept, not returned, so the device reopens first whether or not the restore
    // worked.
    const Status restored = pocketpc::RestoreSnapshot(folder, folder_, capacity);
    // The device opens again either way: restored, or as it was.
    if (Status opened = Open(folder_); !opened.ok()) {
        // A failure to reopen wins over the restore's own result and leaves the host with no
        // device.
        return opened;
    }
    if (!restored.ok()) {
        return restored;
    }
    device_->WriteLog("snapshot: restored from " + folder.string());
    // Only a successful restore reaches here; the reboot's Status becomes the result.
    return Reboot();
}

Status DeviceHost::Snapshot(const std::string& action, const std::string& name) {
    if (!device_) {
        return NoDevice();
    }
    // The name is checked before it becomes part of a path under the state folder.
    if (!IsSnapshotName(name)) {
        return Status::Failure("a snapshot's name is letters, digits, '-', '_' and '.': " + name);
    }
    const std::filesystem::path folder = NamedSnapshot(folder_, name);
    // Any action other than "save" is taken as a restore; the parser only lets "save" and
    // "restore" through.
    if (action == "save") {
        return SaveSnapshot(folder);
    }
    std::error_code error;
    // The error_code overload makes a filesystem error count as "no snapshot" instead of throwing.
    if (!std::filesystem::is_directory(folder, error)) {
        return Status::Failure("no snapshot " + name + " (" + folder.string() + ")");
    }
    return RestoreSnapshot(folder);
}

Status DeviceHost::Reset(bool factory) {
    // A factory reset is Clean, which reboots with the true flag; otherwise this is a plain
    // Reboot.
    return factory ? Clean() : Reboot();
}

bool DeviceHost::PoweredOn() {
    return device_ && device_->PoweredOn();
}

std::vector<std::string> DeviceHost::TakeNewLog() {
    std::vector<std::string> lines;
    if (device_) {
        for (const device::LogLine& line : device_->LogFrom(logTaken_)) {
            lines.push_back(std::to_string(line.tick) + " " + line.text);
        }
        logTaken_ += lines.size();
    }
    return lines;
}

Status DeviceHost::Clean() {
    if (!device_) {
        return NoDevice();
    }
    return device_->Reboot(true) ? Status::Ok() : Status::Failure("the device did not boot");
}

Status DeviceHost::SetClock(const LocalTime& time) {
    if (!device_) {
        return NoDevice();
    }
    // Zero-initialised, so the day of week and milliseconds stay 0. Each field is cast to a 16-bit
    // WORD.
    SYSTEMTIME system{};
    system.wYear = static_cast<WORD>(time.year);
    system.wMonth = static_cast<WORD>(time.month);
    system.wDay = static_cast<WORD>(time.day);
    system.wHour = static_cast<WORD>(time.hour);
    system.wMinute = static_cast<WORD>(time.minute);
    system.wSecond = static_cast<WORD>(time.second);
    return device_->SetLocalTime(system) ? Status::Ok()
                                         : Status::Failure("the device refused the time");
}

Status DeviceHost::Run(const std::string& devicePath, const std::string& arguments) {
    if (!device_) {
        return NoDevice();
    }
    const device::Launched started =
        device_->Launch(device::FromUtf8(devicePath), device::FromUtf8(arguments));
    // A missing process means the launch failed; started.error says why.
    if (!started.process) {
        return Status::Failure("cannot start " + devicePath + ": " +
                               LaunchErrorText(started.error));
    }
    return Status::Ok();
}

Status DeviceHost::Power() {
    if (!device_) {
        return NoDevice();
    }
    device_->PowerButton();
    return Status::Ok();
}

Status DeviceHost::Reboot() {
    if (!device_) {
        return NoDevice();
    }
    return device_->Reboot(false) ? Status::Ok() : Status::Failure("the device did not boot");
}

Status DeviceHost::Password(const std::string& action, const std::string& text) {
    if (!device_) {
        return NoDevice();
    }
    bool done = false;
    // "set" also makes the password active. "clear" empties it and turns it off. Any other action
    // only switches it: "on" turns it on, and anything else, such as "off", turns it off.
    if (action == "set") {
        done = device_->SetPassword(device::FromUtf8(text), true);
    } else if (action == "clear") {
        done = device_->SetPassword(u"", false);
    } else {
        done = device_->SetPasswordActive(action == "on");
    }
    return done ? Status::Ok() : Status::Failure("the device refused password " + action);
}

Status DeviceHost::Advance(int64_t milliseconds) {
    if (!device_) {
        return NoDevice();
    }
    return device_->Advance(static_cast<uint64_t>(milliseconds))
               ? Status::Ok()
               : Status::Failure("the device did not settle while the clock moved");
}

Status DeviceHost::RunUntilIdle() {
    if (!device_) {
        return NoDevice();
    }
    return device_->RunUntilIdle()
               ? Status::Ok()
               : Status::Failure("the device is still busy after " +
                                 std::to_string(device::Device::kIdleLimit.count()) + " seconds");
}

Status DeviceHost::CopyFailure(DWORD error, const std::filesystem::path& hostFile,
                               const std::string& devicePath) {
    // Only a full store gets the numbers, in whole KB by integer division: 1,536,000 bytes free
    // shows as 1500 KB. The caller has already checked that device_ is open.
    if (error == ERROR_DISK_FULL) {
        const device::StoreSpace space = device_->Space();
        return Status::Failure("cannot copy " + hostFile.string() + " to " + devicePath +
                               ": it does not fit in the device's store (" +
                               std::to_string(space.room / 1024) + " KB free of " +
                               std::to_string(space.capacity / 1024) + " KB)");
    }
    return Status::Failure("cannot copy " + hostFile.string() + " to " + devicePath);
}

Status DeviceHost::Put(const std::filesystem::path& hostFile, const std::string& devicePath) {
    if (!device_) {
        return NoDevice();
    }
    // A non-empty reason means the device refuses copies right now. The refusal also goes into the
    // device's own log before any file is read.
    if (const std::string locked = device_->LockedReason(); !locked.empty()) {
        device_->WriteLog("put: " + devicePath + " refused: " + locked);
        return Status::Failure("cannot copy " + hostFile.string() + " to " + devicePath + ": " +
                               locked);
    }
    const DWORD error = device_->PutFile(hostFile, device::FromUtf8(devicePath));
    return error == ERROR_SUCCESS ? Status::Ok() : CopyFailure(error, hostFile, devicePath);
}

Status DeviceHost::Get(const std::string& devicePath, const std::filesystem::path& hostFile) {
    if (!device_) {
        return NoDevice();
    }
    const std::optional<std::string> contents = device_->Get(device::FromUtf8(devicePath));
    // nullopt from the device means the file does not exist; nothing is written on the host then.
    if (!contents) {
        return Status::Failure("the device has no file " + devicePath);
    }
    return WriteOutputFile(hostFile, *contents);
}

Status DeviceHost::InstallCabinet(const std::filesystem::path& hostFile) {
    if (!device_) {
        return NoDevice();
    }
    // Starts as success, so a failure that leaves it unset falls through to the generic message
    // below.
    DWORD error = ERROR_SUCCESS;
    if (device_->InstallCabinet(hostFile, &error)) {
        return Status::Ok();
    }
    // Access denied is explained by the lock only when the device reports one; otherwise it is
    // treated as an ordinary copy failure.
    if (error == ERROR_ACCESS_DENIED) {
        if (const std::string locked = device_->LockedReason(); !locked.empty()) {
            return Status::Failure("cannot install " + hostFile.filename().string() + ": " +
                                   locked);
        }
    }
    return error != ERROR_SUCCESS
               ? CopyFailure(error, hostFile, "\\My Documents\\" + hostFile.filename().string())
               : Status::Failure("the device cannot take " + hostFile.string());
}

Status DeviceHost::Uninstall(const std::string& package) {
    if (!device_) {
        return NoDevice();
    }
    return device_->Uninstall(device::FromUtf8(package))
               ? Status::Ok()
               : Status::Failure("the device cannot start the removal of " + package);
}

bool DeviceHost::FileExists(const std::string& devicePath) {
    if (!device_) {
        return false;
    }
    return device_->FileExists(device::FromUtf8(devicePath));
}

Status DeviceHost::SetValue(const std::string& key, const device::RegistryValue& value) {
    if (!device_) {
        return NoDevice();
    }
    const KeyPath where = SplitKey(key);
    const LONG result = device_->SetValue(where.root, where.path, value);
    return result == ERROR_SUCCESS
               ? Status::Ok()
               : Status::Failure("the registry refused the value: error " + std::to_string(result));
}

Status DeviceHost::DeleteValue(const std::string& key, const std::string& name) {
    if (!device_) {
        return NoDevice();
    }
    const KeyPath where = SplitKey(key);
    // Checked first, so a missing key gets its own message instead of a bare delete error code.
    if (!device_->KeyExists(where.root, where.path)) {
        return Status::Failure("no such key");
    }
    const LONG result = device_->DeleteValue(where.root, where.path, device::FromUtf8(name));
    return result == ERROR_SUCCESS
               ? Status::Ok()
               : Status::Failure("cannot delete the value: error " + std::to_string(result));
}

std::optional<device::RegistryValue> DeviceHost::QueryValue(const std::string& key,
                                                            const std::string& name) {
    if (!device_) {
        return std::nullopt;
    }
    const KeyPath where = SplitKey(key);
    // The same nullopt comes back whether no device is open or the device finds nothing.
    return device_->QueryValue(where.root, where.path, device::FromUtf8(name));
}

std::optional<std::vector<device::RegistryValue>> DeviceHost::ListValues(const std::string& key) {
    if (!device_) {
        return std::nullopt;
    }
    const KeyPath where = SplitKey(key);
    return device_->Values(where.root, where.path);
}

std::vector<std::string> DeviceHost::EventLog() {
    std::vector<std::string> lines;
    if (device_) {
        // The whole log from the start, formatted like TakeNewLog's lines; logTaken_ does not
        // move.
        for (const device::LogLine& line : device_->Log()) {
            lines.push_back(std::to_string(line.tick) + " " + line.text);
        }
    }
    return lines;
}

}  // namespace pocketpc
