// The arithmetic of the desktop's records and icon grid, as tables.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "desktop/core/commands/menu_states.h"
#include "desktop/core/items/icon_layout.h"
#include "desktop/core/items/item_record.h"
#include "desktop/core/items/zoom.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/window_table.h"
#include "desktop/setup/session_dialogs.h"

namespace ordano::desktop {
namespace {

// The table pins the layout byte by byte. Neighbouring offsets give the field sizes: dos_name has
// 29 - 16 = 13 bytes, room for an 8.3 name and its terminator, and title_text has 54 - 29 = 25.
// Several fields stand at odd offsets, so the record must stay packed; a padding byte would move
// all that follows it.
TEST(ItemRecord, FieldsStandAtTheirOffsetsInNinetyThreeBytes) {
    struct Field {
        std::size_t offset, expected;
    };
    const Field fields[] = {
        {offsetof(ItemRecord, icon), 0},        {offsetof(ItemRecord, title), 8},
        {offsetof(ItemRecord, dos_name), 16},   {offsetof(ItemRecord, title_text), 29},
        {offsetof(ItemRecord, location), 54},   {offsetof(ItemRecord, focus), 58},
        {offsetof(ItemRecord, selected), 60},   {offsetof(ItemRecord, busy), 62},
        {offsetof(ItemRecord, type_key), 64},   {offsetof(ItemRecord, kind), 81},
        {offsetof(ItemRecord, icon_handle), 83}, {offsetof(ItemRecord, holder), 85},
        {offsetof(ItemRecord, opened), 87},     {offsetof(ItemRecord, start_date), 89},
        {offsetof(ItemRecord, start_time), 91},
    };
    for (const Field& f : fields) EXPECT_EQ(f.offset, f.expected);
    // The last field starts at 91 and takes two bytes, which leaves no padding at the end.
    EXPECT_EQ(sizeof(ItemRecord), 93u);
}

// Of the negative types only -1 and -2 have kinds of their own; -3 and -40 count as documents, as
// 0 does. The compartments are tried at both ends, 1 and 47, with 48 just outside.
TEST(ItemRecord, KindsFollowTheDocType) {
    EXPECT_EQ(kind_of_doc_type(-1), kItemDosDirectory);
    EXPECT_EQ(kind_of_doc_type(-2), kItemDosFile);
    for (INT compartment : {1, 6, 47}) EXPECT_EQ(kind_of_doc_type(compartment), kItemCompartment);
    for (INT document : {0, 48, 1000, -3, -40}) EXPECT_EQ(kind_of_doc_type(document), kItemDocument);
    EXPECT_TRUE(in_wastebasket(kLocationWastebasket));
    EXPECT_FALSE(in_wastebasket(make_location_id(kLocationArchive, 3)));
}

// The first centre is half the spacing, 75 / 2 = 37 in whole numbers, and half the icon height
// plus the text height, 16 + 16 = 32.
const IconGrid kGrid = login_grid(75, 32, 16); // row height 64, first centre (37, 32)

std::vector<POINT> centres(const std::vector<WORD>& kinds, int width) { return place_icons(kinds, kGrid, width).centres; }

// The places and the printer share row one at 37, 112 and 187, each 75 further on. The document
// would fit beside them at 262 in a width of 700, yet it starts again at 37, one row height lower:
// 32 + 64 = 96.
TEST(IconLayout, PlacesStandInTheFirstRowsAndStoredItemsBeginARowOfTheirOwn) {
    const std::vector<WORD> desktop = {kItemPlace, kItemPlace, kItemPrinter, kItemDocument, kItemCompartment};
    const auto c = centres(desktop, 700);
    ASSERT_EQ(c.size(), 5u);
    const POINT expected[] = {{37, 32}, {112, 32}, {187, 32}, {37, 96}, {112, 96}};
    for (std::size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].x, expected[i].x) << i;
        EXPECT_EQ(c[i].y, expected[i].y) << i;
    }
    // The content reaches the first row centre below the last row's, and 5 more.
    EXPECT_EQ(place_icons(desktop, kGrid, 700).content_height, 32 + 96 + 5);
}

// The widths stand in pairs around each limit. The second centre is 37 + 75 = 112, which needs a
// width of 132, as 132 - 20 = 112 still fits and 131 does not. The third, 187, needs 207. The rows
// alone are compared, because a break shows in y.
TEST(IconLayout, RowsBreakWhenTheNextCentreWouldPassTheWidthLessTwenty) {
    struct Case {
        int width;
        std::vector<INT> ys;
    };
    const std::vector<WORD> four(4, kItemDocument);
    const Case cases[] = {
        {56, {96, 160, 224, 288}}, // below 57 even the first centre breaks a row
        {57, {32, 96, 160, 224}},  // every icon on a row of its own
        {131, {32, 96, 160, 224}},
        {132, {32, 32, 96, 96}},
        {206, {32, 32, 96, 96}},
        {207, {32, 32, 32, 96}},
        {300, {32, 32, 32, 32}},
    };
    for (const Case& c : cases) {
        const auto placed = centres(four, c.width);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(placed[i].y, c.ys[i]) << "width " << c.width << " item " << i;
    }
}

// The icon rectangle reaches 19 from the centre on every side: half the icon, 16, and a margin of
// 3. So it runs from 37 - 19 = 18 to 37 + 19 = 56. The title hangs from its lower edge, centred
// under it and 2 wider on each side than the text.
TEST(IconLayout, IconAndTitleRectanglesAroundTheCentre) {
    const RECT icon = icon_rect_at(POINT{37, 32}, SIZE{32, 32});
    EXPECT_EQ(icon.left, 18);
    EXPECT_EQ(icon.top, 13);
    EXPECT_EQ(icon.right, 56);
    EXPECT_EQ(icon.bottom, 51);
    const RECT title = title_rect_below(icon, SIZE{40, 13});
    EXPECT_EQ(title.left, 37 - 20 - 2);
    EXPECT_EQ(title.right, 37 + 20 + 2);
    EXPECT_EQ(title.top, 32 + 19);
    EXPECT_EQ(title.bottom, 32 + 19 + 13);
}

// The two grids differ in first_y: after a change it is the icon height, at login half the icon
// height plus the text height. With a text height of 16 both give 32; with 13 the login grid gives
// 16 + 13 = 29.
TEST(IconLayout, AChangedSpacingPutsTheFirstRowAtTheIconHeight) {
    const IconGrid g = changed_grid(100, 32, 16);
    EXPECT_EQ(g.first_x, 50);
    EXPECT_EQ(g.first_y, 32);
    EXPECT_EQ(g.row_height, 64);
    EXPECT_EQ(login_grid(100, 32, 16).first_y, 32);
    EXPECT_EQ(login_grid(101, 32, 13).first_x, 50);
    EXPECT_EQ(login_grid(101, 32, 13).first_y, 29);
}

// Without a last item the first centre is used. After 112 comes 187, which fits in 300 but not in
// 206, where the limit is 186; there the item goes to 37 in the next row, 96 + 64 = 160, and the
// content grows.
TEST(IconLayout, AnItemAddedAtTheEndFollowsTheLastOne) {
    const POINT last{112, 96};
    EXPECT_EQ(place_at_end(nullptr, 0, false, kGrid, 300).centre.x, 37);
    const EndPlacement same_row = place_at_end(&last, kItemDocument, false, kGrid, 300);
    EXPECT_EQ(same_row.centre.x, 187);
    EXPECT_EQ(same_row.centre.y, 96);
    EXPECT_FALSE(same_row.grows);
    const EndPlacement full_row = place_at_end(&last, kItemDocument, false, kGrid, 206);
    EXPECT_EQ(full_row.centre.x, 37);
    EXPECT_EQ(full_row.centre.y, 160);
    EXPECT_TRUE(full_row.grows);
    // After a place a stored item begins a row; a gap before later items does not grow the content.
    const EndPlacement after_place = place_at_end(&last, kItemPlace, true, kGrid, 300);
    EXPECT_EQ(after_place.centre.y, 160);
    EXPECT_FALSE(after_place.grows);
}

// The maximum is 100 and the page 80, and a line moves 15, as 40 to 25 shows. A thumb request sets
// the position to its argument, a delta request adds it, and both are held within 0 and 100. The
// unknown request 7 leaves the position at 50.
TEST(Scrolling, RequestsStayWithinZeroAndTheMaximum) {
    struct Case {
        int request, position, argument, expected;
    };
    const Case cases[] = {
        {kLineUp, 10, 0, 0},    {kLineUp, 40, 0, 25},      {kLineDown, 90, 0, 100}, {kLineDown, 10, 0, 25},
        {kPageUp, 50, 0, 0},    {kPageUp, 100, 0, 20},     {kPageDown, 30, 0, 100}, {kPageDown, 0, 0, 80},
        {kThumb, 50, -5, 0},    {kThumb, 50, 70, 70},      {kDelta, 50, 80, 100},   {kDelta, 50, -80, 0},
        {kDelta, 50, 20, 70},   {7, 50, 0, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scroll_target(c.request, c.position, 100, 80, c.argument), c.expected) << "request " << c.request;
    // The maximum is the part of the content that the window cannot show, and 0 when the window is
    // the larger.
    EXPECT_EQ(scroll_maximum(300, 200), 100);
    EXPECT_EQ(scroll_maximum(200, 300), 0);
}

// The zoom starts from a rectangle without size. The last step must equal the target exactly, so
// rounding on the way may not leave it a pixel off, and the width may stand still between steps
// but never shrink.
TEST(Zoom, FifteenStepsEndOnTheTarget) {
    const RECT from{100, 100, 100, 100};
    const RECT to{200, 300, 600, 500};
    const auto steps = zoom_steps(from, to);
    EXPECT_EQ(steps.back().left, to.left);
    EXPECT_EQ(steps.back().top, to.top);
    EXPECT_EQ(steps.back().right, to.right);
    EXPECT_EQ(steps.back().bottom, to.bottom);
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i].right - steps[i].left, steps[i - 1].right - steps[i - 1].left);
}

TEST(WindowTable, SlotsStayContiguousInInsertionOrder) {
    WindowTable t;
    t.clear();
    for (HWND w : {HWND{10}, HWND{11}, HWND{12}, HWND{13}}) EXPECT_TRUE(t.add(w));
    EXPECT_FALSE(t.add(11)); // once only
    // Removing closes the gap: 13 moves from slot 3 to slot 2. A slot number kept across a removal
    // may therefore mean another window.
    EXPECT_TRUE(t.remove(11));
    EXPECT_FALSE(t.remove(99));
    EXPECT_EQ(std::vector<HWND>(t.used().begin(), t.used().end()), (std::vector<HWND>{10, 12, 13}));
    EXPECT_EQ(t.slot_of(13), 2);
    // The assertion also ends the loop: a refused window would leave the size unchanged and the
    // condition true.
    for (HWND w = 100; t.used().size() < WindowTable::kSlots; ++w) ASSERT_TRUE(t.add(w));
    EXPECT_FALSE(t.add(999)); // full
}

// The results are looked up by command number, and true means enabled.
TEST(MenuStates, TheExamples) {
    // One document and the printer: Open enabled, Copy and Delete grayed.
    auto m = menu_states({.a = 1, .b = 0, .o = 1, .s = 1, .n = 3});
    EXPECT_TRUE(m[1101]);
    EXPECT_FALSE(m[1102]);
    EXPECT_FALSE(m[1104]);
    EXPECT_FALSE(m[1121]); // Search grayed with the printer
    // A DOS file and a service: Copy, Delete and To Desktop grayed (step 4 after step 3).
    m = menu_states({.a = 0, .b = 1, .o = 1, .s = 1, .n = 2});
    EXPECT_TRUE(m[1101]);
    EXPECT_FALSE(m[1102]);
    EXPECT_FALSE(m[1104]);
    EXPECT_FALSE(m[1108]);
    // Everything stored selected: Select All grayed, Deselect All enabled.
    m = menu_states({.a = 2, .b = 1, .o = 0, .s = 0, .n = 3});
    EXPECT_FALSE(m[1107]);
    EXPECT_TRUE(m[1116]);
    EXPECT_FALSE(m[1105]); // More Info only for one
    // Nothing selected, nothing stored.
    m = menu_states({});
    EXPECT_FALSE(m[1101]);
    EXPECT_FALSE(m[1107]);
    EXPECT_FALSE(m[1116]);
    EXPECT_TRUE(m[1121]);
}

// Only %s takes an argument, and one with none left becomes empty. %% becomes a single percent
// sign, while %d and a percent sign at the end stay as written, so "%d%%" gives "%d%".
TEST(MessageRoutine, OnlyTheCallersArgumentsFillTheText) {
    EXPECT_EQ(format_message("Copy %s to %s?", {"A", "B"}), "Copy A to B?");
    EXPECT_EQ(format_message("Copy %s to %s?", {"A"}), "Copy A to ?");
    EXPECT_EQ(format_message("%d%% and %s", {}), "%d% and ");
    EXPECT_EQ(format_message("trailing %", {}), "trailing %");
}

// Captions may share a topic, as 609 and 615 do, and 616 and 0 have none, which is given as 0.
TEST(MessageRoutine, CaptionsChooseTheirHelpTopics) {
    struct Case {
        WORD caption, topic;
    };
    const Case cases[] = {{600, 2106}, {602, 2100}, {607, 2011}, {609, 2105}, {615, 2105},
                          {616, 0},    {619, 2021}, {628, 2034}, {634, 2104}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(caption_topic(c.caption), c.topic) << c.caption;
}

// Only the last part of the path counts, without regard to case or a blank at the end. A directory
// named ORDANO.EXE does not make PROGMAN.EXE the desktop.
TEST(ExitDialog, TheShellNamesTheDesktopByItsFileName) {
    EXPECT_TRUE(shell_is_desktop("C:\\ORDANO\\ORDANO.EXE", "ordano.exe"));
    EXPECT_TRUE(shell_is_desktop("ordano.exe", "ordano.exe"));
    EXPECT_TRUE(shell_is_desktop("c:\\x\\Ordano.Exe ", "ordano.exe"));
    EXPECT_FALSE(shell_is_desktop("progman.exe", "ordano.exe"));
    EXPECT_FALSE(shell_is_desktop("C:\\ORDANO.EXE\\PROGMAN.EXE", "ordano.exe"));
}

} // namespace
} // namespace ordano::desktop
