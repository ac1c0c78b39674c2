/*
 * Runs a job's steps as host processes, one after another, and keeps track of each job by id.
 * start() launches a leading command itself and then gives the job to a watcher thread, where
 * watch() waits for each process, reaps it and moves on to the next step until the steps run out
 * or the job is told to end. The public calls and the watchers meet in the job map under one
 * mutex; the watcher drops it for the long waits, so a job can be queried or ended meanwhile. A
 * finished job keeps its entry and its thread until forget() or the destructor joins it.
 */
#include "winsys/kernel/programs/host_process.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

extern char** environ;

namespace winsys::programs {

namespace {

// Turns a wait status into one number as a shell does: exit code 3 stays 3, death by SIGKILL (9)
// becomes 137.
int status_of(int wait_status) {
    if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
    if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
    return -1;
}

// Exit status of a job whose next command could not be started.
constexpr int kCommandNotRun = 127;

} // namespace

// Everything the child needs is laid down beforehand as spawn attributes and file actions, because
// no code of ours runs between fork and exec. The file actions are carried out in the order they
// are added. Both branches make the child the leader of its own process group, which end() and
// hang_up() rely on when they signal the negated pid.
SpawnResult spawn_host_command(const HostCommand& command) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (command.terminal.empty()) {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawnattr_setpgroup(&attributes, 0);
        flags |= POSIX_SPAWN_SETPGROUP;
    } else {
        // The new session's first terminal becomes its controlling terminal.
        flags |= POSIX_SPAWN_SETSID;
        posix_spawn_file_actions_addopen(&actions, 0, command.terminal.c_str(), O_RDWR, 0);
        posix_spawn_file_actions_adddup2(&actions, 0, 1);
        posix_spawn_file_actions_adddup2(&actions, 0, 2);
    }
    if (!command.working_directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, command.working_directory.c_str());
    // Our DOS files and their locks stay ours.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // The child would otherwise inherit our blocked signals and, across exec, the ones we ignore.
    // An empty mask and default actions let SIGHUP from hang_up() take effect unless the program
    // itself decides otherwise.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGHUP);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, flags);

    // argv and envp hold bare pointers into these local strings, so the strings must stay
    // unchanged until posix_spawn returns. The vectors of strings are complete before the first
    // pointer is taken, as growing them later could move the text.
    std::string program = command.program.string();
    std::vector<char*> argv;
    argv.push_back(program.data());
    std::vector<std::string> arguments = command.arguments;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view line(*entry);
        const auto name_end = line.find('=');
        const auto overridden = [&](const std::string& set) {
            return set.compare(0, name_end + 1, line.substr(0, name_end + 1)) == 0;
        };
        if (std::none_of(command.environment.begin(), command.environment.end(), overridden))
            environment.emplace_back(line);
    }
    // An entry such as FOO= has already kept the host's line out above and is not added itself, so
    // the variable is unset in the child.
    for (const std::string& set : command.environment)
        if (set.find('=') != std::string::npos && set.back() != '=') environment.push_back(set);
    std::vector<char*> envp;
    for (std::string& line : environment) envp.push_back(line.data());
    envp.push_back(nullptr);

    SpawnResult result;
    result.error = posix_spawn(&result.pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    // Callers test the pid for failure, so it must be negative whenever an error is set.
    if (result.error != 0) result.pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

HostProcessTable::~HostProcessTable() {
    // The threads are moved out and joined after the lock is released: each watcher needs the
    // mutex to record its process's end, and joining under the lock would never return.
    std::vector<std::thread> watchers;
    {
        std::lock_guard lock(mutex_);
        for (auto& [id, job] : jobs_) {
            // The flag stops watchers that are between processes or waiting for a key; the signal
            // stops those waiting for a process.
            job->ending = true;
            if (job->pid > 0) ::kill(-job->pid, SIGKILL);
            if (job->watcher.joinable()) watchers.push_back(std::move(job->watcher));
        }
    }
    for (std::thread& watcher : watchers) watcher.join();
}

std::optional<int> HostProcessTable::start(HostJobId id, std::vector<HostCommand> commands) {
    std::vector<JobStep> steps;
    for (HostCommand& command : commands) steps.push_back(JobStep{JobStepKind::run, std::move(command), {}});
    return start(id, std::move(steps));
}

// The lock is held throughout, so the new watcher blocks at its first line until the job is in the
// map. A failed first command returns before that and leaves no trace of the id.
std::optional<int> HostProcessTable::start(HostJobId id, std::vector<JobStep> steps, std::string terminal) {
    std::lock_guard lock(mutex_);
    // An id stays taken after its job has finished, until forget() removes it.
    if (jobs_.contains(id)) return EBUSY;
    auto job = std::make_unique<Job>();
    job->steps = std::move(steps);
    job->terminal = std::move(terminal);
    if (job->steps.empty()) {
        job->finished = true;
        job->status = 0;
    } else {
        // A first command starts at once, so that its failure is the start's.
        if (job->steps[0].kind == JobStepKind::run) {
            const SpawnResult first = spawn_host_command(job->steps[0].command);
            if (first.pid < 0) return first.error;
            job->pid = first.pid;
            // The watcher goes on from step 1, since step 0 is already running.
            job->next = 1;
        }
        // The thread keeps a plain pointer to the job. That holds because the map owns jobs
        // through unique_ptr, so moving the owner does not move the job, and each owner joins the
        // thread before the job is destroyed.
        job->watcher = std::thread([this, kept = job.get()] { watch(*kept); });
    }
    jobs_[id] = std::move(job);
    return std::nullopt;
}

// Takes the mutex itself, which is not recursive, so it must be called without the lock.
bool HostProcessTable::ending(const Job& job) const {
    std::lock_guard lock(mutex_);
    return job.ending;
}

bool HostProcessTable::run_terminal_step(Job& job, const JobStep& step) {
    if (job.terminal.empty()) return step.kind != JobStepKind::stop;
    // O_NOCTTY keeps the terminal from becoming our own controlling terminal, and O_CLOEXEC keeps
    // this descriptor out of processes started meanwhile.
    const int terminal = ::open(job.terminal.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0) return step.kind != JobStepKind::stop;
    const auto show = [terminal](std::string_view text) {
        while (!text.empty()) {
            const ssize_t written = ::write(terminal, text.data(), text.size());
            if (written <= 0) break;
            text.remove_prefix(static_cast<std::size_t>(written));
        }
    };
    show(step.text);
    // A stop waits too, so that its message is read before the box closes.
    if (step.kind == JobStepKind::pause || step.kind == JobStepKind::stop) {
        // One key, as it is struck: no line editing, no echo.
        termios saved{};
        const bool have_mode = ::tcgetattr(terminal, &saved) == 0;
        if (have_mode) {
            termios raw = saved;
            raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
            // With both at zero a read returns at once with what is there; the waiting is left to
            // poll.
            raw.c_cc[VMIN] = 0;
            raw.c_cc[VTIME] = 0;
            ::tcsetattr(terminal, TCSANOW, &raw);
        }
        {
            std::lock_guard lock(mutex_);
            job.pausing = true;
        }
        // Room for a key that sends several bytes, such as an arrow key's escape sequence, so that
        // one read takes it whole.
        char key[32];
        while (!ending(job)) {
            // The 50 ms limit is how often the loop looks at the ending flag when no key comes.
            pollfd wait{.fd = terminal, .events = POLLIN, .revents = 0};
            if (::poll(&wait, 1, 50) > 0 && ::read(terminal, key, sizeof key) > 0) break;
        }
        {
            std::lock_guard lock(mutex_);
            job.pausing = false;
        }
        // The next command shares this terminal and expects the mode it had before the pause.
        if (have_mode) ::tcsetattr(terminal, TCSANOW, &saved);
        show("\r\n");
    }
    ::close(terminal);
    return step.kind != JobStepKind::stop;
}

// Holds the lock except while waiting for a process or running a terminal step. The step reference
// stays valid across the unlocked stretch because the steps are not changed after start().
void HostProcessTable::watch(Job& job) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (job.pid > 0) {
            const pid_t pid = job.pid;
            lock.unlock();
            // Wait without reaping: until it is reaped below, end() may still
            // signal the pid without hitting a stranger that reused it.
            siginfo_t info{};
            while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
            }
            // Reaping and clearing the pid happen under one lock, so end() sees either a pid that
            // is still ours or -1.
            lock.lock();
            int wait_status = 0;
            ::waitpid(pid, &wait_status, 0);
            job.pid = -1;
            job.status = status_of(wait_status);
        }
        // Checked under the same lock that covers the spawn below: an end() comes either before
        // this test and stops the job, or after the new pid is stored and kills it.
        if (job.ending || job.next >= job.steps.size()) break;
        const JobStep& step = job.steps[job.next++];
        if (step.kind != JobStepKind::run) {
            lock.unlock();
            const bool go_on = run_terminal_step(job, step);
            lock.lock();
            if (!go_on) {
                job.status = 1;
                break;
            }
            continue;
        }
        const SpawnResult next = spawn_host_command(step.command);
        if (next.pid < 0) {
            job.status = kCommandNotRun;
            break;
        }
        job.pid = next.pid;
    }
    job.finished = true;
    changed_.notify_all();
}

bool HostProcessTable::ended(HostJobId id) const {
    std::lock_guard lock(mutex_);
    const auto found = jobs_.find(id);
    return found == jobs_.end() || found->second->finished;
}

std::optional<int> HostProcessTable::exit_status(HostJobId id) const {
    std::lock_guard lock(mutex_);
    const auto found = jobs_.find(id);
    // Empty also for a finished job that never ran a process, such as one made only of shown text.
    if (found == jobs_.end() || !found->second->finished) return std::nullopt;
    return found->second->status;
}

// Returns once the end has been asked for, not once it has happened; wait_for_end() tells when the
// watcher is done. True also between processes, where only the flag stops the job.
bool HostProcessTable::end(HostJobId id) {
    std::lock_guard lock(mutex_);
    const auto found = jobs_.find(id);
    if (found == jobs_.end() || found->second->finished) return false;
    found->second->ending = true;
    if (found->second->pid > 0) ::kill(-found->second->pid, SIGKILL);
    return true;
}

bool HostProcessTable::hang_up(HostJobId id) {
    std::lock_guard lock(mutex_);
    const auto found = jobs_.find(id);
    if (found == jobs_.end() || found->second->finished) return false;
    found->second->ending = true;
    // A program may catch or ignore SIGHUP, so the job can go on until that process exits by
    // itself; no later step starts.
    if (found->second->pid > 0) ::kill(-found->second->pid, SIGHUP);
    return true;
}

bool HostProcessTable::pausing(HostJobId id) const {
    std::lock_guard lock(mutex_);
    const auto found = jobs_.find(id);
    return found != jobs_.end() && found->second->pausing;
}

pid_t HostProcessTable::running_process(HostJobId id) const {
    std::lock_guard lock(mutex_);
    const auto found = jobs_.find(id);
    return found == jobs_.end() ? -1 : found->second->pid;
}

bool HostProcessTable::wait_for_end(HostJobId id, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    // The condition is shared by all jobs, so each wake-up looks this one up again. An unknown id
    // counts as ended.
    return changed_.wait_for(lock, limit, [&] {
        const auto found = jobs_.find(id);
        return found == jobs_.end() || found->second->finished;
    });
}

void HostProcessTable::forget(HostJobId id) {
    // Taken out of the map under the lock but joined and destroyed outside it, so that other
    // callers are not held up by the thread's last moments. A job still running is left alone.
    std::unique_ptr<Job> gone;
    {
        std::lock_guard lock(mutex_);
        const auto found = jobs_.find(id);
        if (found == jobs_.end() || !found->second->finished) return;
        gone = std::move(found->second);
        jobs_.erase(found);
    }
    if (gone->watcher.joinable()) gone->watcher.join();
}

// Returns a copy of the ids, so a caller may forget() them while going through the list.
std::vector<HostJobId> HostProcessTable::ended_jobs() const {
    std::lock_guard lock(mutex_);
    std::vector<HostJobId> out;
    for (const auto& [id, job] : jobs_)
        if (job->finished) out.push_back(id);
    return out;
}

} // namespace winsys::programs
