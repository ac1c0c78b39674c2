// The views of RESVIEW, one per kind of resource. Each returns the
// program's exit code.
#pragma once

#include "outside/accessories/resview/resview_state.h"

namespace ordano::outside::resview {

BOOL register_view_class(HINSTANCE instance);

int show_string(ResviewState& s);
int show_help_topic(ResviewState& s);
int show_dialog(ResviewState& s, int show_command);
int show_change_icon(ResviewState& s, int show_command);
// Menus, accelerator tables, icons and cursors: a window that stays until closed.
int show_in_window(ResviewState& s, int show_command);

} // namespace ordano::outside::resview
