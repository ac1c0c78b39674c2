// Key records into journal events, byte for byte, as tables.
#include <gtest/gtest.h>

#include <vector>

#include "hooks/event_buffer.h"

namespace ordano::hooks {
namespace {

struct Event {
    UINT message;
    UINT paramL;
    UINT paramH = 1;
    bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Event& e) {
    return out << "{" << std::hex << e.message << ", " << e.paramL << ", " << std::dec << e.paramH << "}";
}

std::vector<Event> events_of(std::vector<BYTE> records) {
    auto built = build_events(records);
    EXPECT_TRUE(built) << (built ? 0 : built.error());
    std::vector<Event> out;
    if (!built) return out;
    for (const EVENTMSG& e : *built) {
        EXPECT_EQ(DWORD{e.time}, 0u);
        out.push_back({e.message, e.paramL, e.paramH});
    }
    return out;
}

constexpr UINT kShiftDown = VK_SHIFT | (0x2A << 8);
constexpr UINT kCtrlDown = VK_CONTROL | (0x1D << 8);

TEST(EventBuffer, EachKindOfRecordMakesItsEvents) {
    struct Case {
        const char* what;
        std::vector<BYTE> records;
        std::vector<Event> events;
    };
    const std::vector<Case> cases = {
        {"lower-case letters: virtual keys with set-1 scan codes",
         {0x1E, 'a', 0, 0x30, 'b', 0},
         {{WM_KEYDOWN, 'A' | 0x1E00}, {WM_KEYUP, 'A' | 0x1E00}, {WM_KEYDOWN, 'B' | 0x3000}, {WM_KEYUP, 'B' | 0x3000}}},
        {"other characters: character events", {0x1E, 'A', 0, 0x30, 'B', 0}, {{WM_CHAR, 'A'}, {WM_CHAR, 'B'}}},
        {"a blank and control characters: virtual keys",
         {0x39, ' ', 0, 0x1C, '\r', 0},
         {{WM_KEYDOWN, ' ' | 0x3900}, {WM_KEYUP, ' ' | 0x3900}, {WM_KEYDOWN, '\r' | 0x1C00}, {WM_KEYUP, '\r' | 0x1C00}}},
        {"a virtual key keeps its case", {0x1E, 'a', 8}, {{WM_KEYDOWN, 'a' | 0x1E00}, {WM_KEYUP, 'a' | 0x1E00}}},
        {"Ctrl+End",
         {0x4F, VK_END, 2 | 8},
         {{WM_KEYDOWN, kCtrlDown},
          {WM_KEYDOWN, VK_END | 0x4F00},
          {WM_KEYUP, VK_END | 0x4F00},
          {WM_KEYUP, kCtrlDown}}},
        {"Alt+F: system keys",
         {0x21, 'F', 4 | 8},
         {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'F' | 0x2100}, {WM_SYSKEYUP, 'F' | 0x2100}, {WM_SYSKEYUP, VK_MENU}}},
        {"Alt with a lower-case letter", {0x21, 'f', 4}, {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'F' | 0x2100},
                                                          {WM_SYSKEYUP, 'F' | 0x2100}, {WM_SYSKEYUP, VK_MENU}}},
        {"Alt alone, whatever the modifiers", {0x38, 18, 1 | 2 | 8}, {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYUP, VK_MENU}}},
        {"Shift+Ctrl+Alt: pressed in order, released in reverse",
         {0x3B, VK_F1, 1 | 2 | 4 | 8},
         {{WM_KEYDOWN, kShiftDown},
          {WM_KEYDOWN, kCtrlDown},
          {WM_SYSKEYDOWN, VK_MENU},
          {WM_SYSKEYDOWN, VK_F1 | 0x3B00},
          {WM_SYSKEYUP, VK_F1 | 0x3B00},
          {WM_SYSKEYUP, VK_MENU},
          {WM_KEYUP, kCtrlDown},
          {WM_KEYUP, kShiftDown}}},
        {"Shift with a character", {0x1E, 'A', 1}, {{WM_KEYDOWN, kShiftDown}, {WM_CHAR, 'A'}, {WM_KEYUP, kShiftDown}}},
        {"three pause units in a row are one pause of 3",
         {0, 255, 0, 0, 255, 0, 0, 255, 0, 0x1E, 'A', 0, 0, 255, 0},
         {{0, 0, 3}, {WM_CHAR, 'A'}, {0, 0, 1}}},
        {"a character no key types is no pause", {0xFF, 255, 0}, {{WM_CHAR, 255}}},
        {"an odd tail is left", {0x1E, 'A', 0, 0x30, 'B'}, {{WM_CHAR, 'A'}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(events_of(c.records), c.events);
    }
}

TEST(EventBuffer, NoKeyEventIsMinusOne) {
    for (const std::vector<BYTE>& records :
         {std::vector<BYTE>{}, std::vector<BYTE>{0, 255, 0, 0, 255, 0}, std::vector<BYTE>{0x1E, 'A'}}) {
        auto built = build_events(records);
        ASSERT_FALSE(built);
        EXPECT_EQ(built.error(), kNoKeyEvents);
    }
}

TEST(EventBuffer, AtMost1984EventsAreUsed) {
    std::vector<BYTE> records;
    for (int i = 0; i < 992; ++i) records.insert(records.end(), {0x1E, 'a', 0}); // two events each
    auto full = build_events(records);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->size(), kUsableEvents);
    records.insert(records.end(), {0x1E, 'A', 0});
    auto over = build_events(records);
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error(), kTooManyEvents);
}

} // namespace
} // namespace ordano::hooks
