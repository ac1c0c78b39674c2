// The numbers view.rc gives the viewer's menu commands and Find dialog (the
// script cannot include this header, so it repeats them as #defines).
#pragma once

namespace ordano::outside::view {

inline constexpr char kViewerMenu[] = "ViewerMenu";
inline constexpr char kFindDialog[] = "FindDialog";

enum Command : int {
    cmd_close = 100,
    cmd_find = 200,
    cmd_find_next = 201,
    cmd_text = 300,
    cmd_hex = 301,
};

inline constexpr int kFindWhatEdit = 500;
inline constexpr int kMatchCaseBox = 501;

} // namespace ordano::outside::view
