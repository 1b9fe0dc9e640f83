#include "store/file_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>

#include "store/store_space.h"

#include <unistd.h>

namespace device {

namespace {

struct Cookie {
    int fd;
    bool text;
    std::shared_ptr<const StoreSpace> space;
    // A byte read ahead to see whether a "\r" at the end of a read ends a line.
    int pending = -1;
    // Set for a stream that may write.
    HostFiles* files = nullptr;
    std::filesystem::path folder = {};
    bool changed = false;
    // The errno of the first write that stored less than it was given.
    int failure = 0;
};

ssize_t ReadRaw(int fd, char* out, size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, out, size);
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

ssize_t ReadText(Cookie& cookie, char* out, size_t size) {
    size_t total = 0;
    if (cookie.pending >= 0) {
        out[total++] = static_cast<char>(cookie.pending);
        cookie.pending = -1;
    }
    if (total < size) {
        const ssize_t got = ReadRaw(cookie.fd, out + total, size - total);
        if (got < 0) {
            return -1;
        }
        total += static_cast<size_t>(got);
    }
    size_t written = 0;
    for (size_t i = 0; i < total; ++i) {
        const char c = out[i];
        if (c == '\r' && i + 1 < total && out[i + 1] == '\n') {
            continue;
        }
        if (c == '\r' && i + 1 == total) {
            char next = 0;
            const ssize_t peeked = ReadRaw(cookie.fd, &next, 1);
            if (peeked == 1 && next == '\n') {
                out[written++] = '\n';
                continue;
            }
            if (peeked == 1) {
                cookie.pending = static_cast<unsigned char>(next);
            }
        }
        out[written++] = c;
    }
    return static_cast<ssize_t>(written);
}

ssize_t Read(void* state, char* out, size_t size) {
    auto& cookie = *static_cast<Cookie*>(state);
    return cookie.text ? ReadText(cookie, out, size) : ReadRaw(cookie.fd, out, size);
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(Cookie& cookie, const char* data, size_t size) {
    if (cookie.files == nullptr) {
        return WriteAll(cookie.fd, data, size);
    }
    cookie.changed = true;
    if (const int error = cookie.files->Write(cookie.fd, {data, size}); error != 0) {
        errno = error;
        return false;
    }
    return true;
}

// The bytes the store lets this stream write where it stands.
uint64_t Writable(const Cookie& cookie) {
    return cookie.space ? cookie.space->Writable(cookie.fd) : UINT64_MAX;
}

// Writes the longest part of `data` that fits the store: its count, with
// errno ENOSPC when that is not all of it.
size_t WriteBinary(Cookie& cookie, const char* data, size_t size) {
    const size_t fits = static_cast<size_t>(std::min<uint64_t>(size, Writable(cookie)));
    if (fits > 0 && !WriteAll(cookie, data, fits)) {
        return 0;
    }
    if (fits < size) {
        errno = ENOSPC;
    }
    return fits;
}

// As WriteBinary, with each "\n" stored as "\r\n": a line end that does not
// fit whole is not begun, so the file never ends in half of one.
size_t WriteText(Cookie& cookie, const char* data, size_t size) {
    const uint64_t room = Writable(cookie);
    std::string translated;
    translated.reserve(size + size / 16);
    size_t taken = 0;
    for (; taken < size; ++taken) {
        const size_t needed = data[taken] == '\n' ? 2 : 1;
        if (translated.size() + needed > room) {
            break;
        }
        if (data[taken] == '\n') {
            translated += '\r';
        }
        translated += data[taken];
    }
    if (!translated.empty() && !WriteAll(cookie, translated.data(), translated.size())) {
        return 0;
    }
    if (taken < size) {
        errno = ENOSPC;
    }
    return taken;
}

// The C library takes the result as the count of bytes written (it must
// never be negative): a short count marks the stream as failed and fwrite
// reports it. A buffered stream's bytes that fwrite already counted and a
// later flush could not store are lost to the library, so the first failure
// is kept for Close to report.
ssize_t Write(void* state, const char* data, size_t size) {
    auto& cookie = *static_cast<Cookie*>(state);
    const size_t taken =
        cookie.text ? WriteText(cookie, data, size) : WriteBinary(cookie, data, size);
    if (taken < size && cookie.failure == 0) {
        cookie.failure = errno != 0 ? errno : EIO;
    }
    return static_cast<ssize_t>(taken);
}

int Seek(void* state, off64_t* position, int whence) {
    auto& cookie = *static_cast<Cookie*>(state);
    off64_t offset = *position;
    if (cookie.pending >= 0 && whence == SEEK_CUR) {
        offset -= 1;
    }
    cookie.pending = -1;
    const off64_t result = ::lseek64(cookie.fd, offset, whence);
    if (result < 0) {
        return -1;
    }
    *position = result;
    return 0;
}

int Close(void* state) {
    auto* cookie = static_cast<Cookie*>(state);
    int error = 0;
    if (cookie->files == nullptr) {
        error = ::close(cookie->fd) == 0 ? 0 : errno;
    } else {
        // What was written is kept durable even when some of it was lost.
        error = cookie->changed ? cookie->files->Sync(cookie->fd) : 0;
        const int closed = cookie->files->Close(cookie->fd);
        error = error != 0 ? error : closed;
        if (error == 0 && cookie->changed) {
            error = cookie->files->SyncFolder(cookie->folder);
        }
    }
    error = cookie->failure != 0 ? cookie->failure : error;
    delete cookie;
    if (error != 0) {
        errno = error;
        return -1;
    }
    return 0;
}

FILE* OpenStream(Cookie* cookie, const char* mode) {
    const int fd = cookie->fd;
    FILE* stream = fopencookie(cookie, mode, cookie_io_functions_t{Read, Write, Seek, Close});
    if (stream == nullptr) {
        const int error = errno;
        ::close(fd);
        delete cookie;
        errno = error;
    }
    return stream;
}

}  // namespace

FILE* OpenFileStream(int fd, const char* mode, bool text) {
    return OpenStream(new Cookie{fd, text, nullptr}, mode);
}

FILE* OpenWritingStream(int fd, const char* mode, bool text, HostFiles& files,
                        std::filesystem::path folder, bool made,
                        std::shared_ptr<const StoreSpace> space) {
    auto* cookie = new Cookie{fd, text, std::move(space)};
    cookie->files = &files;
    cookie->folder = std::move(folder);
    cookie->changed = made;
    return OpenStream(cookie, mode);
}

}  // namespace device
