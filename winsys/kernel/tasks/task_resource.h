// Something a task owns that must go when the task ends (its DOS state, its
// queue, its timers, ...). Subsystems derive from it and hand the object to
// the task; the task destroys what it owns, newest first, on its own thread.
#pragma once

namespace winsys::kernel {

class TaskResource {
  public:
    virtual ~TaskResource() = default;

  protected:
    TaskResource() = default;
    TaskResource(const TaskResource&) = default;
    TaskResource& operator=(const TaskResource&) = default;
};

} // namespace winsys::kernel
