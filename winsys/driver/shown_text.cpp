/*
 * Compares and rewrites texts byte by byte; each function stands alone and leaves its input
 * untouched.
 */
#include "winsys/driver/shown_text.h"

#include <cctype>

namespace winsys::driver {

bool same_text(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts keep bytes from 0x80 up non-negative, which tolower requires.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string without_mnemonics(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "&Save && E&xit" becomes "Save & Exit"; a lone mark at the very end is dropped.
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

std::string breaks_as_blanks(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips the "\r" of a pair so that the "\n" alone gives the blank: "a\r\nb" becomes "a b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += (text[i] == '\r' || text[i] == '\n') ? ' ' : text[i];
    }
    return out;
}

std::string in_quotes(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

} // namespace winsys::driver
