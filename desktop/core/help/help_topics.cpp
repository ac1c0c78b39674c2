/*
 * Turns what the user is looking at into a topic number and posts it to the help window. The rule
 * functions work from ids, kinds and locations alone, while the posting functions read the live
 * window or item and call them. Each posting function first checks that the help window is open,
 * so with help closed no record or tool table is read. A missing topic is not posted, which leaves
 * the text on display as it was; topic 0 is posted on purpose only for the tools.
 */
#include "desktop/core/help/help_topics.h"

#include <algorithm>
#include <utility>

#include "desktop/core/help/help_commands.h"
#include "desktop/core/items/item_record.h"
#include "desktop/core/items/item_store.h"

namespace ordano::desktop {

namespace {

constexpr WORD kCmdDelete = 1104;
constexpr WORD kDeleteTopic = 2107;
constexpr WORD kDestroyTopic = 2114;

constexpr std::pair<WORD, WORD> kCommandTopics[] = {
    {1100, 2100}, {1101, 2011}, {1102, 2106}, {1103, 2014}, {1105, 2105}, {1106, 2035},
    {1107, 2016}, {1108, 2017}, {1109, 2102}, {1111, 2109}, {1114, 2021}, {1116, 2022},
    {1117, 2036}, {1121, 2113}, {1132, 2031}, {1133, 2032}, {1134, 2033}, {1135, 2034},
    {1138, 2030}, {1140, 2111}, {1141, 2101}, {1142, 2108}, {1143, 2044}, {1144, 2045},
    {1145, 2110}, {1146, 2112}, {1150, 2104}, {1151, 2061},
    {kCmdDelete, kDeleteTopic}, // 2114 in the wastebasket window
};

// Counted anew each time: the tools setup may have changed the table.
int tools_in_table(DesktopState& s) {
    if (!s.links.sf.tl_open()) return 0;
    int count = 0;
    for (BOOL more = s.links.sf.tl_first(); more; more = s.links.sf.tl_next()) ++count;
    s.links.sf.tl_close();
    return count;
}

} // namespace

// The high word of a location is an archive number. Only kLocationArchive accepts any number; for
// the other places a nonzero one gives no topic.
WORD location_topic(DWORD location, bool main_window) {
    const WORD archive = HIWORD(location);
    switch (LOWORD(location)) {
    case kLocationDesktop: return archive != 0 ? 0 : main_window ? 2070 : 2071;
    case kLocationArchive: return 2071;
    case kLocationSecondArchive: return archive == 0 ? 2071 : 0;
    case kLocationWastebasket: return archive == 0 ? 2072 : 0;
    case kLocationDrive: return archive == 0 ? 2073 : 0;
    case kLocationTemplates: return archive == 0 ? 2074 : 0;
    default: return 0;
    }
}

// Delete is tested before the table because its topic depends on the window: 1104 gives 2114 in
// the wastebasket and 2107 elsewhere.
std::optional<WORD> command_topic(WORD id, DWORD window_location) {
    if (id == 0) return std::nullopt;
    if (id == kCmdDelete && window_location == kLocationWastebasket) return kDestroyTopic;
    const auto row = std::ranges::find(kCommandTopics, id, &std::pair<WORD, WORD>::first);
    if (row == std::end(kCommandTopics)) return std::nullopt;
    return row->second;
}

WORD item_topic(WORD kind, DWORD location) {
    switch (kind) {
    case kItemPrinter: return 2084;
    case kItemDocument: return 2085;
    case kItemDosFile: return 2088;
    case kItemCompartment: return 2086;
    case kItemDosDirectory: return 2087;
    case kItemPlace:
        // This test ignores the archive number; the three below compare the whole location, so
        // they match only with archive number 0.
        if (LOWORD(location) == kLocationArchive) return 2080;
        if (location == kLocationWastebasket) return 2081;
        if (location == kLocationTemplates) return 2083;
        if (location == kLocationDrive) return 2082;
        return 0;
    default: return 0;
    }
}

// A nonzero help_context wins over everything the window shows. After it, a compartment or DOS
// directory window gets its kind's topic wherever it lies, and only other windows are judged by
// location.
WORD window_topic(const DesktopState& s, HWND window) {
    if (s.help_context != 0) return s.help_context;
    const HLOCAL shown = window_shown_item(window);
    // The handle is checked before it is read; kind 0 then falls through to the location.
    const WORD kind = is_item_record(shown) ? item_kind(shown) : 0;
    if (kind == kItemCompartment) return 2086;
    if (kind == kItemDosDirectory) return 2087;
    return location_topic(window_location(window), window == s.main_window);
}

void post_window_topic(DesktopState& s, HWND window) {
    if (s.help_window == 0) return;
    if (const WORD topic = window_topic(s, window); topic != 0) post_help_topic(s, topic);
}

void post_menu_topic(DesktopState& s, HWND window, WPARAM id, LPARAM flags_and_menu) {
    const UINT flags = LOWORD(flags_and_menu);
    if (s.help_window == 0 || (flags & MF_SYSMENU) != 0) return;
    // On Windows only the highlighted item counts; in OS/2 mode every selection.
    if (!s.os2_mode && (flags & MF_HILITE) == 0) return;
    // A popup's title carries its menu's handle, no command.
    if ((flags & MF_POPUP) != 0) return;
    const WORD command = static_cast<WORD>(id);
    // Tools hold the menu ids from 1 up to their number: with five tools in the table, ids 1 to 5
    // empty the help text and id 6 goes on to command_topic.
    if (command >= 1 && command <= tools_in_table(s)) {
        post_help_topic(s, 0);
        return;
    }
    if (const auto topic = command_topic(command, window_location(window))) post_help_topic(s, *topic);
}

void post_item_topic(DesktopState& s, HWND window, HLOCAL item) {
    if (s.help_window == 0) return;
    const WORD kind = item_kind(item);
    constexpr WORD kKindsWithTopics = kMaskStored | kItemPlace | kItemPrinter;
    if ((kind & kKindsWithTopics) == 0) {
        post_window_topic(s, window); // a service
        return;
    }
    if (const WORD topic = item_topic(kind, item_location(item)); topic != 0) post_help_topic(s, topic);
}

} // namespace ordano::desktop
