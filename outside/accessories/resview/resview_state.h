// The state of one running RESVIEW: what it shows and from where.
#pragma once

#include <string>

#include "outside/accessories/resview/resview_request.h"
#include "winsys/kernel/modules/module_definition.h"
#include "winsys/windows.h"

namespace ordano::outside::resview {

inline constexpr char kClassName[] = "RESVIEW";
inline constexpr char kTitle[] = "RESVIEW";

struct ResviewState final : winsys::modules::ModuleState {
    HINSTANCE instance = 0;
    ViewRequest request;
    HINSTANCE module = 0;    // the module file shown
    HACCEL accelerators = 0; // accel: the table keys are translated by
    HICON picture = 0;       // icon or cursor: the handle drawn
};

ResviewState& state();

// A box over `owner` captioned "RESVIEW".
void tell(HWND owner, const std::string& text);

} // namespace ordano::outside::resview
