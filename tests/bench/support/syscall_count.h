// Counts the system calls a piece of work makes: the work runs in a forked
// child traced with ptrace, which stops at every call. For figures of calls
// per operation beside a baseline's.
#pragma once

#include <functional>

namespace ordano::bench {

// The system calls `work` made (the child's own start and end not counted),
// or -1 when the host does not let the benchmark trace its child.
long count_syscalls(const std::function<void()>& work);

} // namespace ordano::bench
