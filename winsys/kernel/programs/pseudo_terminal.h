// A pseudo-terminal for a DOS program shown in a DOS box: the master side
// stays with us, the program gets the slave as its controlling terminal.
// We keep a descriptor of the slave too, to see how much typed input the
// program has not read yet.
#pragma once

#include <optional>
#include <string>

namespace winsys::programs {

class PseudoTerminal {
  public:
    // An rows x columns terminal, the master side non-blocking; or errno.
    static PseudoTerminal open(int rows, int columns, int& error);
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(PseudoTerminal&& other) noexcept;
    PseudoTerminal& operator=(PseudoTerminal&& other) noexcept;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool is_open() const { return master_ >= 0; }
    int master() const { return master_; }
    const std::string& slave_path() const { return slave_path_; }
    // Typed bytes the program may read now and has not (a whole line in line mode).
    int unread_input() const;
    // Bytes the program wrote that we have not read.
    int unread_output() const;

  private:
    void close();

    int master_ = -1;
    int slave_ = -1;
    std::string slave_path_;
};

} // namespace winsys::programs
