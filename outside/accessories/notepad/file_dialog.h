// The Open and Save As dialogs: a name to type, the files of the pattern
// and the directories and drives to move among, both listed by DlgDirList.
#pragma once

#include <optional>
#include <string>

#include "outside/accessories/notepad/notepad_state.h"

namespace ordano::outside::notepad {

enum class FileDialogKind { open, save_as };

// The full path of the file chosen, or none when the dialog was cancelled.
// Open accepts only a file that exists; Save As asks before replacing one.
std::optional<std::string> ask_file_name(NotepadState& state, FileDialogKind kind);

} // namespace ordano::outside::notepad
