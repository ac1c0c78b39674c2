// Small helpers shared by the task tests: an event trace and task specs.
#pragma once

#include "winsys/kernel/tasks/scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace winsys::kernel::testing {

// Events in the order they happened. Only the token holder writes, and the
// hand-over orders the writes, so no lock of its own is needed.
struct Trace {
    std::vector<std::string> events;
    void operator()(std::string event) { events.push_back(std::move(event)); }
};

inline TaskSpec task_spec(std::string name, std::function<int(Task&)> entry) {
    TaskSpec s;
    s.name = std::move(name);
    s.entry = std::move(entry);
    return s;
}

// Starts a task from the token holder and fails the test if it cannot.
inline HTASK start_ok(Scheduler& scheduler, TaskSpec s) {
    auto started = scheduler.start(std::move(s));
    if (!started.ok()) {
        ADD_FAILURE() << "start failed: " << static_cast<int>(started.error());
        return 0;
    }
    return started.value();
}

} // namespace winsys::kernel::testing
