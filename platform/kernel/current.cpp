#include "kernel/current.h"

#include "kernel/kernel_objects.h"
#include "kernel/thread_exit.h"

namespace device {

namespace {

thread_local ThreadContext* current = nullptr;

}  // namespace

Machine* CurrentMachine() {
    return current ? current->machine : nullptr;
}

Process* CurrentProcess() {
    return current ? current->process.get() : nullptr;
}

Thread* CurrentThread() {
    return current ? current->thread.get() : nullptr;
}

const ThreadContext* EnterKernel() {
    if (!current) {
        return nullptr;
    }
    if (current->thread->end_requested.load()) {
        throw ThreadExit{current->thread->end_code.load()};
    }
    return current;
}

ContextBinding::ContextBinding(ThreadContext context)
    : context_(std::move(context)), previous_(current) {
    current = &context_;
}

ContextBinding::~ContextBinding() {
    current = previous_;
}

}  // namespace device
