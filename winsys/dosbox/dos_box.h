// One DOS box: a DOS program's pseudo-terminal shown in a window of its own.
// A reader thread takes the program's output off the terminal and only hands
// it over (asking for a host turn); the host feeds it to the terminal screen
// at its turn and marks the rows that changed, so repaints coalesce. The
// window runs on a task of its own, bound to the program's instance, so its
// module file name is the program's path. Keys typed into it, and keystrokes
// the BIOS stores for it, go to the program as terminal input.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "winsys/dosbox/terminal_screen.h"
#include "winsys/kernel/programs/pseudo_terminal.h"
#include "winsys/windows.h"

namespace winsys::dosbox {

class DosBoxes;

class DosBox {
  public:
    DosBox(DosBoxes& boxes, HINSTANCE instance, std::string file_name, programs::PseudoTerminal terminal);
    ~DosBox();
    DosBox(const DosBox&) = delete;
    DosBox& operator=(const DosBox&) = delete;

    HINSTANCE instance() const { return instance_; }
    HWND window() const { return window_; }
    const TerminalScreen& screen() const { return screen_; }
    bool gone() const { return gone_; }

    // --- The host's turn ---
    void take_output();
    // Its program sleeps, everything it wrote is on the screen and the box
    // is not about to close.
    bool settled() const;

    // --- The box's task ---
    int run(UINT show_command);
    LRESULT procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    // Interrupt 16h AH 05h: false when the keystroke has no terminal form.
    bool store_keystroke(std::uint8_t scan_code, std::uint8_t character);
    // No typed input is left for the program to read.
    bool input_empty() const;

  private:
    void read_output();
    void send_typed_input();
    void paint(HWND hwnd);
    void close_asked(HWND hwnd);
    bool program_running() const;
    bool key_down(WPARAM virtual_key);
    // The client rectangle of the cells from (left, top) up to (right, bottom).
    RECT cells(int left, int top, int right, int bottom) const;

    DosBoxes& boxes_;
    const HINSTANCE instance_;
    const std::string file_name_; // full DOS path
    std::string title_;           // the DOS file name
    programs::PseudoTerminal terminal_;
    TerminalScreen screen_;

    HWND window_ = 0;
    bool gone_ = false;          // the window has been destroyed
    bool close_posted_ = false;  // the program ended: the window is closing
    bool hung_up_ = false;
    int cell_width_ = 8;
    int cell_height_ = 12;
    std::string to_program_; // typed bytes the terminal did not take yet

    mutable std::mutex mutex_;
    std::condition_variable drained_;
    std::string output_; // read, not yet on the screen
    bool stop_ = false;
    std::thread reader_;

    // The host time from which settled() has held; it must hold a moment,
    // as the terminal hands written bytes on a little later.
    mutable std::optional<std::chrono::steady_clock::time_point> settled_since_;
};

} // namespace winsys::dosbox
