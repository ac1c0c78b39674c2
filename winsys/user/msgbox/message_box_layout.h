// The shape of a message box: its text broken into lines (at "\r", "\n",
// "\r\n" and at word boundaries past the width), its buttons for the style,
// and where everything goes. Measures through a function: no device needed.
#pragma once

#include "winsys/user/rect_math.h"
#include "winsys/win16_types.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace winsys::user::msgbox {

struct ButtonSpec {
    int id;
    const char* text; // with '&' before the mnemonic
};

// The buttons of MB_OK ... MB_RETRYCANCEL; an unknown type gets OK.
std::vector<ButtonSpec> buttons_for(UINT style);
// The index of the default button (MB_DEFBUTTONn, kept within the buttons).
std::size_t default_button(UINT style, std::size_t button_count);
// What Esc and the close box answer: Cancel where there is one, OK when it
// is the only button, else nothing (0).
int cancel_result(UINT style);

using MeasureText = std::function<int(std::string_view)>;
std::vector<std::string> break_lines(std::string_view text, int max_width, const MeasureText& width);

struct BoxLayout {
    int client_width = 0;
    int client_height = 0;
    RECT icon{};                 // empty without an icon
    RECT text{};                 // the lines' block
    int line_height = 0;
    std::vector<std::string> lines;
    std::vector<RECT> buttons;   // client coordinates
};

BoxLayout layout_box(std::string_view text, bool has_icon, const std::vector<ButtonSpec>& buttons,
                     int screen_width, int line_height, const MeasureText& width);

} // namespace winsys::user::msgbox
