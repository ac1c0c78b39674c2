// What RESVIEW was asked to show, read from its command line:
//   MODULE menu|accel|dialog|string|help|icon|cursor NAME
//   changeicon KIND ID
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "winsys/win16_types.h"

namespace ordano::outside::resview {

enum class ViewKind { menu, accelerators, dialog, string, help, icon, cursor, change_icon };

// A resource by number (digits) or by name.
struct ResourceKey {
    std::string text; // as typed
    std::optional<WORD> number;

    // MAKEINTRESOURCE of the number, or the name itself.
    LPCSTR as_resource() const;
};

struct ViewRequest {
    ViewKind kind = ViewKind::menu;
    std::string module; // empty for changeicon
    ResourceKey key;    // changeicon: the current id
    WORD icon_kind = 0; // changeicon: the kind
};

// Nullopt when the line is not one of the forms above.
std::optional<ViewRequest> read_request(std::string_view command_line);

// The word naming the kind in messages: "menu", "icon", "help topic" ...
std::string_view kind_word(ViewKind kind);

} // namespace ordano::outside::resview
