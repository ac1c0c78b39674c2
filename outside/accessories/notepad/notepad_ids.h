// The numbers notepad.rc gives its menu commands, dialogs and controls (the
// script cannot include this header, so it repeats them as #defines).
#pragma once

namespace ordano::outside::notepad {

inline constexpr int kIconId = 1;
inline constexpr char kMenuName[] = "NotepadMenu";
inline constexpr char kAcceleratorsName[] = "NotepadKeys";

enum Command : int {
    cmd_new = 100,
    cmd_open = 101,
    cmd_save = 102,
    cmd_save_as = 103,
    cmd_exit = 104,
    cmd_cut = 200,
    cmd_copy = 201,
    cmd_paste = 202,
    cmd_delete = 203,
    cmd_select_all = 204,
    cmd_find = 300,
    cmd_find_next = 301,
};

// The Open and Save As dialogs share their controls.
inline constexpr char kOpenDialog[] = "OpenDialog";
inline constexpr char kSaveAsDialog[] = "SaveAsDialog";
inline constexpr int kFileNameEdit = 400;
inline constexpr int kPathStatic = 401;
inline constexpr int kFileList = 402;
inline constexpr int kDirectoryList = 403;

inline constexpr char kFindDialog[] = "FindDialog";
inline constexpr int kFindWhatEdit = 500;
inline constexpr int kMatchCaseBox = 501;

} // namespace ordano::outside::notepad
