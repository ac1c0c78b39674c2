/*
 * Tells numeric resource names from textual ones and compares them: a number never equals a name,
 * and names match byte by byte after ANSI upper-casing.
 */
#include "winsys/kernel/resources/resource_name.h"

#include <cstdint>

#include "winsys/base/charset/code_pages.h"

namespace winsys::resources {

ResourceName ResourceName::from_win16(LPCSTR value) {
    // Must come before the text is read: such a value is a number, not an address to dereference.
    if (IS_INTRESOURCE(value)) return ResourceName(LOWORD(reinterpret_cast<std::uintptr_t>(value)));
    std::string_view text(value);
    // Five digits at most, so the sum stays within 99999 and cannot overflow.
    if (text.size() > 1 && text.size() <= 6 && text[0] == '#') {
        std::uint32_t number = 0;
        bool digits = true;
        for (char c : text.substr(1)) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            number = number * 10 + static_cast<std::uint32_t>(c - '0');
        }
        // "#65535" becomes the number 65535; "#70000" and "#12a" stay names.
        if (digits && number <= 0xFFFF) return ResourceName(static_cast<WORD>(number));
    }
    return ResourceName(std::string(text));
}

const std::string& ResourceName::name() const {
    // Static, so the returned reference stays valid when there is no name.
    static const std::string kNone;
    return is_id() ? kNone : std::get<std::string>(value_);
}

bool names_equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (charset::ansi_upper(static_cast<std::uint8_t>(a[i])) !=
            charset::ansi_upper(static_cast<std::uint8_t>(b[i])))
            return false;
    }
    return true;
}

bool operator==(const ResourceName& a, const ResourceName& b) {
    if (a.is_id() != b.is_id()) return false;
    return a.is_id() ? a.id() == b.id() : names_equal(a.name(), b.name());
}

} // namespace winsys::resources
