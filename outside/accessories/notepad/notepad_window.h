// Notepad's main window: the menu's commands over the multi-line edit that
// fills it, the file it holds, and the question before unsaved text goes.
#pragma once

#include <string_view>

#include "outside/accessories/notepad/notepad_state.h"
#include "winsys/user/user_types.h"

namespace ordano::outside::notepad {

inline constexpr char kClassName[] = "Notepad";
// The most the edit holds: one less than the 16-bit count WM_GETTEXT takes.
inline constexpr std::size_t kTextLimit = 0xFFFE;

LRESULT CALLBACK notepad_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// The file named on the command line: opened, or (when missing and the user
// agrees) a new text of that name.
void open_from_command_line(NotepadState& state, std::string_view name);

} // namespace ordano::outside::notepad
