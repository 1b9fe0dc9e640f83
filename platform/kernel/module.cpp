#include "kernel/module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kernel/text.h"
#include "store/utf8.h"

namespace device {

namespace {

bool CopyInto(int from, int to) {
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = read(from, buffer, sizeof buffer);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            ssize_t written = write(to, buffer + done, size_t(got - done));
            if (written < 0) {
                return false;
            }
            done += written;
        }
    }
}

}  // namespace

Module::Module(std::u16string device_path, int fd, void* handle)
    : device_path_(std::move(device_path)), fd_(fd), handle_(handle) {}

Module::~Module() {
    if (handle_) {
        dlclose(handle_);
    }
    if (fd_ >= 0) {
        close(fd_);
    }
}

Module::Loaded Module::Load(const std::filesystem::path& host_file, std::u16string device_path) {
    int source = open(host_file.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) {
        return {nullptr, "cannot open module file: " + std::string(std::strerror(errno))};
    }
    std::string name = ToUtf8(FileNameOf(device_path));
    int copy = memfd_create(name.c_str(), MFD_CLOEXEC);
    if (copy < 0) {
        close(source);
        return {nullptr, "cannot make a module copy: " + std::string(std::strerror(errno))};
    }
    bool copied = CopyInto(source, copy);
    close(source);
    if (!copied) {
        close(copy);
        return {nullptr, "cannot copy the module file"};
    }
    std::string proc_path = "/proc/self/fd/" + std::to_string(copy);
    void* handle = dlopen(proc_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        close(copy);
        return {nullptr, why ? why : "dlopen failed"};
    }
    return {std::shared_ptr<Module>(new Module(std::move(device_path), copy, handle)), {}};
}

std::shared_ptr<Module> Module::Builtin(std::u16string device_path) {
    return std::shared_ptr<Module>(new Module(std::move(device_path), -1, nullptr));
}

void* Module::Symbol(const char* name) const {
    return handle_ ? dlsym(handle_, name) : nullptr;
}

}  // namespace device
