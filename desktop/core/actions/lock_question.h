// An object someone holds (304): the user asked whether to go on, naming who
// has it open, and on Yes the object released so that the caller may try
// again. Opening a document, renaming in place and the item action ask it.
#pragma once

#include <string>

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// "Locked by:" with the header's `accessed_uid_name` (Yes/No, No default);
// true on Yes. A header that cannot be read is told first with caption 609
// and the title, and the question names nobody.
bool ask_locked_by(DesktopState& s, HWND owner, const ObjectReference& object, const std::string& title);

// A document closed, a compartment's lock reset; false for other kinds, and
// when the library refuses (told with caption 601 and the title).
bool release_held_object(DesktopState& s, HWND owner, ObjectReference object, WORD kind, const std::string& title);

} // namespace ordano::desktop
