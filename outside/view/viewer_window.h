// The viewer's window: painting text or hex rows, scrolling by keys and
// scroll bars, its menu commands, and Find.
#pragma once

#include "outside/view/view_state.h"

namespace ordano::outside::view {

// Looks for the next match from after the current one (or from the top
// line), then once from the top; selects and shows it, or says it is missing.
void find_next(Viewer& v);
// Opens the Find dialog, or brings it forward.
void open_find_dialog(Viewer& v);
// Closes it, with the hook that gives it its keys.
void close_find_dialog(Viewer& v);
// Once its window exists: the status line, the mode the file's first bytes ask for, the scroll
// bars.
void start_viewer(Viewer& v);

} // namespace ordano::outside::view
