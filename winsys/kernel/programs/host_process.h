// DOS programs run as host processes. A job is one or more commands run one
// after another (a batch file's lines); each runs without a shell, in its
// own process group, with standard input from /dev/null and no descriptor
// of ours but standard output and error. A watcher thread per job waits for
// each process, so the job's end is known; a job can be ended at any time.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace winsys::programs {

struct HostCommand {
    std::filesystem::path program;
    std::vector<std::string> arguments; // argv[1...]
    std::filesystem::path working_directory;
    // The slave of a pseudo-terminal: the process leads a session of its own
    // with it as the controlling terminal and standard descriptors. Empty:
    // standard input /dev/null, output and error ours.
    std::string terminal;
    // NAME=VALUE lines set over the host's environment.
    std::vector<std::string> environment;
};

// A job's steps: commands, and between them what a batch file shows, a
// wait for a key, or its stop with a message. Text and keys go to the job's
// terminal; without one they are skipped.
enum class JobStepKind { run, show, pause, stop };

struct JobStep {
    JobStepKind kind = JobStepKind::run;
    HostCommand command; // run
    std::string text;    // show; pause, stop: what is shown before the wait for a key
};

using HostJobId = std::uint32_t;

class HostProcessTable {
  public:
    HostProcessTable() = default;
    // Ends every job still running and waits for its watcher.
    ~HostProcessTable();
    HostProcessTable(const HostProcessTable&) = delete;
    HostProcessTable& operator=(const HostProcessTable&) = delete;

    // Starts the first command at once, so that a failure to start it is
    // reported here (an errno value); the others start as each one ends.
    // An empty job has ended as soon as it starts.
    std::optional<int> start(HostJobId id, std::vector<HostCommand> job);
    // The same for steps; `terminal` is where their text shows and keys come from.
    std::optional<int> start(HostJobId id, std::vector<JobStep> job, std::string terminal = {});

    bool ended(HostJobId id) const; // also true for an unknown job
    // The exit status of the last process run (128 + signal when killed).
    std::optional<int> exit_status(HostJobId id) const;
    // Ends the running process (its whole process group) and the rest of the job.
    bool end(HostJobId id);
    // Hangs up the running process group (SIGHUP) and drops the rest of the job.
    bool hang_up(HostJobId id);
    // The running process, -1 between processes or after the end.
    pid_t running_process(HostJobId id) const;
    // The job waits at a pause for a key.
    bool pausing(HostJobId id) const;
    // Waits until the job has ended; false when it has not within the time.
    bool wait_for_end(HostJobId id, std::chrono::milliseconds limit) const;
    // Forgets an ended job.
    void forget(HostJobId id);
    std::vector<HostJobId> ended_jobs() const;

  private:
    struct Job {
        std::vector<JobStep> steps;
        std::string terminal;
        std::size_t next = 0;
        bool pausing = false;
        pid_t pid = -1;         // the running process, -1 between processes
        bool ending = false;    // end() was asked
        bool finished = false;
        std::optional<int> status;
        std::thread watcher;
    };

    void watch(Job& job);
    // A step that is not a command, run without the lock; false ends the job.
    bool run_terminal_step(Job& job, const JobStep& step);
    bool ending(const Job& job) const;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<HostJobId, std::unique_ptr<Job>> jobs_;
};

// Starts one command; the pid or an errno value.
struct SpawnResult {
    pid_t pid = -1;
    int error = 0;
};
SpawnResult spawn_host_command(const HostCommand& command);

} // namespace winsys::programs
