/*
 * Folds module names to ASCII upper case and cuts file and base names out of DOS paths; the path
 * functions return views into the caller's text, which must outlive them.
 */
#include "winsys/kernel/modules/module_name.h"

#include <cctype>

namespace winsys::modules {

namespace {
char upper_ascii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
} // namespace

std::string upper_name(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), upper_ascii);
    return out;
}

bool names_equal(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return upper_ascii(x) == upper_ascii(y); });
}

std::string_view file_part(std::string_view path) {
    const auto cut = path.find_last_of("\\/:");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string_view base_name(std::string_view path) {
    const std::string_view file = file_part(path);
    // The cut is at the first dot, so "A.B.DLL" gives "A".
    return file.substr(0, file.find('.'));
}

} // namespace winsys::modules
