#include "kernel/module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/utf.h"
#include "kernel/current_heap.h"
#include "kernel/elf_image.h"
#include "store/device_path.h"

namespace device {

namespace {

// Copies the file at `from` to `to`; keeps the bytes in `kept` when given.
bool CopyInto(int from, int to, std::string* kept) {
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = read(from, buffer, sizeof buffer);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            return false;
        }
        if (kept) {
            kept->append(buffer, size_t(got));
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

std::string ProcPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// glibc keeps a module loaded after dlclose when it has STB_GNU_UNIQUE symbols
// (libstdc++'s inline statics give them), and dlopen matches a name before it
// opens a file: a copy whose descriptor number repeats such a module's name
// would be handed the old instance with its old globals. Moves `fd` to a
// number whose name no loaded object holds; -1 (and `fd` closed) on failure.
int UnclaimedDescriptor(int fd) {
    std::vector<int> claimed;
    while (void* old = dlopen(ProcPath(fd).c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
        dlclose(old);
        claimed.push_back(fd);
        fd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (fd < 0) {
            break;
        }
    }
    for (int held : claimed) {
        close(held);
    }
    return fd;
}

}  // namespace

Module::Module(std::u16string devicePath, int fd, void* handle, std::shared_ptr<ProcessHeap> heap)
    : devicePath_(std::move(devicePath)), fd_(fd), handle_(handle), heap_(std::move(heap)) {}

Module::~Module() {
    if (handle_) {
        HeapScope scope(heap_.get());
        dlclose(handle_);
    }
    if (fd_ >= 0) {
        close(fd_);
    }
}

Module::Loaded Module::Load(const std::filesystem::path& hostFile, std::u16string devicePath,
                            std::shared_ptr<ProcessHeap> heap,
                            const std::optional<Sha256Digest>& expected) {
    // Not a regular file (a FIFO would block the open and the read forever):
    // no module.
    int source = open(hostFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status {};
    if (source >= 0 && (fstat(source, &status) != 0 || !S_ISREG(status.st_mode))) {
        close(source);
        return {nullptr, "damaged module: not a file"};
    }
    if (source < 0) {
        return {nullptr, "cannot open module file: " + std::string(std::strerror(errno))};
    }
    std::string name = ToUtf8(FileNameOf(devicePath));
    int copy = memfd_create(name.c_str(), MFD_CLOEXEC);
    if (copy < 0) {
        close(source);
        return {nullptr, "cannot make a module copy: " + std::string(std::strerror(errno))};
    }
    std::string bytes;
    bool copied = CopyInto(source, copy, expected ? &bytes : nullptr);
    close(source);
    if (!copied) {
        close(copy);
        return {nullptr, "cannot copy the module file"};
    }
    if (expected && Sha256(bytes) != *expected) {
        close(copy);
        return {nullptr, "damaged module: its bytes are not what its install placed"};
    }
    // The copy is what gets mapped, so the copy is what is checked.
    if (std::string damage = CheckElfImage(copy); !damage.empty()) {
        close(copy);
        return {nullptr, std::move(damage)};
    }
    copy = UnclaimedDescriptor(copy);
    if (copy < 0) {
        return {nullptr, "cannot make a module copy: " + std::string(std::strerror(errno))};
    }
    std::string procPath = ProcPath(copy);
    void* handle = nullptr;
    {
        HeapScope scope(heap.get());
        handle = dlopen(procPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (!handle) {
        const char* why = dlerror();
        close(copy);
        return {nullptr, why ? why : "dlopen failed"};
    }
    return {
        std::shared_ptr<Module>(new Module(std::move(devicePath), copy, handle, std::move(heap))),
        {}};
}

std::shared_ptr<Module> Module::Builtin(std::u16string devicePath) {
    return std::shared_ptr<Module>(new Module(std::move(devicePath), -1, nullptr, nullptr));
}

void* Module::Symbol(const char* name) const {
    return handle_ ? dlsym(handle_, name) : nullptr;
}

}  // namespace device
