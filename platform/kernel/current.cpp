/*
 * Tracks which device context each host thread runs in through a thread-local pointer.
 * ContextBinding sets the pointer and restores it, the accessors read through it, and EnterKernel
 * turns a pending end request into ThreadExit before any kernel work.
 */
#include "kernel/current.h"

#include "kernel/kernel_objects.h"
#include "kernel/thread_exit.h"

namespace device {

namespace {

thread_local ThreadContext* current_context = nullptr;

}  // namespace

MachineCore* CurrentMachine() {
    return current_context ? current_context->machine : nullptr;
}

Process* CurrentProcess() {
    return current_context ? current_context->process.get() : nullptr;
}

Thread* CurrentThread() {
    return current_context ? current_context->thread.get() : nullptr;
}

const ThreadContext* EnterKernel() {
    if (!current_context) {
        return nullptr;
    }
    if (current_context->thread->end_requested.load()) {
        throw ThreadExit{current_context->thread->end_code.load()};
    }
    return current_context;
}

ContextBinding::ContextBinding(ThreadContext context)
    : context_(std::move(context)), previous_(current_context) {
    // The pointer is switched only after previous_ has saved the old one, so nested bindings
    // unwind in reverse order; each binding must be destroyed on the thread that made it.
    current_context = &context_;
}

ContextBinding::~ContextBinding() {
    current_context = previous_;
}

}  // namespace device
