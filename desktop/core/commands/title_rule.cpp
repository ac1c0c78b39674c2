/*
 * Plain string and flag work: title parts are joined and cut to a limit in bytes, and a window's
 * view settings are reduced to one kind.
 */
#include "desktop/core/commands/title_rule.h"

namespace ordano::desktop {

namespace {

std::string cut(std::string text, std::size_t limit) {
    if (text.size() > limit) text.resize(limit);
    return text;
}

} // namespace

std::string desktop_title(std::string_view prefix, std::string_view user, std::string_view tail) {
    // Cut before the tail is added and again after: a 60-character start leaves room for four
    // characters of tail, a 70-character one for none.
    std::string title = cut(std::string(prefix) + std::string(user), kDesktopTitleLimit);
    title += tail;
    return cut(std::move(title), kDesktopTitleLimit);
}

std::string kind_title(std::string_view name, std::string_view kind) {
    return cut(std::string(name) + " [" + std::string(kind) + "]", kTitleLimit);
}

std::string with_view_suffix(std::string_view base, std::string_view view) {
    std::string title(base);
    if (!view.empty()) title += " (" + std::string(view) + ")";
    return cut(std::move(title), kTitleLimit);
}

ViewKind view_kind(char list_mode, std::string_view name_pattern, bool has_editor_selection) {
    // Tested first, so list mode 'a' with a name pattern counts as partial.
    if (has_editor_selection || list_mode == 'c' || !name_pattern.empty()) return ViewKind::partial;
    return list_mode == 'a' ? ViewKind::all_with_dos : ViewKind::all;
}

} // namespace ordano::desktop
