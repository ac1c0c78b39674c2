// The object reference another program hands over with messages 1027 to
// 1029: 141 bytes of its memory, copied before the handler returns, and
// what it names among the desktop's windows and items.
#pragma once

#include <optional>

#include "desktop/core/desktop_state.h"
#include "shared/object_reference.h"
#include "winsys/win16_types.h"

namespace ordano::desktop {

// The sender's reference with every text cut at its field's width, so that
// a field without its NUL cannot run into the next; none without a block.
std::optional<ObjectReference> received_reference(LPARAM block);

// Whether the reference names an object by a plain DOS name: not empty, no
// drive, directory or wildcard, so that it cannot stand for its place itself.
bool names_an_object(const ObjectReference& r);

// The desktop window that shows the reference's place; 0 when none.
HWND window_showing(DesktopState& s, const ObjectReference& r);

// The item of a stored object (document, DOS file, compartment, DOS
// directory) with the reference's DOS name; 0 when none, or when the
// reference names no object. The main window's places, drives, services and
// printer are no object a reference names.
HLOCAL item_named(HWND window, const ObjectReference& r);

} // namespace ordano::desktop
