// The broker: a small process that stays outside the confined device and does
// for it the two things that need the host: reading a file the user dropped on
// the window, and playing the device's sounds. The device hands it a path and
// gets back a private copy of the bytes (an anonymous file), never access to
// the user's files.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace pocketpc {

// A file's bytes the device may read at `path()`: the host file itself, or a
// copy the broker made (an anonymous file, read through /proc/self/fd).
class HostFileCopy {
  public:
    static HostFileCopy Direct(std::filesystem::path path);
    // Takes `fd`.
    static HostFileCopy Anonymous(int fd);
    HostFileCopy(HostFileCopy&& other) noexcept;
    HostFileCopy& operator=(HostFileCopy&&) = delete;
    HostFileCopy(const HostFileCopy&) = delete;
    ~HostFileCopy();

    const std::filesystem::path& path() const { return path_; }

  private:
    HostFileCopy(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}
    std::filesystem::path path_;
    int fd_ = -1;
};

// The device's end of the broker.
class FileBroker {
  public:
    using Player = std::function<void(std::string_view wav)>;

    // Splits the process in two. In the parent, which becomes the broker, it
    // serves the device until the device ends and returns the status to exit
    // with (the device's own); `play` plays a sound there. In the child, the
    // device, it returns nothing and `client` is the way to the broker. The
    // device ends when the broker does.
    struct Split {
        std::optional<int> brokerExit;
        std::unique_ptr<FileBroker> client;
    };
    static Split Start(const Player& play);

    // The broker's side: answers the device on `socket` until it closes its
    // end (or breaks the protocol).
    static void Serve(int socket, const Player& play);

    explicit FileBroker(int socket);
    ~FileBroker();
    FileBroker(const FileBroker&) = delete;
    FileBroker& operator=(const FileBroker&) = delete;

    // A private copy of the host file `path`, or nothing and why in `error`.
    std::optional<HostFileCopy> Fetch(const std::string& path, std::string& error);
    void Play(std::string_view wav);

  private:
    std::mutex mutex_;
    int socket_;
};

}  // namespace pocketpc
