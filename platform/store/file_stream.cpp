#include "store/file_stream.h"

#include <cerrno>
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

// Whether `bytes` more fit the store; errno ENOSPC when not.
bool Fits(const Cookie& cookie, size_t bytes) {
    if (cookie.space && !cookie.space->Fits(cookie.fd, bytes)) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

ssize_t Write(void* state, const char* data, size_t size) {
    auto& cookie = *static_cast<Cookie*>(state);
    if (!cookie.text) {
        return Fits(cookie, size) && WriteAll(cookie, data, size) ? static_cast<ssize_t>(size) : -1;
    }
    std::string translated;
    translated.reserve(size + size / 16);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            translated += '\r';
        }
        translated += data[i];
    }
    return Fits(cookie, translated.size()) && WriteAll(cookie, translated.data(), translated.size())
               ? static_cast<ssize_t>(size)
               : -1;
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
    int result = 0;
    if (cookie->files == nullptr) {
        result = ::close(cookie->fd);
    } else {
        int error = cookie->changed ? cookie->files->Sync(cookie->fd) : 0;
        const int closed = cookie->files->Close(cookie->fd);
        error = error != 0 ? error : closed;
        if (error == 0 && cookie->changed) {
            error = cookie->files->SyncFolder(cookie->folder);
        }
        if (error != 0) {
            errno = error;
            result = -1;
        }
    }
    delete cookie;
    return result;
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
