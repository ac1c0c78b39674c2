#include "desktop/core/message_routine.h"

#include <vector>

#include "desktop/core/help/help_commands.h"

namespace ordano::desktop {

namespace {

std::string load(HINSTANCE instance, WORD id, int size) {
    if (instance < 32) return {};
    std::vector<char> text(static_cast<std::size_t>(size), '\0');
    const int length = LoadString(instance, id, text.data(), size);
    return length > 0 ? std::string(text.data(), static_cast<std::size_t>(length)) : std::string();
}

// Needs no memory of its own: the text is fixed.
int show_memory_box() {
    const int pressed = MessageBox(0, "Not enough Memory", nullptr, MB_SYSTEMMODAL | MB_ICONHAND | MB_OK);
    if (pressed == 0) MessageBeep(0);
    return pressed == 0 ? 1 : pressed;
}

} // namespace

std::string language_string(const DesktopState& s, WORD id, int size) { return load(s.language, id, size); }
std::string program_string(const DesktopState& s, WORD id, int size) { return load(s.program, id, size); }

std::string format_message(const std::string& text, std::initializer_list<const char*> arguments) {
    std::string out;
    auto next = arguments.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char conversion = text[++i];
        if (conversion == 's') {
            if (next != arguments.end()) {
                if (*next != nullptr) out += *next;
                ++next;
            }
        } else if (conversion == '%') {
            out += '%';
        } else {
            out += '%';
            out += conversion;
        }
    }
    return out;
}

WORD caption_topic(WORD caption) {
    switch (caption) {
    case 600: return 2106;
    case 602: return 2100;
    case 603: return 2114;
    case 604: return 2107;
    case 605: return 2014;
    case 607: return 2011;
    case 608: return 2017;
    case 619: return 2021;
    case 624: return 2030;
    case 625: return 2031;
    case 626: return 2032;
    case 627: return 2033;
    case 628: return 2034;
    case 630: return 2102;
    case 634: return 2104;
    default: return caption >= 609 && caption <= 615 ? 2105 : 0;
    }
}

void enable_desktop_windows(DesktopState& s, HWND keep, bool enable) {
    if (!enable) {
        if (++s.disable_count != 1) return;
        s.disabled_windows.clear();
        for (HWND w : s.window_table.used()) {
            if (w == s.help_window || w == keep || !IsWindow(w) || !IsWindowEnabled(w)) continue;
            EnableWindow(w, FALSE);
            s.disabled_windows.push_back(w);
        }
        return;
    }
    if (s.disable_count == 0) return;
    if (--s.disable_count != 0) return;
    for (HWND w : s.disabled_windows)
        if (IsWindow(w)) EnableWindow(w, TRUE);
    s.disabled_windows.clear();
}

int show_message(DesktopState& s, HWND window, WORD caption, const char* item_name, UINT style,
                 std::initializer_list<const char*> arguments) {
    const std::string text = language_string(s, s.last_error, 257);
    if (text.empty()) return show_memory_box();
    const std::string shown = format_message(text, arguments);
    std::string title = caption != 0 ? language_string(s, caption, 81) : std::string();
    if (item_name != nullptr && *item_name != '\0') title += language_string(s, kCaptionItemSeparator, 81) + item_name;

    const WORD topic = caption_topic(caption);
    if (window != 0) SendMessage(window, kMsgHelpContext, topic, 0);
    if (topic != 0) post_help_topic(s, topic);

    // A box cannot be clicked while a desktop window holds the mouse.
    const HWND captured = GetCapture();
    if (captured != 0) ReleaseCapture();
    const HWND owner = window;
    s.message_owner = owner;
    enable_desktop_windows(s, owner, false);
    MessageBeep(0);
    int pressed = MessageBox(owner, shown.c_str(), title.c_str(), style);
    if (pressed == 0) pressed = show_memory_box();
    enable_desktop_windows(s, owner, true);
    if (s.help_window != 0 && topic != 0 && IsWindow(owner)) PostMessage(owner, WM_COMMAND, kCmdHelpContextAgain, 0);
    if (IsWindow(owner)) SendMessage(owner, kMsgHelpContext, 0, 0);
    s.message_owner = 0;
    if (captured != 0 && IsWindow(captured)) SetCapture(captured);
    return pressed;
}

int show_error(DesktopState& s, WORD id, HWND window, WORD caption, const char* item_name, UINT style) {
    s.last_error = id;
    return show_message(s, window, caption, item_name, style);
}

} // namespace ordano::desktop
