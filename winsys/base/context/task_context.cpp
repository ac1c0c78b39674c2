/*
 * Keeps a thread-local pointer to the running task's context and swaps it, or two fields inside
 * it, for the length of a scope. Each guard saves what it replaces and puts it back in its
 * destructor, so nested scopes must end in reverse order.
 */
#include "winsys/base/context/task_context.h"

#include <cstdio>
#include <cstdlib>

namespace winsys::kernel {

namespace {
// The one piece of ambient state: which task's context this host thread runs.
thread_local TaskContext* running = nullptr;
} // namespace

TaskContext* try_current_context() { return running; }

TaskContext& current_context() {
    if (running == nullptr) {
        std::fputs("winsys: a platform call was made outside any task\n", stderr);
        std::abort();
    }
    return *running;
}

ScopedTaskContext::ScopedTaskContext(TaskContext& context) : previous_(running) {
    running = &context;
}

ScopedTaskContext::~ScopedTaskContext() { running = previous_; }

ScopedModuleEntry::ScopedModuleEntry(memory::LocalHeap* heap, std::uint16_t instance) {
    TaskContext& context = current_context();
    previous_heap_ = context.local_heap;
    previous_instance_ = context.module_instance;
    context.local_heap = heap;
    context.module_instance = instance;
}

// Looks the context up again, so the one current at entry must be current here too.
ScopedModuleEntry::~ScopedModuleEntry() {
    TaskContext& context = current_context();
    context.local_heap = previous_heap_;
    context.module_instance = previous_instance_;
}

} // namespace winsys::kernel
