// The object reference another program hands over with messages 1027 to
// 1029: 141 bytes of its memory, copied before the handler returns.
#pragma once

#include <optional>

#include "shared/object_reference.h"
#include "winsys/win16_types.h"

namespace ordano::desktop {

// The sender's reference with every text cut at its field's width, so that
// a field without its NUL cannot run into the next; none without a block.
std::optional<ObjectReference> received_reference(LPARAM block);

} // namespace ordano::desktop
