// Search's Find dialog: the text to find and whether case must match.
#pragma once

#include "outside/accessories/notepad/notepad_state.h"

namespace ordano::outside::notepad {

// Shows the last request; true with state.find updated when Find Next was
// pressed with a text to find.
bool ask_find_request(NotepadState& state);

} // namespace ordano::outside::notepad
