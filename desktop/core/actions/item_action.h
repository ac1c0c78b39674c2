// The actions a drop hands on: the item action that moves or copies the
// marked items (until it is built it acts on nothing: the items stay where
// they are and lose their transit marks, and a beep says so), a service
// started with them, a document printed (service_and_print.cpp).
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

enum ActionMode : WORD { kActionMove = 1, kActionCopy = 2, kActionDestroy = 3, kActionRestore = 4 };

// At most one of target window and target item is given.
struct ActionRequest {
    HWND source = 0;
    HWND target_window = 0;
    HLOCAL target_item = 0;
    POINT point{};       // screen coordinates
    WORD mask = 0;       // kinds that take part
    DWORD location = 0;  // the destination when neither target is given
    WORD mode = kActionMove;
};

// Acts on the source's selected items of the mask that carry the transit mark.
void item_action(DesktopState& s, const ActionRequest& request);
// The source's marked items dropped on a service item, or on the printer.
void drop_on_service(DesktopState& s, HWND source, HLOCAL service);
void drop_on_printer(DesktopState& s, HWND source, HLOCAL printer);

} // namespace ordano::desktop
