/*
 * Opens a pseudo-terminal pair and owns both descriptors until destruction or a move hands them
 * on. A side not held is -1, so close() works on empty, moved-from and half-opened objects alike.
 * open() reports failure through its error argument together with a terminal that is not open.
 */
#include "winsys/kernel/programs/pseudo_terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace winsys::programs {

PseudoTerminal PseudoTerminal::open(int rows, int columns, int& error) {
    PseudoTerminal terminal;
    error = 0;
    terminal.master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // The slave cannot be opened until grantpt and unlockpt have both succeeded on the master.
    if (terminal.master_ < 0 || ::grantpt(terminal.master_) != 0 || ::unlockpt(terminal.master_) != 0) {
        // Saved before close(), whose own system calls may overwrite errno.
        error = errno;
        terminal.close();
        return terminal;
    }
    char name[128];
    if (::ptsname_r(terminal.master_, name, sizeof name) != 0) {
        error = errno;
        terminal.close();
        return terminal;
    }
    terminal.slave_path_ = name;
    // O_NOCTTY keeps the slave from becoming this process's controlling terminal; O_CLOEXEC keeps
    // this descriptor out of programs started by exec.
    terminal.slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal.slave_ < 0) {
        error = errno;
        terminal.close();
        return terminal;
    }
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ::ioctl(terminal.master_, TIOCSWINSZ, &size);
    ::fcntl(terminal.master_, F_SETFL, ::fcntl(terminal.master_, F_GETFL) | O_NONBLOCK);
    return terminal;
}

PseudoTerminal::~PseudoTerminal() { close(); }

PseudoTerminal::PseudoTerminal(PseudoTerminal&& other) noexcept
    : master_(std::exchange(other.master_, -1)), slave_(std::exchange(other.slave_, -1)),
      slave_path_(std::move(other.slave_path_)) {}

PseudoTerminal& PseudoTerminal::operator=(PseudoTerminal&& other) noexcept {
    if (this != &other) {
        close();
        master_ = std::exchange(other.master_, -1);
        slave_ = std::exchange(other.slave_, -1);
        slave_path_ = std::move(other.slave_path_);
    }
    return *this;
}

void PseudoTerminal::close() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    // Without the reset, a later close() could hit an unrelated file that reused the number.
    slave_ = master_ = -1;
}

int PseudoTerminal::unread_input() const {
    int count = 0;
    // A failed query reads as 0, the same as an empty queue.
    if (slave_ < 0 || ::ioctl(slave_, FIONREAD, &count) != 0) return 0;
    return count;
}

int PseudoTerminal::unread_output() const {
    int count = 0;
    if (master_ < 0 || ::ioctl(master_, FIONREAD, &count) != 0) return 0;
    return count;
}

} // namespace winsys::programs
