// The filing check: before an item of the desktop or the wastebasket is
// moved into an archive, the user is told where its recorded old place is
// (442, or 469 when that is not where it was dropped) and may cancel; the
// move then goes to that place.
#pragma once

#include <string>

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

constexpr std::size_t kPlaceTextLimit = 52;

// The place text: the location's name and, after " - ", the detail (a
// compartment's name, a directory's last component or a whole path). At
// most 52 characters: a path that does not fit loses its directories after
// the first, one by one, to "...", as paths are fitted into dialogs; what
// still does not fit is cut.
std::string place_text(const std::string& location_name, const std::string& detail);

enum class FilingResult { failed = 0, go_on = 1, cancelled = 2 };

// Asks over the source window. On go_on the destination is the recorded old
// place (location and archive number 0) unless the item has none and was
// dropped on a place; `filed_elsewhere` tells whether that differs from the
// icon it was dropped on. On failed the last error says why.
FilingResult filing_check(DesktopState& s, HWND source_window, ObjectReference& destination,
                          const ObjectReference& source, bool& filed_elsewhere);

} // namespace ordano::desktop
