// The system colour table (GetSysColor): the 16-colour VGA default scheme,
// overridden by WIN.INI [colors] when the system boots.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "winsys/gdi/gdi_types.h"

namespace winsys::gdi {

constexpr int kSystemColourCount = COLOR_ENDCOLORS + 1;

// The WIN.INI [colors] key of a COLOR_ index ("ActiveTitle" for COLOR_ACTIVECAPTION).
std::string_view colour_key(int index);
// "r g b" with each part 0..255; nullopt for anything else.
std::optional<COLORREF> parse_colour_value(std::string_view text);

class SystemColours {
  public:
    SystemColours();

    // Black for an index out of range, as the platform gave no error either.
    COLORREF get(int index) const;
    bool set(int index, COLORREF colour);

    // Reads each [colors] key through `read` (nullopt when absent); values
    // that do not parse keep the default.
    using ProfileReader = std::function<std::optional<std::string>(std::string_view key)>;
    void apply_profile(const ProfileReader& read);

  private:
    std::array<COLORREF, kSystemColourCount> colours_;
};

} // namespace winsys::gdi
