// The tracked windows: one entry per window and item the desktop opened in
// it, in the order they were added. Several entries may share a window; all
// of a window's entries share the procedure it had before it was subclassed.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "winsys/windows.h"

namespace ordano::hooks {

// Entry flags.
constexpr WORD kReportsMinimize = 1; // minimizing is reported; takes part in release and reuse
constexpr WORD kReleased = 8;

constexpr std::size_t kProgramNameBytes = 13;

struct ApplicationEntry {
    WORD handle = 0; // the cursor of UIGETNEXTTASKFILE; never 0
    HWND window = 0;
    WORD item = 0;
    WNDPROC previous = nullptr;
    std::array<char, kProgramNameBytes> program{}; // last path component, at most 12 characters
    WORD flags = 0;
    BYTE application_type = 0;

    bool has(WORD f) const { return (flags & f) == f; }
};

// "NOTEPAD.EXE" of "C:\WINDOWS\NOTEPAD.EXE", cut after 12 characters.
std::array<char, kProgramNameBytes> program_name(std::string_view path);

class ApplicationEntries {
  public:
    // Appends; the entry's handle is given here.
    ApplicationEntry& add(ApplicationEntry entry);
    void remove(WORD handle);
    void clear() { entries_.clear(); }

    ApplicationEntry* find(WORD handle);
    ApplicationEntry* first_of(HWND window);
    // An entry of the window with flags 1 and 8: the one a reuse reactivates.
    ApplicationEntry* reusable(HWND window);
    // The entry UIREMOVEAPPLICATIONHOOK takes: with `released`, one with
    // flags 1 and 8; else with `remove`, the window's first; else one with
    // flag 1 and without 8.
    ApplicationEntry* to_remove(HWND window, bool remove, bool released);
    // The entry whose minimizing is reported: flag 1, not yet released.
    ApplicationEntry* minimize_reporter(HWND window);
    bool any_released() const;
    std::size_t count_of(HWND window) const;
    // The first entry for a program, its name compared without regard to case.
    const ApplicationEntry* of_program(std::string_view path) const;
    // UIGETNEXTTASKFILE: the entry after `cursor` (0: the first); null at the end.
    const ApplicationEntry* after(WORD cursor) const;
    const std::vector<ApplicationEntry>& all() const { return entries_; }
    std::vector<WORD> handles_of(HWND window) const;

  private:
    std::vector<ApplicationEntry> entries_;
    WORD next_handle_ = 1;
};

} // namespace ordano::hooks
