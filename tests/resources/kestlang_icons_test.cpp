// The language library's pictures: exactly the icon ids items and the desktop
// core use, the two carrying cursors, every picture its own, and a contact
// sheet in BUILD/artifacts/icons/ for review by eye.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "resources/kestlang/kestlang_module.h"
#include "tests/resources/expected_controls.h"
#include "tests/resources/icon_sheet.h"
#include "winsys/kernel/resources/resource_table.h"

namespace {

using winsys::resources::IconImage;
using winsys::resources::ResourceName;
using winsys::resources::ResourceTable;

// The table comes straight from the module's definition, with no machine booted, and each test
// builds its own.
ResourceTable kestlang() {
    return ordano::testing::resources_of(ordano::resources::kestlang_definition("KESTLANG"));
}

// The ranges hold 7 + 2 + 31 + 15 + 24 = 79 ids. 10 and 11 are left out because those numbers
// belong to the cursors. A new icon has to be added here and in the sheet's count of 81 below.
bool is_item_icon(int id) {
    return (id >= 1 && id <= 7) || id == 12 || id == 13 || (id >= 41 && id <= 71) || (id >= 102 && id <= 116) ||
           (id >= 151 && id <= 174);
}

// A pixel counts as clear only when its alpha, the top byte, is zero, so a half-transparent one
// counts as solid. In a 32 by 32 picture of 1024 pixels, a share above 0.04 means at least 41
// clear ones.
double transparent_share(const IconImage& icon) {
    int clear = 0;
    for (std::uint32_t p : icon.argb) clear += (p >> 24) == 0;
    return static_cast<double>(clear) / static_cast<double>(icon.argb.size());
}

TEST(KestlangIcons, EveryIdOfTheSetsAndNoOther) {
    ResourceTable table = kestlang();
    // Going on past 174, the last id in use, lets a stray icon at a higher number fail too.
    for (int id = 1; id <= 300; ++id) {
        auto icon = table.icon(ResourceName(static_cast<WORD>(id)));
        EXPECT_EQ(icon.has_value(), is_item_icon(id)) << "icon " << id;
        if (!icon) continue;
        EXPECT_EQ(icon->width, 32) << id;
        EXPECT_EQ(icon->height, 32) << id;
        // Some of the screen shows round every picture, none is a full square.
        EXPECT_GT(transparent_share(*icon), 0.04) << id;
    }
    // The application icon by its name, as the installer and the search program load it.
    auto by_name = table.icon(ResourceName("tarnicon"));
    ASSERT_TRUE(by_name.has_value());
    EXPECT_EQ(by_name->argb, table.icon(ResourceName(7))->argb);
}

TEST(KestlangIcons, EveryPictureIsItsOwn) {
    ResourceTable table = kestlang();
    std::map<std::vector<std::uint32_t>, int> seen;
    for (int id = 1; id <= 174; ++id) {
        auto icon = table.icon(ResourceName(static_cast<WORD>(id)));
        if (!icon) continue;
        // emplace keeps the entry already there when the pixels are the same, so it->second names
        // the earlier icon of the pair.
        auto [it, added] = seen.emplace(icon->argb, id);
        EXPECT_TRUE(added) << "icon " << id << " is the picture of icon " << it->second;
    }
}

TEST(KestlangIcons, TheBusyMarkLeavesTheIconUnderItVisible) {
    auto busy = kestlang().icon(ResourceName(115));
    ASSERT_TRUE(busy.has_value());
    // Above 0.7 of 1024 pixels is at least 717 clear ones.
    EXPECT_GT(transparent_share(*busy), 0.7);
}

TEST(KestlangCursors, CarryingOneOrSeveralItemsPointWithTheArrowTip) {
    ResourceTable table = kestlang();
    std::vector<std::uint32_t> pictures[2];
    for (int id : {10, 11}) {
        SCOPED_TRACE(id);
        auto cursor = table.cursor(ResourceName(static_cast<WORD>(id)));
        ASSERT_TRUE(cursor.has_value());
        EXPECT_EQ(cursor->width, 32);
        EXPECT_EQ(cursor->hotspot_x, 0);
        EXPECT_EQ(cursor->hotspot_y, 0);
        EXPECT_EQ(cursor->pixel(0, 0), 0xFF000000u) << "the tip is black";
        for (std::uint32_t p : cursor->argb) {
            // Colour bits under a clear pixel do not show, so only the other pixels must be pure
            // black or white.
            if ((p >> 24) == 0) continue;
            std::uint32_t rgb = p & 0xFFFFFFu;
            EXPECT_TRUE(rgb == 0 || rgb == 0xFFFFFFu) << std::hex << p << ": cursors are monochrome";
        }
        pictures[id - 10] = cursor->argb;
    }
    EXPECT_NE(pictures[0], pictures[1]);
    // 12 is an icon id, which a cursor lookup must not return.
    EXPECT_FALSE(table.cursor(ResourceName(12)).has_value());
}

TEST(KestlangIcons, ContactSheetForReviewByEye) {
    ResourceTable table = kestlang();
    std::vector<ordano::testing::SheetPicture> pictures;
    for (int id = 1; id <= 174; ++id)
        if (auto icon = table.icon(ResourceName(static_cast<WORD>(id)))) pictures.push_back({std::to_string(id), *icon});
    for (int id : {10, 11})
        if (auto cursor = table.cursor(ResourceName(static_cast<WORD>(id))))
            pictures.push_back({"C" + std::to_string(id), *cursor});
    // 79 icons and 2 cursors; a wrong count ends the test before a sheet is written.
    ASSERT_EQ(pictures.size(), 81u);
    std::string error = ordano::testing::write_icon_sheet(std::string(ORDANO_ARTIFACTS) + "/icons/kestlang_icons.png",
                                                          pictures, table.icon(ResourceName(115)));
    EXPECT_EQ(error, "");
}

} // namespace
