/*
 * Finds a topic's resource in the help library, locks it and copies its text out, so the resource
 * can be freed before the string is returned.
 */
#include "desktop/core/help/help_text.h"

#include "winsys/windows.h"

namespace ordano::desktop {

namespace {

constexpr WORD kTopicResourceType = 2000;

} // namespace

std::string cut_topic_text(std::string_view bytes) {
    // The explicit length 3 keeps the zero byte in the search set; with no end mark present,
    // substr takes everything.
    return std::string(bytes.substr(0, bytes.find_first_of(std::string_view("\\\0\x14", 3))));
}

std::optional<std::string> load_topic_text(HINSTANCE help_library, WORD topic) {
    // LoadLibrary reports failure by values below 32.
    if (help_library < 32 || topic == 0) return std::nullopt;
    const HRSRC found = FindResource(help_library, MAKEINTRESOURCE(topic), MAKEINTRESOURCE(kTopicResourceType));
    if (found == 0) return std::nullopt;
    const HGLOBAL loaded = LoadResource(help_library, found);
    if (loaded == 0) return std::nullopt;
    std::optional<std::string> text;
    if (const auto* bytes = static_cast<const char*>(LockResource(loaded)); bytes != nullptr)
        text = cut_topic_text(std::string_view(bytes, SizeofResource(help_library, found)));
    FreeResource(loaded);
    return text;
}

} // namespace ordano::desktop
