// Message ids of the opening, destroying and creating functions that the
// core's list does not name yet.
#pragma once

#include "filing/message_ids.h"

namespace ordano::filing {

inline constexpr MessageId kNotACompartmentOrLevel = static_cast<MessageId>(303);
inline constexpr MessageId kDestinationMissing = static_cast<MessageId>(328);
inline constexpr MessageId kTargetInsideSource = static_cast<MessageId>(330);
inline constexpr MessageId kSourceContentsUnknown = static_cast<MessageId>(401);
// A warning beside success: the object was made from a copy, the source stayed.
inline constexpr MessageId kSourceKeptWarning = static_cast<MessageId>(460);

} // namespace ordano::filing
