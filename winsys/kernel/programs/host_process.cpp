#include "winsys/kernel/programs/host_process.h"

#include <fcntl.h>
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

int status_of(int wait_status) {
    if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
    if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
    return -1;
}

// Exit status of a job whose next command could not be started.
constexpr int kCommandNotRun = 127;

} // namespace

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
    for (const std::string& set : command.environment)
        if (set.find('=') != std::string::npos && set.back() != '=') environment.push_back(set);
    std::vector<char*> envp;
    for (std::string& line : environment) envp.push_back(line.data());
    envp.push_back(nullptr);

    SpawnResult result;
    result.error = posix_spawn(&result.pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    if (result.error != 0) result.pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

HostProcessTable::~HostProcessTable() {
    std::vector<std::thread> watchers;
    {
        std::lock_guard lock(mutex_);
        for (auto& [id, job] : jobs_) {
            job->ending = true;
            if (job->pid > 0) ::kill(-job->pid, SIGKILL);
            if (job->watcher.joinable()) watchers.push_back(std::move(job->watcher));
        }
    }
    for (std::thread& watcher : watchers) watcher.join();
}

std::optional<int> HostProcessTable::start(HostJobId id, std::vector<HostCommand> commands) {
    std::lock_guard lock(mutex_);
    if (jobs_.contains(id)) return EBUSY;
    auto job = std::make_unique<Job>();
    job->commands = std::move(commands);
    if (job->commands.empty()) {
        job->finished = true;
        job->status = 0;
    } else {
        const SpawnResult first = spawn_host_command(job->commands[0]);
        if (first.pid < 0) return first.error;
        job->pid = first.pid;
        job->next = 1;
        job->watcher = std::thread([this, kept = job.get()] { watch(*kept); });
    }
    jobs_[id] = std::move(job);
    return std::nullopt;
}

void HostProcessTable::watch(Job& job) {
    std::unique_lock lock(mutex_);
    while (job.pid > 0) {
        const pid_t pid = job.pid;
        lock.unlock();
        // Wait without reaping: until it is reaped below, end() may still
        // signal the pid without hitting a stranger that reused it.
        siginfo_t info{};
        while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
        }
        lock.lock();
        int wait_status = 0;
        ::waitpid(pid, &wait_status, 0);
        job.pid = -1;
        job.status = status_of(wait_status);
        if (job.ending || job.next >= job.commands.size()) break;
        const SpawnResult next = spawn_host_command(job.commands[job.next++]);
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
    if (found == jobs_.end() || !found->second->finished) return std::nullopt;
    return found->second->status;
}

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
    if (found->second->pid > 0) ::kill(-found->second->pid, SIGHUP);
    return true;
}

pid_t HostProcessTable::running_process(HostJobId id) const {
    std::lock_guard lock(mutex_);
    const auto found = jobs_.find(id);
    return found == jobs_.end() ? -1 : found->second->pid;
}

bool HostProcessTable::wait_for_end(HostJobId id, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] {
        const auto found = jobs_.find(id);
        return found == jobs_.end() || found->second->finished;
    });
}

void HostProcessTable::forget(HostJobId id) {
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

std::vector<HostJobId> HostProcessTable::ended_jobs() const {
    std::lock_guard lock(mutex_);
    std::vector<HostJobId> out;
    for (const auto& [id, job] : jobs_)
        if (job->finished) out.push_back(id);
    return out;
}

} // namespace winsys::programs
