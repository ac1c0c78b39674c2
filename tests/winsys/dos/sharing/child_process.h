// Host child processes for sharing tests: a second user of the same folder.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>

#include "winsys/dos/sharing/share_modes.h"

namespace ordano::testing {

// Opens a host file for the given access (each call is a new description).
winsys::dos::UniqueFd open_for(const std::filesystem::path& path, winsys::dos::Access access);

// Runs `body` in a forked child and returns its exit status; -1 when the
// child did not exit by itself.
int run_in_child(const std::function<int()>& body);

// A child that takes a claim and holds it until told to finish or killed.
class ChildHolder {
  public:
    using Take = std::function<winsys::Result<winsys::dos::ShareClaim, winsys::dos::DosError>()>;
    explicit ChildHolder(Take take);
    ~ChildHolder();
    ChildHolder(const ChildHolder&) = delete;
    ChildHolder& operator=(const ChildHolder&) = delete;

    // Waits for the child's attempt: the error it met, or none.
    winsys::dos::DosError outcome();
    void finish();       // lets the child release and exit
    void kill_hard();    // SIGKILL: no chance to release anything

  private:
    void reap();
    pid_t pid_ = -1;
    int ready_read_ = -1;
    int finish_write_ = -1;
};

} // namespace ordano::testing
