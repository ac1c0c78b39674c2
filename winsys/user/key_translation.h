// The character a key press types on the US layout, from the Shift, Caps Lock
// and Ctrl states.
#pragma once

#include "winsys/win16_types.h"

#include <optional>

namespace winsys::user {

struct KeyModifiers {
    bool shift = false;
    bool caps_lock = false;
    bool control = false;
};

std::optional<BYTE> character_for_key(WORD vk, KeyModifiers modifiers);

} // namespace winsys::user
