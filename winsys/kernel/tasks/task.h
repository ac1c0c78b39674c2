// One running program instance: its handle, its task_spec, its context and what it
// owns. The scheduler creates it, runs it on a host thread of its own and
// releases it when the entry returns.
#pragma once

#include "winsys/base/context/task_context.h"
#include "winsys/kernel/tasks/task_resource.h"
#include "winsys/kernel/tasks/task_setup.h"

#include <concepts>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace winsys::kernel {

class Scheduler;

namespace detail {

enum class RunState {
    ready,    // wants the run token
    running,  // holds it
    waiting,  // blocked until woken
    finished, // its entry has returned and it has been released
};

// A party that can hold the run token: a task or the host.
struct Participant {
    std::condition_variable turn;
    RunState state = RunState::running;
};

} // namespace detail

class Task {
  public:
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    HTASK handle() const { return handle_; }
    const std::string& name() const { return task_spec_.name; }
    HINSTANCE instance() const { return task_spec_.instance; }
    const std::string& command_line() const { return task_spec_.command_line; }
    UINT show_command() const { return task_spec_.show_command; }
    TaskContext& context() { return context_; }
    Scheduler& scheduler() { return scheduler_; }

    // Takes ownership of a resource; it is destroyed when the task ends.
    template <std::derived_from<TaskResource> T>
    T& adopt(std::unique_ptr<T> resource) {
        T& kept = *resource;
        resources_.push_back(std::move(resource));
        return kept;
    }

    // The first owned resource of type T, or null.
    template <std::derived_from<TaskResource> T>
    T* find_resource() {
        for (const auto& resource : resources_)
            if (auto* found = dynamic_cast<T*>(resource.get())) return found;
        return nullptr;
    }

  private:
    friend class Scheduler;

    Task(Scheduler& scheduler, HTASK handle, std::uint64_t order, TaskSpec task_spec);
    void release_resources();

    Scheduler& scheduler_;
    const HTASK handle_;
    const std::uint64_t order_; // creation order: the hand-over order
    TaskSpec task_spec_;
    TaskContext context_;
    std::vector<std::unique_ptr<TaskResource>> resources_;

    // Scheduling state, guarded by the scheduler's lock.
    detail::Participant run_;
    detail::Participant* starter_ = nullptr; // blocked in start() until we first idle
    bool reached_idle_ = false;
    bool told_to_quit_ = false; // a wait has returned quit since the session began to end
    std::optional<int> exit_code_;
    std::thread thread_;
};

} // namespace winsys::kernel
