// A dialog template: the dialog box and its controls, in dialog units.
//
// Record: u32 style, i16 x y cx cy, menu (name-or-id), class (text16),
//   caption (text16), u16 font point size, font face (text16),
//   u16 control count, then each control:
//   u32 style, i16 x y cx cy, u16 id, class (text16), text (name-or-id).
// A name-or-id is u8 kind (0 none, 1 id, 2 name) then u16 id or text16 name.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "winsys/base/context/result.h"
#include "winsys/kernel/resources/resource_format.h"
#include "winsys/kernel/resources/resource_name.h"
#include "winsys/win16_types.h"

namespace winsys::resources {

struct DialogControl {
    std::string class_name; // "button", "edit", "static", "listbox", "combobox", "scrollbar", or a registered class
    ResourceName text;      // the control's text; for an icon static, the icon's name or id
    WORD id = 0;
    INT x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0;
};

struct DialogTemplate {
    DWORD style = 0;
    INT x = 0, y = 0, cx = 0, cy = 0;
    std::optional<ResourceName> menu;
    std::string class_name; // empty: the dialog class
    std::string caption;
    WORD font_size = 0;     // 0 with an empty face: the system font
    std::string font_face;
    std::vector<DialogControl> controls;
};

std::vector<std::uint8_t> encode_dialog(const DialogTemplate& dialog);
Result<DialogTemplate, FormatError> decode_dialog(std::span<const std::uint8_t> record);

} // namespace winsys::resources
