/*
 * Runs work in forked processes, so that tests can see how file claims act between separate host
 * processes. run_in_child runs a function to its end and hands back its result as an exit status.
 * ChildHolder keeps a child alive with a claim: the child reports the outcome over one socket
 * pair, then waits on the other until finish() releases it or kill_hard() kills it. Both end in
 * reap(), which clears pid_.
 */
#include "tests/winsys/dos/sharing/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

namespace ordano::testing {

using winsys::dos::Access;
using winsys::dos::DosError;
using winsys::dos::UniqueFd;

namespace {

// One byte, or throws when the other side went away or took too long.
std::uint8_t read_byte(int fd) {
    pollfd waiting{fd, POLLIN, 0};
    // The limit of 20 seconds turns a stuck child into a test failure instead of a hang. End of
    // file also wakes the poll, and the read below then returns 0.
    if (::poll(&waiting, 1, 20'000) != 1) throw std::runtime_error("child did not answer");
    std::uint8_t byte = 0;
    if (::read(fd, &byte, 1) != 1) throw std::runtime_error("child went away");
    return byte;
}

// Sockets rather than pipes: writing to a child that already died must not
// raise SIGPIPE in the test.
bool write_byte(int fd, std::uint8_t byte) { return ::send(fd, &byte, 1, MSG_NOSIGNAL) == 1; }

void socket_pair(int (&ends)[2]) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::runtime_error("socketpair failed");
}

} // namespace

UniqueFd open_for(const std::filesystem::path& path, Access access) {
    const int flags = access == Access::read ? O_RDONLY : access == Access::write ? O_WRONLY : O_RDWR;
    UniqueFd fd{::open(path.c_str(), flags | O_CLOEXEC)};
    if (!fd.valid()) throw std::runtime_error("cannot open " + path.string());
    return fd;
}

// An exception in body gives status 99; a child ended by a signal gives -1. Only the low eight
// bits of the result survive, so body should return 0 to 255. The child leaves through _exit so
// that it does not run the parent's exit handlers.
int run_in_child(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        int status = 99;
        try {
            status = body();
        } catch (...) {
        }
        ::_exit(status);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ChildHolder::ChildHolder(Take take) {
    int ready[2];
    int finish[2];
    socket_pair(ready);
    socket_pair(finish);
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::close(ready[0]);
        ::close(finish[1]);
        try {
            // claim has to stay in scope across the blocking read below, since the child exists to
            // hold it.
            auto claim = take();
            (void)write_byte(ready[1], static_cast<std::uint8_t>(claim ? DosError::none : claim.error()));
            std::uint8_t ignored = 0;
            (void)::read(finish[0], &ignored, 1); // a byte, or end of file
        } catch (...) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(finish[0]);
    ready_read_ = ready[0];
    finish_write_ = finish[1];
}

ChildHolder::~ChildHolder() {
    // After finish() pid_ is -1, so a reaped process number, which the system may have reused, is
    // not signalled.
    if (pid_ > 0) kill_hard();
    if (ready_read_ >= 0) ::close(ready_read_);
    if (finish_write_ >= 0) ::close(finish_write_);
}

// Takes the single byte the child sends, so it can succeed only once for each holder.
DosError ChildHolder::outcome() { return static_cast<DosError>(read_byte(ready_read_)); }

void ChildHolder::finish() {
    // A byte rather than end of file: other children may hold copies of the socket.
    (void)write_byte(finish_write_, 1);
    reap();
}

void ChildHolder::kill_hard() {
    ::kill(pid_, SIGKILL);
    reap();
}

void ChildHolder::reap() {
    int status = 0;
    (void)::waitpid(pid_, &status, 0);
    pid_ = -1;
}

} // namespace ordano::testing
