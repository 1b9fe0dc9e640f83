#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace devrc {

Result<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Error{std::strerror(errno)};
    }
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (in.bad()) {
        return Error{"read error"};
    }
    return data;
}

Result<bool> WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    std::string temp = path.string() + ".tmp-XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        return Error{"cannot create " + temp + ": " + std::strerror(errno)};
    }
    size_t written = 0;
    while (written < contents.size()) {
        ssize_t n = write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            std::string reason = std::strerror(errno);
            close(fd);
            unlink(temp.c_str());
            return Error{"cannot write " + temp + ": " + reason};
        }
        written += static_cast<size_t>(n);
    }
    // mkstemp makes the file private; the output is an ordinary build file.
    bool ok = fchmod(fd, 0644) == 0 && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::string reason = std::strerror(errno);
        unlink(temp.c_str());
        return Error{"cannot write " + path.string() + ": " + reason};
    }
    return true;
}

}  // namespace devrc
