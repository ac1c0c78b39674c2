// How a combo box and the list it drops down talk: the list is created with
// kComboListParam as its creation parameter and the combo as its parent or
// owner, and tells the combo what a person did with kComboListNotice.
#pragma once

#include "winsys/user/message_constants.h"

#include <cstdint>

namespace winsys::user::controls {

inline constexpr std::uintptr_t kComboListParam = 0xC0B0;
// wParam: an LBN_ code, or kComboListChosen when the mouse was released on it.
inline constexpr UINT kComboListNotice = WM_USER + 0x3F0;
inline constexpr WPARAM kComboListChosen = 0x7F00;

} // namespace winsys::user::controls
