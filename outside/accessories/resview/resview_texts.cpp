// Strings and help topics: a box with the text, as a program shows it.
#include <string>

#include "outside/accessories/resview/resview_views.h"

namespace ordano::outside::resview {

namespace {

// Help topics are of type 2000 (the desktop's) or 500 (the installer's).
constexpr WORD kHelpTypes[] = {2000, 500};

std::string missing(const ResviewState& s) {
    return "No " + std::string(kind_word(s.request.kind)) + " " + s.request.key.text + ".";
}

// The topic's text as the help window takes it: up to the first
// backslash, zero byte or 0x14.
std::string topic_text(HINSTANCE module, HRSRC found) {
    HGLOBAL loaded = LoadResource(module, found);
    if (loaded == 0) return {};
    const auto* bytes = static_cast<const char*>(LockResource(loaded));
    const DWORD size = SizeofResource(module, found);
    std::string text;
    for (DWORD i = 0; bytes != nullptr && i < size; ++i) {
        const char c = bytes[i];
        if (c == '\\' || c == '\0' || c == '\x14') break;
        text += c;
    }
    FreeResource(loaded);
    return text;
}

} // namespace

int show_string(ResviewState& s) {
    std::string text(4096, '\0');
    const int length = s.request.key.number
                           ? LoadString(s.module, *s.request.key.number, text.data(), static_cast<int>(text.size()))
                           : 0;
    if (length <= 0) {
        tell(0, missing(s));
        return 1;
    }
    text.resize(static_cast<std::size_t>(length));
    tell(0, text);
    return 0;
}

int show_help_topic(ResviewState& s) {
    HRSRC found = 0;
    for (WORD type : kHelpTypes)
        if (found == 0) found = FindResource(s.module, s.request.key.as_resource(), MAKEINTRESOURCE(type));
    if (found == 0) {
        tell(0, missing(s));
        return 1;
    }
    const std::string text = topic_text(s.module, found);
    const auto line_end = text.find("\r\n");
    const std::string title = text.substr(0, line_end);
    std::string body = line_end == std::string::npos ? std::string{} : text.substr(line_end + 2);
    // The empty line under the title is the help window's; the box has its caption.
    if (body.rfind("\r\n", 0) == 0) body.erase(0, 2);
    MessageBox(0, body.c_str(), title.c_str(), MB_OK);
    return 0;
}

} // namespace ordano::outside::resview
