// What one item action keeps while it walks the source's marked items: the
// request resolved once, the two references, and each item's state.
#pragma once

#include <string>

#include "desktop/core/actions/item_action.h"

namespace ordano::desktop {

struct ItemState {
    HLOCAL item = 0;
    WORD kind = 0;
    std::string title;
    bool done = false;            // the store operation succeeded
    bool handled = false;         // nothing more to do, and nothing to say
    bool announce = false;        // an arrival notice follows the success
    bool filed_elsewhere = false; // to its recorded place, not the icon it was dropped on
    bool filing_checked = false;  // asked once, also when a rename sends it round again
    bool passed_over = false;     // a template dropped into a window: keeps its mark for the template drop
    bool removed = false;         // gone from the source window (its record freed)
};

struct ActionRun {
    ActionRun(DesktopState& state, const ActionRequest& r) : s(state), request(r) {}
    DesktopState& s;
    const ActionRequest request;
    HWND target_holder = 0;  // the window holding the target item
    RECT target_icon{};      // its icon, in that window's client coordinates
    POINT point{};           // where the next new item goes, target window client coordinates
    DWORD requested = 0;     // the destination's location id as requested
    ObjectReference source{};
    ObjectReference destination{};
    bool asked = false;      // the destroy question, before the first item only
    bool ended = false;      // nothing more is acted on
};

// The store operation of the request's mode for one item: sets done,
// handled, announce or leaves the failure in the last error.
void act_by_mode(ActionRun& run, ItemState& item);

enum class Verdict { stays, retry };

// A failed item (neither done nor handled): the rename dialog for a name in
// use, the lock question for a locked object, else the error shown. The
// last error is cleared afterwards.
Verdict judge_failure(ActionRun& run, ItemState& item);

// The item taken out of the source window, its record freed.
void remove_from_source(ActionRun& run, ItemState& item);

// The wait cursor while the action works.
void show_wait_cursor();

} // namespace ordano::desktop
