/*
 * Reads one text entry of an object's header by asking for the keyword first and then reading the
 * header.
 */
#include "desktop/core/actions/header_text.h"

#include <cstring>
#include <vector>

namespace ordano::desktop {

std::optional<std::string> read_header_text(DesktopState& s, const ObjectReference& object, const char* keyword,
                                            int size) {
    ObjectReference r = object;
    // One byte more than asked, zeroed, so that a text of full size still ends in a zero.
    std::vector<char> text(static_cast<std::size_t>(size) + 1, '\0');
    const FilingCalls& cf = s.links.cf;
    // A list that cannot be made may be another caller's: it is not forgotten.
    if (!cf.create_keyword_list(0)) {
        s.last_error = cf.get_error();
        return std::nullopt;
    }
    const bool read = cf.read_keyword_string(keyword, "", text.data(), size) && cf.read_header(&r);
    // The error is taken before the list is forgotten, so that this call cannot replace it.
    if (!read) s.last_error = cf.get_error();
    cf.forget_keyword_list();
    if (!read) return std::nullopt;
    return std::string(text.data(), strnlen(text.data(), text.size()));
}

} // namespace ordano::desktop
