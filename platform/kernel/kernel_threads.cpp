// Threads, processes and guests of the kernel.
#include <algorithm>
#include <system_error>

#include "base/utf.h"
#include "kernel/current.h"
#include "kernel/kernel.h"
#include "kernel/machine.h"
#include "kernel/thread_exit.h"

namespace device {

namespace {

constexpr int kShowNormal = 1;  // the show command a started program receives

}  // namespace

Kernel::StartResult Kernel::StartProcess(std::u16string_view path,
                                         std::u16string_view command_line) {
    std::optional<std::filesystem::path> host = machine_.ResolveFile(path);
    std::error_code error;
    if (!host || !std::filesystem::is_regular_file(*host, error)) {
        Log("process start failed: " + ToUtf8(path) + ": no such file");
        return {nullptr, nullptr, ERROR_FILE_NOT_FOUND};
    }
    Module::Loaded loaded = Module::Load(*host, std::u16string(path));
    if (!loaded.module) {
        Log("process start failed: " + ToUtf8(path) + ": " + loaded.error);
        return {nullptr, nullptr, ERROR_BAD_FORMAT};
    }
    using EntryPoint = int(WINAPI*)(HINSTANCE, HINSTANCE, LPWSTR, int);
    auto entry = reinterpret_cast<EntryPoint>(loaded.module->Symbol("WinMain"));
    if (!entry) {
        Log("process start failed: " + ToUtf8(path) + ": no WinMain");
        return {nullptr, nullptr, ERROR_BAD_FORMAT};
    }
    // Declared before the lock so that a module left unused unloads after
    // the lock is released.
    std::shared_ptr<Module> image = std::move(loaded.module);
    std::lock_guard lock(mutex_);
    if (shutting_down_) {
        return {nullptr, nullptr, ERROR_NOT_READY};
    }
    std::shared_ptr<Process> process = NewProcess(path);
    process->command_line = command_line;
    process->image = image;
    modules_[process->instance] = image;
    std::shared_ptr<Thread> main = LaunchThread(process, [entry, process] {
        return DWORD(entry(process->instance, nullptr, process->command_line.data(), kShowNormal));
    });
    if (!main) {
        processes_.erase(process->id);
        modules_.erase(process->instance);
        process->image.reset();
        Log("process start failed: " + ToUtf8(path) + ": no thread");
        return {nullptr, nullptr, ERROR_NOT_ENOUGH_MEMORY};
    }
    process->main_thread_id = main->id;
    Log("process " + std::to_string(process->id) + " started: " + ToUtf8(path));
    return {process, main, ERROR_SUCCESS};
}

Kernel::StartResult Kernel::StartBuiltin(std::u16string_view path, std::u16string_view command_line,
                                         std::function<DWORD()> body) {
    std::lock_guard lock(mutex_);
    if (shutting_down_) {
        return {nullptr, nullptr, ERROR_NOT_READY};
    }
    std::shared_ptr<Process> process = NewProcess(path);
    process->command_line = command_line;
    std::shared_ptr<Thread> main = LaunchThread(process, std::move(body));
    if (!main) {
        processes_.erase(process->id);
        Log("process start failed: " + ToUtf8(path) + ": no thread");
        return {nullptr, nullptr, ERROR_NOT_ENOUGH_MEMORY};
    }
    process->main_thread_id = main->id;
    Log("process " + std::to_string(process->id) + " started: " + ToUtf8(path));
    return {process, main, ERROR_SUCCESS};
}

std::shared_ptr<Process> Kernel::NewProcess(std::u16string_view path) {
    auto process = std::make_shared<Process>();
    process->id = next_process_id_++;
    process->path = path;
    process->instance = static_cast<HINSTANCE>(NewHandleValue());
    processes_[process->id] = process;
    return process;
}

std::shared_ptr<Thread> Kernel::StartThread(const std::shared_ptr<Process>& process,
                                            LPTHREAD_START_ROUTINE routine, LPVOID parameter) {
    if (process->ending || shutting_down_) {
        return nullptr;
    }
    return LaunchThread(process, [routine, parameter] { return routine(parameter); });
}

std::shared_ptr<Thread> Kernel::LaunchThread(const std::shared_ptr<Process>& process,
                                             std::function<DWORD()> body) {
    auto thread = std::make_shared<Thread>();
    thread->id = next_thread_id_++;
    thread->process = process;
    try {
        // The new thread first takes the lock the caller holds, so it starts
        // only once it is registered below.
        thread->host =
            std::thread([this, thread, body = std::move(body)] { RunThread(thread, body); });
    } catch (const std::system_error&) {
        return nullptr;
    }
    process->threads.push_back(thread);
    threads_[thread->id] = thread;
    ++running_;
    return thread;
}

void Kernel::RunThread(const std::shared_ptr<Thread>& thread, const std::function<DWORD()>& body) {
    { std::lock_guard gate(mutex_); }
    DWORD exit_code = 0;
    {
        ContextBinding binding({&machine_, thread->process, thread});
        try {
            exit_code = body();
        } catch (const ThreadExit& exit) {
            exit_code = exit.exit_code;
        }
        {
            std::lock_guard lock(mutex_);
            thread->finishing = true;
            thread->end_requested = false;
        }
        ReleaseThreadSlots(*thread);
        if (thread->process->main_thread_id == thread->id) {
            EndProcess(*thread, thread->process, exit_code);
        }
    }
    FinishThread(thread, exit_code);
}

void Kernel::ReleaseThreadSlots(Thread& thread) {
    ExtensionMap slots;
    {
        std::lock_guard lock(mutex_);
        slots = std::move(thread.slots);
        thread.slots = ExtensionMap();
    }
}

void Kernel::FinishThread(const std::shared_ptr<Thread>& thread, DWORD exit_code) {
    std::lock_guard lock(mutex_);
    thread->exited = true;
    thread->exit_code = exit_code;
    std::erase(thread->process->threads, thread);
    threads_.erase(thread->id);
    if (thread->counted) {
        --running_;
    }
    if (thread->host.joinable()) {
        finished_.push_back(std::move(thread->host));
    }
    NotifyAll();
    host_cv_.notify_all();
}

void Kernel::RequestThreadEnd(Thread& thread, DWORD exit_code) {
    if (!thread.counted || thread.exited || thread.finishing) {
        return;
    }
    thread.end_code = exit_code;
    thread.end_requested = true;
    Notify(thread);
}

void Kernel::EndProcess(Thread& self, const std::shared_ptr<Process>& process, DWORD exit_code) {
    std::unique_lock lock(mutex_);
    process->ending = true;
    auto only_self_left = [&] {
        for (const auto& other : process->threads) {
            RequestThreadEnd(*other, exit_code);
        }
        return std::all_of(process->threads.begin(), process->threads.end(),
                           [&](const auto& other) { return other.get() == &self; });
    };
    WaitAs(self, lock, only_self_left, std::nullopt, false);

    ExtensionMap slots = std::move(process->slots);
    process->slots = ExtensionMap();
    std::vector<LoadedLibrary> libraries = std::move(process->libraries);
    process->libraries.clear();
    std::shared_ptr<Module> image = std::move(process->image);
    lock.unlock();
    slots.Clear();
    while (!libraries.empty()) {
        libraries.pop_back();
    }
    image.reset();
    heap_.FreeAllOf(process->id);
    lock.lock();

    std::erase_if(modules_, [](const auto& entry) { return entry.second.expired(); });
    std::erase_if(handles_, [&](const auto& entry) { return entry.second.owner == process->id; });
    process->exited = true;
    process->exit_code = exit_code;
    processes_.erase(process->id);
    Log("process " + std::to_string(process->id) + " ended: exit code " +
        std::to_string(exit_code));
    NotifyAll();
    host_cv_.notify_all();
}

void Kernel::EndAllProcesses() {
    std::unique_lock lock(mutex_);
    host_cv_.wait(lock, [this] {
        bool done = true;
        for (const auto& [id, process] : processes_) {
            for (const auto& thread : process->threads) {
                RequestThreadEnd(*thread, 0);
                done = done && !thread->counted;
            }
            done = done && process->hosted;
        }
        // A main thread leaves its process's table before it finishes; the
        // kernel must outlive it until FinishThread has run.
        for (const auto& [id, thread] : threads_) {
            done = done && !thread->counted;
        }
        return done;
    });
}

std::shared_ptr<Process> Kernel::FindProcess(DWORD id) const {
    auto found = processes_.find(id);
    return found == processes_.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<Process>> Kernel::Processes() const {
    std::vector<std::shared_ptr<Process>> all;
    for (const auto& [id, process] : processes_) {
        all.push_back(process);
    }
    return all;
}

std::unique_ptr<GuestBinding> Kernel::JoinAsGuest(std::u16string_view path, bool load_module,
                                                  DWORD& error) {
    if (CurrentThread()) {
        error = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    std::shared_ptr<Module> image;
    if (load_module) {
        std::optional<std::filesystem::path> host = machine_.ResolveFile(path);
        Module::Loaded loaded = host ? Module::Load(*host, std::u16string(path)) : Module::Loaded{};
        if (!loaded.module) {
            error = host ? ERROR_BAD_FORMAT : ERROR_FILE_NOT_FOUND;
            return nullptr;
        }
        image = std::move(loaded.module);
    }
    std::lock_guard lock(mutex_);
    if (shutting_down_) {
        error = ERROR_NOT_READY;
        return nullptr;
    }
    std::shared_ptr<Process> process = NewProcess(path);
    process->hosted = true;
    process->image = image;
    if (image) {
        modules_[process->instance] = image;
    }
    auto thread = std::make_shared<Thread>();
    thread->id = next_thread_id_++;
    thread->process = process;
    thread->counted = false;
    process->threads.push_back(thread);
    threads_[thread->id] = thread;
    Log("process " + std::to_string(process->id) + " joined: " + ToUtf8(path));
    error = ERROR_SUCCESS;
    return std::unique_ptr<GuestBinding>(new GuestBinding(*this, machine_, process, thread));
}

void Kernel::EndGuest(GuestBinding& guest) {
    ReleaseThreadSlots(*guest.thread_);
    EndProcess(*guest.thread_, guest.process_, 0);
    guest.binding_.reset();
    FinishThread(guest.thread_, 0);
}

GuestBinding::GuestBinding(Kernel& kernel, Machine& machine, std::shared_ptr<Process> process,
                           std::shared_ptr<Thread> thread)
    : kernel_(kernel),
      process_(std::move(process)),
      thread_(std::move(thread)),
      binding_(std::make_unique<ContextBinding>(ThreadContext{&machine, process_, thread_})) {}

GuestBinding::~GuestBinding() {
    kernel_.EndGuest(*this);
}

DWORD GuestBinding::ProcessId() const {
    return process_->id;
}

HINSTANCE GuestBinding::Instance() const {
    return process_->instance;
}

}  // namespace device
