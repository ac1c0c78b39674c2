// A topic's text in the help library: one resource of type 2000 per topic.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "winsys/win16_types.h"

namespace ordano::desktop {

// The topic's text: its bytes up to the first backslash, zero byte or 0x14.
std::string cut_topic_text(std::string_view bytes);

// The text of `topic` in the help library; nothing when it has no resource.
std::optional<std::string> load_topic_text(HINSTANCE help_library, WORD topic);

} // namespace ordano::desktop
