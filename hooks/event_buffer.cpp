#include "hooks/event_buffer.h"

#include <algorithm>

namespace ordano::hooks {

namespace {

constexpr BYTE kAltKey = 18;

class EventWriter {
  public:
    void key(UINT message, BYTE vk, BYTE scan) {
        events_.push_back(EVENTMSG{message, static_cast<UINT>(vk | (scan << 8)), 1, 0});
    }
    void pair(UINT down, UINT up, BYTE vk, BYTE scan) {
        key(down, vk, scan);
        key(up, vk, scan);
    }
    void character(BYTE c) { events_.push_back(EVENTMSG{WM_CHAR, c, 1, 0}); }
    void pause_unit() {
        if (!events_.empty() && is_pause(events_.back())) ++events_.back().paramH;
        else events_.push_back(EVENTMSG{0, 0, 1, 0});
    }
    std::vector<EVENTMSG>& events() { return events_; }

  private:
    std::vector<EVENTMSG> events_;
};

bool lower_case_letter(BYTE c) { return c >= 'a' && c <= 'z'; }

// The record's scan code, when it names one (characters no key types carry FF).
BYTE scan_of(BYTE first) { return first == 0xFF ? 0 : first; }

void add_record(EventWriter& out, BYTE first, BYTE key, BYTE modifiers) {
    if (key == kAltKey) {
        out.pair(WM_SYSKEYDOWN, WM_SYSKEYUP, VK_MENU, 0);
        return;
    }
    const bool shift = (modifiers & kKeyShift) != 0;
    const bool ctrl = (modifiers & kKeyCtrl) != 0;
    const bool alt = (modifiers & kKeyAlt) != 0;
    const bool virtual_key = (modifiers & kKeyVirtual) != 0;
    if (shift) out.key(WM_KEYDOWN, VK_SHIFT, kShiftScanCode);
    if (ctrl) out.key(WM_KEYDOWN, VK_CONTROL, kCtrlScanCode);
    if (alt) out.key(WM_SYSKEYDOWN, VK_MENU, 0);

    const bool was_lower = !virtual_key && lower_case_letter(key);
    if (was_lower) key = static_cast<BYTE>(key - 'a' + 'A');
    if (first == 0 && key == kPauseUnitKey) out.pause_unit();
    else if (alt) out.pair(WM_SYSKEYDOWN, WM_SYSKEYUP, key, scan_of(first));
    else if (ctrl || virtual_key || key <= ' ') out.pair(WM_KEYDOWN, WM_KEYUP, key, scan_of(first));
    else if (was_lower) out.pair(WM_KEYDOWN, WM_KEYUP, key, scan_of(first));
    else out.character(key);

    if (alt) out.key(WM_SYSKEYUP, VK_MENU, 0);
    if (ctrl) out.key(WM_KEYUP, VK_CONTROL, kCtrlScanCode);
    if (shift) out.key(WM_KEYUP, VK_SHIFT, kShiftScanCode);
}

} // namespace

bool is_pause(const EVENTMSG& event) { return event.message == 0 && event.paramL == 0; }

winsys::Result<std::vector<EVENTMSG>, int> build_events(std::span<const BYTE> records) {
    EventWriter out;
    for (std::size_t r = 0; r + kKeyRecordBytes <= records.size(); r += kKeyRecordBytes) {
        add_record(out, records[r], records[r + 1], records[r + 2]);
        if (out.events().size() > kUsableEvents) return winsys::fail(kTooManyEvents);
    }
    const auto& events = out.events();
    if (std::none_of(events.begin(), events.end(), [](const EVENTMSG& e) { return e.message != 0; }))
        return winsys::fail(kNoKeyEvents);
    return std::move(out.events());
}

} // namespace ordano::hooks
