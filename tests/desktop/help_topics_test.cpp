// The help rules without a machine: where a topic's text ends, and the
// topics of windows, menu commands and items.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "desktop/core/help/help_text.h"
#include "desktop/core/help/help_topics.h"
#include "shared/object_reference.h"

namespace ordano::desktop {
namespace {

// The earliest of the three end marks wins: in the second case the zero comes before the
// backslash, so the cut falls right after "Body.". With no mark the whole input is the text, and a
// mark at the very start gives an empty one.
TEST(HelpText, ATopicEndsAtItsFirstBackslashZeroOr0x14) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the zeros inside the literals; a plain char pointer would stop at the
    // first one. The space after \x14 also matters, since the "a" of "after" would otherwise be
    // read as another hex digit.
    const struct {
        std::string_view bytes;
        std::string text;
    } cases[] = {
        {"Title\r\n\r\nBody.\\\0\0\0"sv, "Title\r\n\r\nBody."},
        {"Title\r\n\r\nBody.\0\\more"sv, "Title\r\n\r\nBody."},
        {"Body\x14 after\\"sv, "Body"},
        {"No end at all"sv, "No end at all"},
        {"\\"sv, ""},
        {""sv, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(cut_topic_text(c.bytes), c.text) << c.text;
}

// An expected 0 stands for no topic. The main window flag decides between 2070 and 2071 for the
// plain desktop location. A numbered archive location keeps 2071, while a numbered second archive
// or wastebasket location gets 0.
TEST(HelpTopics, WindowsByTheirLocation) {
    const struct {
        DWORD location;
        bool main_window;
        WORD topic;
    } cases[] = {
        {kLocationDesktop, true, 2070},
        {kLocationDesktop, false, 2071},
        {make_location_id(kLocationDesktop, 1), true, 0},
        {make_location_id(kLocationArchive, 0), false, 2071},
        {make_location_id(kLocationArchive, 3), false, 2071},
        {kLocationSecondArchive, false, 2071},
        {make_location_id(kLocationSecondArchive, 2), false, 0},
        {kLocationWastebasket, false, 2072},
        {make_location_id(kLocationWastebasket, 1), false, 0},
        {kLocationDrive, false, 2073},
        {kLocationTemplates, false, 2074},
        {kLocationDosDirectory, false, 0},
        {0, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(location_topic(c.location, c.main_window), c.topic) << c.location << (c.main_window ? " main" : "");
}

TEST(HelpTopics, MenuCommandsAndDeleteInTheWastebasket) {
    EXPECT_EQ(command_topic(1100, kLocationDesktop), 2100);
    EXPECT_EQ(command_topic(1146, kLocationDesktop), 2112);
    EXPECT_EQ(command_topic(1151, kLocationDesktop), 2061);
    EXPECT_EQ(command_topic(1104, kLocationDesktop), 2107);
    EXPECT_EQ(command_topic(1104, kLocationWastebasket), 2114);
    // Only the plain wastebasket location changes the topic of 1104; numbered 1, it falls back to
    // the 2107 expected on the desktop.
    EXPECT_EQ(command_topic(1104, make_location_id(kLocationWastebasket, 1)), 2107);
    // Menu titles, separators, Help (F1): nothing.
    for (WORD id : {0, 1152, 1154, 1110, 9999}) EXPECT_FALSE(command_topic(id, kLocationDesktop).has_value()) << id;
}

// For kItemPlace the location picks the topic, so the same kind gives 2080 to 2083 here.
TEST(HelpTopics, ItemsByKindAndPlace) {
    EXPECT_EQ(item_topic(kItemPrinter, 0), 2084);
    EXPECT_EQ(item_topic(kItemDocument, kLocationDesktop), 2085);
    EXPECT_EQ(item_topic(kItemDosFile, kLocationDosDirectory), 2088);
    EXPECT_EQ(item_topic(kItemCompartment, kLocationArchive), 2086);
    EXPECT_EQ(item_topic(kItemDosDirectory, kLocationDrive), 2087);
    EXPECT_EQ(item_topic(kItemPlace, make_location_id(kLocationArchive, 2)), 2080);
    EXPECT_EQ(item_topic(kItemPlace, kLocationWastebasket), 2081);
    EXPECT_EQ(item_topic(kItemPlace, kLocationTemplates), 2083);
    EXPECT_EQ(item_topic(kItemPlace, kLocationDrive), 2082);
    // As an item the second archive has no topic, though its window has 2071.
    EXPECT_EQ(item_topic(kItemPlace, kLocationSecondArchive), 0);
}

} // namespace
} // namespace ordano::desktop
