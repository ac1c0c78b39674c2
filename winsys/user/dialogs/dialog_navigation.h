// Moving through a dialog's controls in their order: to the next or
// previous tab stop (Tab, Shift+Tab), within a group (the arrow keys), and
// to the control a mnemonic names. Works on a snapshot of the controls so
// the rules can be checked without windows.
#pragma once

#include "winsys/win16_types.h"

#include <optional>
#include <span>
#include <string_view>

namespace winsys::user::dialogs {

struct NavItem {
    DWORD style = 0;
    bool visible = true;
    bool enabled = true;
};

// The next (or previous) control after `from` with WS_TABSTOP that can take
// the focus, going round; from nullopt, the first (or last) such control.
// Nullopt when none can.
std::optional<std::size_t> next_tab_item(std::span<const NavItem> items, std::optional<std::size_t> from,
                                         bool previous);

// The next (or previous) control of `from`'s group that can take the focus,
// going round within the group. A group runs from a control with WS_GROUP
// (or the first control) to the control before the next WS_GROUP.
std::optional<std::size_t> next_group_item(std::span<const NavItem> items, std::size_t from, bool previous);

// Whether `text` marks `key` as its mnemonic ("&Open" for 'o' or 'O';
// "&&" is a plain '&').
bool has_mnemonic(std::string_view text, char key);

} // namespace winsys::user::dialogs
