/*
 * Turns menu entries into text parts and rectangles, measuring text through the caller's
 * TextMeasure and keeping no state. Both layouts drop the key hint and '&' marks before measuring
 * a label, so widths fit the text as shown. They produce one rectangle per entry, in menu order,
 * and hit testing relies on this to give back an index valid for the menu. Popup rectangles leave
 * out the border, which only the total size includes.
 */
#include "winsys/user/menus/menu_layout.h"

#include "winsys/base/charset/code_pages.h"
#include "winsys/kernel/resources/resource_constants.h"

#include <algorithm>

namespace winsys::user::menus {

namespace {

constexpr int kBarPadding = 8;      // each side of a bar item's text
constexpr int kCheckColumn = 16;    // room for the check mark
constexpr int kHintGap = 16;        // between the longest label and the hints
constexpr int kRightMargin = 12;
constexpr int kSeparatorHeight = 8;
constexpr int kItemExtra = 2;       // above and below the text line, together
constexpr int kBorder = 1;

} // namespace

// Only the first tab splits the text; later ones stay in the hint. Without a tab the hint is
// empty.
ItemText split_item_text(std::string_view text) {
    const std::size_t tab = text.find('\t');
    if (tab == std::string_view::npos) return {std::string(text), {}};
    return {std::string(text.substr(0, tab)), std::string(text.substr(tab + 1))};
}

std::string without_prefix(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips the mark and copies whatever follows, so "&&" leaves one '&': "Save && E&xit"
        // becomes "Save & Exit". A lone '&' at the end is dropped.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        else if (text[i] == '&') continue;
        out.push_back(text[i]);
    }
    return out;
}

char mnemonic_of(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        // A doubled '&' is a literal one, so both are stepped over: "A&&B&c" gives 'C'.
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(charset::ansi_upper(static_cast<std::uint8_t>(text[i + 1])));
    }
    return 0;
}

std::vector<RECT> layout_bar(const Menu& menu, int bar_width, int height, const TextMeasure& measure) {
    std::vector<RECT> out(menu.items.size());
    std::vector<int> widths(menu.items.size());
    // The item count stands for "no help item". From the first MF_HELP item on, all items move to
    // the right end.
    std::size_t help = menu.items.size();
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const MenuEntry& e = menu.items[i];
        widths[i] = e.is_separator() ? kBarPadding : measure.width(without_prefix(split_item_text(e.text).label)) + 2 * kBarPadding;
        if ((e.flags & MF_HELP) != 0 && help == menu.items.size()) help = i;
    }
    int x = 0;
    for (std::size_t i = 0; i < help; ++i) {
        out[i] = RECT{static_cast<INT>(x), 0, static_cast<INT>(x + widths[i]), static_cast<INT>(height)};
        x += widths[i];
    }
    int right_width = 0;
    for (std::size_t i = help; i < menu.items.size(); ++i) right_width += widths[i];
    // The right group never overlaps the left one. If the left items end at 120 and the group is
    // 50 wide, a bar of 300 puts it at 250, but a bar of 150 puts it at 120, running past the
    // edge.
    int rx = std::max(x, bar_width - right_width);
    for (std::size_t i = help; i < menu.items.size(); ++i) {
        out[i] = RECT{static_cast<INT>(rx), 0, static_cast<INT>(rx + widths[i]), static_cast<INT>(height)};
        rx += widths[i];
    }
    return out;
}

PopupLayout layout_popup(const Menu& menu, const TextMeasure& measure) {
    PopupLayout layout;
    int labels = 0, hints = 0;
    for (const MenuEntry& e : menu.items) {
        if (e.is_separator()) continue;
        ItemText t = split_item_text(e.text);
        labels = std::max(labels, measure.width(without_prefix(t.label)));
        if (!t.hint.empty()) hints = std::max(hints, measure.width(without_prefix(t.hint)));
    }
    // The hint column takes room only if some item has a hint. Labels of 60 and hints of 40 give
    // 16 + 60 + 16 + 40 + 12 = 144; without hints it is 88.
    const int inner = kCheckColumn + labels + (hints > 0 ? kHintGap + hints : 0) + kRightMargin;
    const int line = measure.height + kItemExtra;
    int y = 0;
    for (const MenuEntry& e : menu.items) {
        const int h = e.is_separator() ? kSeparatorHeight : line;
        layout.items.push_back(RECT{0, static_cast<INT>(y), static_cast<INT>(inner), static_cast<INT>(y + h)});
        y += h;
    }
    layout.label_x = kCheckColumn;
    layout.hint_right = inner - kRightMargin;
    layout.width = inner + 2 * kBorder;
    // An empty menu still gets one pixel of inside height, 3 with the borders.
    layout.height = std::max(y, 1) + 2 * kBorder;
    return layout;
}

// The point must be in the same coordinates as the rectangles. Separators have rectangles too and
// can be returned; -1 means no item was hit.
int item_at(const std::vector<RECT>& items, POINT p) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (contains(items[i], p)) return static_cast<int>(i);
    return -1;
}

} // namespace winsys::user::menus
