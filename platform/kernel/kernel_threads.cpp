// Threads, processes and guests of the kernel.
#include <algorithm>
#include <system_error>

#include "base/utf.h"
#include "kernel/current.h"
#include "kernel/kernel.h"
#include "kernel/machine_core.h"
#include "kernel/thread_exit.h"

namespace device {

namespace {

constexpr int kShowNormal = 1;  // the show command a started program receives

}  // namespace

Kernel::StartResult Kernel::StartProcess(std::u16string_view path,
                                         std::u16string_view commandLine) {
    // The file is resolved and loaded before the lock is taken, so slow loading holds up no other
    // kernel call.
    std::optional<std::filesystem::path> host = machine_.ResolveFile(path);
    std::error_code error;
    if (!host || !std::filesystem::is_regular_file(*host, error)) {
        Log("process start failed: " + ToUtf8(path) + ": no such file");
        return {nullptr, nullptr, ERROR_FILE_NOT_FOUND};
    }
    // The heap is made first: the module's static initialisers allocate from
    // it while it loads. Declared before the module, so that it goes after.
    auto heap = std::make_shared<ProcessHeap>();
    Module::Loaded loaded =
        Module::Load(*host, std::u16string(path), heap, modules_.ExpectedDigest(path));
    if (!loaded.module) {
        Log("process start failed: " + ToUtf8(path) + ": " + loaded.error);
        return {nullptr, nullptr, ERROR_BAD_FORMAT};
    }
    using EntryPoint = int(WINAPI*)(HINSTANCE, HINSTANCE, LPWSTR, int);
    // A program must export WinMain; a module without it is refused before any process exists.
    auto entry = reinterpret_cast<EntryPoint>(loaded.module->Symbol("WinMain"));
    if (!entry) {
        Log("process start failed: " + ToUtf8(path) + ": no WinMain");
        return {nullptr, nullptr, ERROR_BAD_FORMAT};
    }
    // Declared before the lock so that a module left unused unloads after
    // the lock is released.
    std::shared_ptr<Module> image = std::move(loaded.module);
    std::lock_guard lock(mutex_);
    // Checked under the lock and after loading, since shutdown may have begun while the module
    // loaded.
    if (shuttingDown_) {
        return {nullptr, nullptr, ERROR_NOT_READY};
    }
    std::shared_ptr<Process> process = NewProcess(path);
    process->command_line = commandLine;
    process->image = image;
    process->heap = heap;
    modules_.Register(process->instance, image);
    // The entry captures the process, keeping it alive while the main thread runs, and passes the
    // process's own copy of the command line.
    std::shared_ptr<Thread> main = LaunchThread(process, [entry, process] {
        return DWORD(entry(process->instance, nullptr, process->command_line.data(), kShowNormal));
    });
    if (!main) {
        // A failed launch undoes the registration: the process leaves the table and its instance
        // no longer maps to the module.
        processes_.RemoveProcess(process->id);
        modules_.Forget(process->instance);
        process->image.reset();
        Log("process start failed: " + ToUtf8(path) + ": no thread");
        return {nullptr, nullptr, ERROR_NOT_ENOUGH_MEMORY};
    }
    // Recording the main thread's id is what makes that thread end the whole process when its body
    // returns.
    process->main_thread_id = main->id;
    Log("process " + std::to_string(process->id) + " started: " + ToUtf8(path));
    return {process, main, ERROR_SUCCESS};
}

Kernel::StartResult Kernel::StartBuiltin(std::u16string_view path, std::u16string_view commandLine,
                                         std::function<DWORD()> body) {
    std::lock_guard lock(mutex_);
    if (shuttingDown_) {
        return {nullptr, nullptr, ERROR_NOT_READY};
    }
    std::shared_ptr<Process> process = NewProcess(path);
    process->command_line = commandLine;
    std::shared_ptr<Thread> main = LaunchThread(process, std::move(body));
    if (!main) {
        processes_.RemoveProcess(process->id);
        Log("process start failed: " + ToUtf8(path) + ": no thread");
        return {nullptr, nullptr, ERROR_NOT_ENOUGH_MEMORY};
    }
    process->main_thread_id = main->id;
    Log("process " + std::to_string(process->id) + " started: " + ToUtf8(path));
    return {process, main, ERROR_SUCCESS};
}

std::shared_ptr<Process> Kernel::NewProcess(std::u16string_view path) {
    // The instance value comes from the handle counter, so it never equals an open handle.
    return processes_.NewProcess(path, static_cast<HINSTANCE>(handles_.NewValue()));
}

std::shared_ptr<Thread> Kernel::StartThread(const std::shared_ptr<Process>& process,
                                            LPTHREAD_START_ROUTINE routine, LPVOID parameter) {
    // An ending process, or a kernel shutting down, gets no new threads; EndProcess relies on this
    // to wait for its threads to drain.
    if (process->ending || shuttingDown_) {
        return nullptr;
    }
    return LaunchThread(process, [routine, parameter] { return routine(parameter); });
}

std::shared_ptr<Thread> Kernel::LaunchThread(const std::shared_ptr<Process>& process,
                                             std::function<DWORD()> body) {
    std::shared_ptr<Thread> thread = processes_.NewThread(process);
    try {
        // The new thread first takes the lock the caller holds, so it starts
        // only once it is registered below.
        thread->host =
            std::thread([this, thread, body = std::move(body)] { RunThread(thread, body); });
    } catch (const std::system_error&) {
        // When the host cannot start a thread, null is returned and nothing is added to the live
        // table or the activity count.
        return nullptr;
    }
    processes_.AddLive(thread);
    activity_.Launched();
    return thread;
}

void Kernel::RunThread(const std::shared_ptr<Thread>& thread, const std::function<DWORD()>& body) {
    { std::lock_guard gate(mutex_); }
    DWORD exitCode = 0;
    {
        ContextBinding binding({&machine_, thread->process, thread});
        try {
            exitCode = body();
        } catch (const ThreadExit& exit) {
            // A thread leaving early by throwing ThreadExit still finishes normally with the code
            // it carried.
            exitCode = exit.exit_code;
        }
        {
            std::lock_guard lock(mutex_);
            // From here RequestThreadEnd ignores this thread, and any pending request is dropped.
            thread->finishing = true;
            thread->end_requested = false;
        }
        ReleaseThreadSlots(*thread);
        // Only the main thread ends its process; it waits there for the other threads to finish.
        if (thread->process->main_thread_id == thread->id) {
            EndProcess(*thread, thread->process, exitCode);
        }
    }
    FinishThread(thread, exitCode);
}

void Kernel::ReleaseThreadSlots(Thread& thread) {
    // Moved out under the lock but destroyed at return, after the lock is released, so whatever
    // the slots free runs without the kernel lock.
    ExtensionMap slots;
    {
        std::lock_guard lock(mutex_);
        slots = std::move(thread.slots);
        thread.slots = ExtensionMap();
    }
}

void Kernel::FinishThread(const std::shared_ptr<Thread>& thread, DWORD exitCode) {
    std::lock_guard lock(mutex_);
    thread->exited = true;
    thread->exit_code = exitCode;
    processes_.RemoveLive(thread);
    activity_.Left(*thread);
    // A thread cannot join itself, so its host handle goes to finished_ for ReapFinishedThreads; a
    // guest has no host thread to hand over.
    if (thread->host.joinable()) {
        finished_.push_back(std::move(thread->host));
    }
    // Wakes waiters such as EndProcess and EndAllProcesses, whose conditions depend on the live
    // tables.
    NotifyAll();
    activity_.TellHost();
}

void Kernel::RequestThreadEnd(Thread& thread, DWORD exitCode) {
    // Guests, threads already gone and threads past their routine are never asked to end.
    if (!thread.counted || thread.exited || thread.finishing) {
        return;
    }
    // The code is stored before the flag, so a thread that sees the flag reads the right code.
    thread.end_code = exitCode;
    thread.end_requested = true;
    Notify(thread);
}

void Kernel::EndProcess(Thread& self, const std::shared_ptr<Process>& process, DWORD exitCode) {
    std::unique_lock lock(mutex_);
    // Set first so that StartThread refuses new threads while the others drain.
    process->ending = true;
    auto onlySelfLeft = [&] {
        // Runs on every wake: each remaining thread is asked again, and the wait ends once the
        // caller is the only thread left.
        for (const auto& other : process->threads) {
            RequestThreadEnd(*other, exitCode);
        }
        return std::all_of(process->threads.begin(), process->threads.end(),
                           [&](const auto& other) { return other.get() == &self; });
    };
    WaitAs(self, lock, onlySelfLeft, std::nullopt, false);

    // Slots, libraries and image are taken out under the lock and destroyed after it is released:
    // slots first, then libraries newest first, then the image.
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
    // Its modules' static destructors have run: what they still held goes.
    process->heap.reset();
    heap_.FreeAllOf(process->id);
    lock.lock();

    // Relocked for the bookkeeping: module registrations, the process's handles and its table
    // entry go, and the process is marked exited.
    modules_.ForgetUnloaded();
    handles_.CloseAllOf(process->id);
    process->exited = true;
    process->exit_code = exitCode;
    processes_.RemoveProcess(process->id);
    Log("process " + std::to_string(process->id) + " ended: exit code " + std::to_string(exitCode));
    // A reset or the device's end takes the lock screen down with everything
    // else: that opens nothing.
    if (!rebooting_ && !shuttingDown_ && machine_.powerOnLock().ProcessEnded(process->id)) {
        Log("power-on lock: open (the programs the prompt's redirect started have ended)");
    }
    NotifyAll();
    activity_.TellHost();
}

void Kernel::EndAllProcesses() {
    std::unique_lock lock(mutex_);
    // The predicate asks every thread to end on each wake; it holds only when every remaining
    // process is hosted and every remaining thread, in both tables, is an uncounted guest. One
    // program process still listed keeps it false.
    activity_.HostWait(lock, [this] {
        bool done = true;
        for (const auto& [id, process] : processes_.Processes()) {
            for (const auto& thread : process->threads) {
                RequestThreadEnd(*thread, 0);
                done = done && !thread->counted;
            }
            done = done && process->hosted;
        }
        // A main thread leaves its process's table before it finishes; the
        // kernel must outlive it until FinishThread has run.
        for (const auto& [id, thread] : processes_.LiveThreads()) {
            done = done && !thread->counted;
        }
        return done;
    });
}

std::vector<std::shared_ptr<Process>> Kernel::Processes() const {
    std::vector<std::shared_ptr<Process>> all;
    for (const auto& [id, process] : processes_.Processes()) {
        all.push_back(process);
    }
    return all;
}

std::unique_ptr<GuestBinding> Kernel::JoinAsGuest(std::u16string_view path, bool loadModule,
                                                  DWORD& error) {
    // A thread already bound to the kernel cannot join again as a guest.
    if (CurrentThread()) {
        error = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    auto heap = std::make_shared<ProcessHeap>();
    std::shared_ptr<Module> image;
    // Loading is optional; without it the guest process has no image, and FindModuleOf matches
    // nothing against it.
    if (loadModule) {
        std::optional<std::filesystem::path> host = machine_.ResolveFile(path);
        Module::Loaded loaded =
            host ? Module::Load(*host, std::u16string(path), heap, modules_.ExpectedDigest(path))
                 : Module::Loaded{};
        if (!loaded.module) {
            // An unresolvable path reports file not found; a path that resolved but failed to load
            // reports bad format.
            error = host ? ERROR_BAD_FORMAT : ERROR_FILE_NOT_FOUND;
            return nullptr;
        }
        image = std::move(loaded.module);
    }
    std::lock_guard lock(mutex_);
    if (shuttingDown_) {
        error = ERROR_NOT_READY;
        return nullptr;
    }
    std::shared_ptr<Process> process = NewProcess(path);
    process->hosted = true;
    process->image = image;
    process->heap = heap;
    if (image) {
        modules_.Register(process->instance, image);
    }
    std::shared_ptr<Thread> thread = processes_.NewThread(process);
    // The calling host thread becomes the guest thread: uncounted and with no host handle, so it
    // is never asked to end and nothing joins it.
    thread->counted = false;
    processes_.AddLive(thread);
    Log("process " + std::to_string(process->id) + " joined: " + ToUtf8(path));
    error = ERROR_SUCCESS;
    return std::unique_ptr<GuestBinding>(new GuestBinding(*this, machine_, process, thread));
}

void Kernel::EndGuest(GuestBinding& guest) {
    // Order matters: the slots go, then EndProcess waits for the process's other threads, then the
    // context binding ends, and only then is the thread finished.
    ReleaseThreadSlots(*guest.thread_);
    EndProcess(*guest.thread_, guest.process_, 0);
    guest.binding_.reset();
    FinishThread(guest.thread_, 0);
}

GuestBinding::GuestBinding(Kernel& kernel, MachineCore& machine, std::shared_ptr<Process> process,
                           std::shared_ptr<Thread> thread)
    : kernel_(kernel),
      process_(std::move(process)),
      thread_(std::move(thread)),
      binding_(std::make_unique<ContextBinding>(ThreadContext{&machine, process_, thread_})) {}

GuestBinding::~GuestBinding() {
    // Destroying the binding ends the guest process and waits for its other threads.
    kernel_.EndGuest(*this);
}

DWORD GuestBinding::ProcessId() const {
    return process_->id;
}

HINSTANCE GuestBinding::Instance() const {
    return process_->instance;
}

}  // namespace device
