// CONTROL.EXE: the control panel. A window "Control Panel" whose Settings
// menu opens the Desktop dialog, where the icon spacing is set in pixels
// (32 to 512). OK makes the spacing the machine's (SM_CXICONSPACING),
// writes WIN.INI [Desktop] IconSpacing and tells every top-level window
// with WM_WININICHANGE "Desktop"; Cancel changes nothing.
#pragma once

#include <optional>
#include <string_view>

#include "winsys/kernel/modules/module_definition.h"

namespace ordano::outside::control {

inline constexpr int kMinIconSpacing = 32;
inline constexpr int kMaxIconSpacing = 512;

// The spacing a person typed: blanks around it allowed, nothing else but
// digits, within the range; nothing for anything else.
std::optional<int> icon_spacing_from_text(std::string_view text);

winsys::modules::ModuleDefinition control_definition();

} // namespace ordano::outside::control
