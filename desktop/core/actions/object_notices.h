// The arrival notice (1027) and the departure notice (1028): an item action,
// a document's backup, the search program or the installer tells a desktop
// window that an object now lies at a place, or is gone from it, and the
// window that shows that place follows. Every desktop window takes them.
#pragma once

#include "desktop/core/desktop_state.h"
#include "shared/object_reference.h"

namespace ordano::desktop {

constexpr UINT kMsgArrivalNotice = 1027;   // wParam 0: lParam an object reference; 1: lParam window, local copy
constexpr UINT kMsgDepartureNotice = 1028; // lParam an object reference

// 1027. wParam 0 answers 0 (shown), 328 (no window shows the place) or 444
// (that window is full, said over it); another program gets its answer
// before the desktop paints or shows a box. wParam 1 is the desktop's own
// second step and answers 0.
LRESULT on_arrival_notice(DesktopState& s, HWND window, WPARAM step, LPARAM lparam);

// 1028: 0 (removed), 328 (no window shows the place), 326 (no item of that
// DOS name there) or 304 (its program still runs, and is brought forward;
// or it is in transit: carried, or acted on by an item action).
LRESULT on_departure_notice(DesktopState& s, LPARAM lparam);

// Sends the arrival notice to a window in a shareable global block, freed
// after; the window's answer, or 307 without a notice when no block could
// be had.
LRESULT send_arrival_notice(HWND to, const ObjectReference& reference);

} // namespace ordano::desktop
