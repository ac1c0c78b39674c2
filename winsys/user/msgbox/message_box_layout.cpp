/*
 * Works out what a message box holds and where each part goes, without creating a window or
 * drawing. The style bits give the buttons, the default one and the result of cancelling.
 * layout_box wraps the text through break_lines, then places the icon and text above a centred row
 * of buttons. All text widths come from the caller's measuring function, so the layout fits only
 * the font it measures.
 */
#include "winsys/user/msgbox/message_box_layout.h"

#include "winsys/user/msgbox/message_box_api.h"

#include <algorithm>

namespace winsys::user::msgbox {

namespace {

constexpr ButtonSpec kOk{IDOK, "OK"}, kCancel{IDCANCEL, "Cancel"}, kYes{IDYES, "&Yes"}, kNo{IDNO, "&No"},
    kAbort{IDABORT, "&Abort"}, kRetry{IDRETRY, "&Retry"}, kIgnore{IDIGNORE, "&Ignore"};

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;
constexpr int kButtonHeight = 24;
constexpr int kButtonMinWidth = 64;
constexpr int kButtonPadding = 16;
constexpr int kButtonGap = 12;
constexpr int kMinTextWidth = 120;

// Breaks one paragraph (no line breaks inside) at spaces so no line passes the width.
void wrap_paragraph(std::string_view para, int max_width, const MeasureText& width, std::vector<std::string>& out) {
    std::string line;
    std::size_t i = 0;
    // An empty paragraph still gives one empty line, so blank lines in the text keep their height.
    if (para.empty()) {
        out.emplace_back();
        return;
    }
    while (i < para.size()) {
        std::size_t end = para.find(' ', i);
        if (end == std::string_view::npos) end = para.size();
        const std::string_view word = para.substr(i, end - i);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // The test for an empty line lets a word wider than the limit stand uncut on a line of its
        // own. Such a line can pass max_width, and layout_box then widens the box to fit it.
        if (!line.empty() && width(candidate) > max_width) {
            out.push_back(line);
            line = std::string(word);
        } else {
            line = std::move(candidate);
        }
        i = end + 1;
    }
    out.push_back(line);
}

} // namespace

std::vector<ButtonSpec> buttons_for(UINT style) {
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {kOk, kCancel};
    case MB_ABORTRETRYIGNORE: return {kAbort, kRetry, kIgnore};
    case MB_YESNOCANCEL: return {kYes, kNo, kCancel};
    case MB_YESNO: return {kYes, kNo};
    case MB_RETRYCANCEL: return {kRetry, kCancel};
    default: return {kOk};
    }
}

std::size_t default_button(UINT style, std::size_t button_count) {
    // The default button's index sits in the bits from 8 up: 0x0100 gives 1, the second button. An
    // index past the last button, such as 2 with only two buttons, falls back to the first.
    const std::size_t wanted = (style & MB_DEFMASK) >> 8;
    return wanted < button_count ? wanted : 0;
}

// A box with a Cancel button gives IDCANCEL and a plain OK box gives IDOK. The others, such as
// Yes/No, give 0 because they have no answer that means cancel.
int cancel_result(UINT style) {
    for (const ButtonSpec& b : buttons_for(style))
        if (b.id == IDCANCEL) return IDCANCEL;
    return (style & MB_TYPEMASK) == MB_OK ? IDOK : 0;
}

std::vector<std::string> break_lines(std::string_view text, int max_width, const MeasureText& width) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Runs one step past the end so that the last paragraph is flushed as well. An empty text
    // therefore gives one empty line.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        wrap_paragraph(text.substr(start, i - start), max_width, width, out);
        // Takes "\r\n" as a single break: "a\r\nb" gives "a" and "b" with no empty line between
        // them.
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return out;
}

BoxLayout layout_box(std::string_view text, bool has_icon, const std::vector<ButtonSpec>& buttons, int screen_width,
                     int line_height, const MeasureText& width) {
    BoxLayout box;
    box.line_height = line_height;
    const int icon_room = has_icon ? kIconSize + kIconGap : 0;
    // Text may use five eighths of the screen less icon and margins: a 640 wide screen with an
    // icon gives 400 - 44 - 24 = 332. The minimum keeps a narrow screen from squeezing the text
    // column to nothing.
    const int max_text = std::max(kMinTextWidth, screen_width * 5 / 8 - icon_room - 2 * kMargin);
    box.lines = break_lines(text, max_text, width);
    int text_width = 0;
    for (const std::string& l : box.lines) text_width = std::max(text_width, width(l));
    const int text_height = static_cast<int>(box.lines.size()) * line_height;

    std::vector<int> button_widths;
    int buttons_width = 0;
    for (const ButtonSpec& b : buttons) {
        // The & marks a mnemonic and takes no room, so "&Yes" is measured as "Yes".
        std::string plain;
        for (const char* p = b.text; *p != 0; ++p)
            if (*p != '&') plain.push_back(*p);
        button_widths.push_back(std::max(kButtonMinWidth, width(plain) + kButtonPadding));
        buttons_width += button_widths.back();
    }
    // There is one gap fewer than buttons; the empty case is split off because size() - 1 would
    // wrap around at zero.
    buttons_width += kButtonGap * static_cast<int>(buttons.empty() ? 0 : buttons.size() - 1);

    box.client_width = std::max(icon_room + text_width, buttons_width) + 2 * kMargin;
    const int top_block = std::max(has_icon ? kIconSize : 0, text_height);
    box.client_height = kMargin + top_block + kMargin + kButtonHeight + kMargin;
    if (has_icon) box.icon = RECT{kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize};
    // Text shorter than the icon is centred beside it: one line of 16 next to the 32 high icon
    // starts at 12 + 8 = 20. Taller text starts at the margin.
    const int text_top = kMargin + (top_block - text_height) / 2;
    box.text = RECT{static_cast<INT>(kMargin + icon_room), static_cast<INT>(text_top),
                    static_cast<INT>(kMargin + icon_room + text_width), static_cast<INT>(text_top + text_height)};
    // client_width was made at least the row plus both margins, so x never falls below kMargin.
    // The rectangles come out in the order of the buttons passed in.
    int x = (box.client_width - buttons_width) / 2;
    const int y = kMargin + top_block + kMargin;
    for (int w : button_widths) {
        box.buttons.push_back(RECT{static_cast<INT>(x), static_cast<INT>(y), static_cast<INT>(x + w),
                                   static_cast<INT>(y + kButtonHeight)});
        x += w + kButtonGap;
    }
    return box;
}

} // namespace winsys::user::msgbox
