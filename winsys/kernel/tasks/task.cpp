#include "winsys/kernel/tasks/task.h"

namespace winsys::kernel {

Task::Task(Scheduler& scheduler, HTASK handle, std::uint64_t order, TaskSpec task_spec)
    : scheduler_(scheduler), handle_(handle), order_(order), task_spec_(std::move(task_spec)) {
    run_.state = detail::RunState::ready;
    context_.task = handle;
}

Task::~Task() = default;

void Task::release_resources() {
    // Newest first: later resources may lean on earlier ones.
    while (!resources_.empty()) resources_.pop_back();
}

} // namespace winsys::kernel
