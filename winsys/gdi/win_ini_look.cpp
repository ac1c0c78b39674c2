/*
 * Copies the user's colours and icon spacing from the profile into the graphics system's tables;
 * settings that are absent leave the tables alone.
 */
#include "winsys/gdi/win_ini_look.h"

#include <string>

#include "winsys/gdi/graphics_system.h"
#include "winsys/kernel/profiles/profile_api.h"

namespace winsys::gdi {

void load_look_from_win_ini(GraphicsSystem& graphics) {
    graphics.colours().apply_profile([](std::string_view key) -> std::optional<std::string> {
        char value[64];
        std::string name(key);
        int length = GetProfileString("colors", name.c_str(), "", value, sizeof value);
        // An empty value counts as absent, so the colour is kept.
        if (length <= 0) return std::nullopt;
        return std::string(value, static_cast<std::size_t>(length));
    });
    int spacing = static_cast<int>(GetProfileInt("Desktop", "IconSpacing", 0));
    if (spacing > 0) graphics.metrics().set_icon_spacing(spacing);
}

} // namespace winsys::gdi
