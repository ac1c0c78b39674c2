// The sample script, compiled at build time by ordano_resources, read back.
#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>

#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/kernel/resources/resource_table.h"

namespace ordano::testing {
// The bound is not known in this declaration, so sizeof cannot be used and the size comes as a
// symbol of its own.
extern const unsigned char sample_resources[];
extern const std::size_t sample_resources_size;
}

namespace {

using namespace winsys::resources;

// The table is loaded once, on the first call, and shared by the tests after that. If loading
// fails, the expectation is recorded in whichever test called first, and an empty table is
// returned so that later lookups find nothing instead of reading an error result.
const ResourceTable& sample() {
    static const ResourceTable table = [] {
        auto loaded = ResourceTable::load(
            std::span(ordano::testing::sample_resources, ordano::testing::sample_resources_size));
        EXPECT_TRUE(loaded.ok()) << describe(loaded.error());
        return loaded.ok() ? *loaded : ResourceTable();
    }();
    return table;
}

// Reads a string through a buffer of exactly the given size and checks that the returned count
// matches the terminated length. The buffer starts full of 'X', so a missing terminator makes
// strlen run on through the fill and the count differ. Call it with a size of 1 or more: with 0
// nothing is written, the one 'X' stays, and the check fails.
std::string load(UINT id, int size) {
    std::string buffer(static_cast<std::size_t>(size > 0 ? size : 1), 'X');
    int count = sample().load_string(id, buffer.data(), size);
    EXPECT_EQ(count, static_cast<int>(std::strlen(buffer.c_str())));
    return buffer.substr(0, static_cast<std::size_t>(count));
}

TEST(SampleResources, StringsKeepEscapesAndAnsiLetters) {
    EXPECT_EQ(load(200, 256), "Not enough Memory");
    EXPECT_EQ(load(201, 256), "Tab\there, line\r\nbreak, \\ and \"quotes\" A~");
    // The literal is split after \\xDF and \\xFC because a C++ hex escape takes as many hex digits
    // as follow, and the 'e' and 'b' after them would be read as digits.
    EXPECT_EQ(load(202, 256), "Gr\xF6\xDF" "e \xFC" "ber Ma\xDF: 5 \x80");
    // Neighbours across a bundle boundary.
    EXPECT_EQ(load(215, 256), "last of its bundle");
    EXPECT_EQ(load(216, 256), "first of the next");
    // A size of 41 leaves room for 40 characters and the terminator, so the text is cut just after
    // the space that follows \"forty\".
    EXPECT_EQ(load(4001, 41), "A long string that goes on beyond forty ");
}

TEST(SampleResources, LoadStringTruncatesAndMissingIdsGiveNothing) {
    // The size counts the terminator: 5 gives four characters, and 1 gives the terminator alone.
    EXPECT_EQ(load(200, 5), "Not ");
    EXPECT_EQ(load(200, 1), "");
    char untouched = 'X';
    // With a size of 0 there is no room even for a terminator, so the buffer must stay as it was.
    // The load helper cannot express this case, hence the direct call.
    EXPECT_EQ(sample().load_string(200, &untouched, 0), 0);
    EXPECT_EQ(untouched, 'X');
    // The ends of the 16-bit range, and ids that lie close to strings which do exist (202, 215,
    // 216 and 4001), where a slip in the lookup would return a neighbour's text.
    for (UINT missing : {0, 203, 214, 217, 4000, 65535}) {
        char buffer[8] = "XXXXXXX";
        EXPECT_EQ(sample().load_string(missing, buffer, sizeof buffer), 0) << missing;
        // A missing string still terminates the buffer, so a caller that ignores the count reads
        // an empty text and not the old content.
        EXPECT_EQ(buffer[0], '\0') << missing;
    }
}

TEST(SampleResources, MenuNamesResolveWithoutRegardToCase) {
    for (const char* name : {"DesktopMenu", "DESKTOPMENU", "desktopmenu"}) {
        auto index = sample().find(ResourceName::from_win16(RT_MENU), ResourceName::from_win16(name));
        ASSERT_TRUE(index) << name;
        // The name must lead to the same entry as type 4 (RT_MENU) and id 1, so a name is a second
        // way to a numbered resource and not a copy of it.
        EXPECT_EQ(index, sample().find(ResourceName(4), ResourceName(1))) << name;
    }
    auto filing = sample().menu("filingmenu");
    ASSERT_TRUE(filing);
    EXPECT_EQ(filing->items.at(0).children.at(0).id, 1101);
    // Neither an unknown name nor an unused number may fall back to some other menu.
    EXPECT_FALSE(sample().menu("WasteMenu"));
    EXPECT_FALSE(sample().menu(ResourceName(3)));
}

TEST(SampleResources, DesktopMenuTree) {
    auto menu = sample().menu("DesktopMenu");
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items.size(), 3u);

    const MenuItem& actions = menu->items[0];
    EXPECT_EQ(actions.text, "&Actions");
    EXPECT_TRUE(actions.is_popup());
    ASSERT_EQ(actions.children.size(), 5u);
    // The key hint after the tab stays part of the text; it is not split off into a field of its
    // own.
    EXPECT_EQ(actions.children[0].text, "&Create...\tIns");
    EXPECT_EQ(actions.children[0].id, 1100);
    // Flags are compared whole throughout this test, so a stray bit fails it. MF_STRING is 0,
    // which means a plain command carries no flag at all.
    EXPECT_EQ(actions.children[0].flags, MF_STRING);
    EXPECT_EQ(actions.children[2].flags, MF_GRAYED);
    // A separator is recognised by its own test and has no text; it still takes a place among the
    // children, so the popup after it has index 4.
    EXPECT_TRUE(actions.children[3].is_separator());
    EXPECT_TRUE(actions.children[3].text.empty());

    const MenuItem& more = actions.children[4];
    ASSERT_TRUE(more.is_popup());
    ASSERT_EQ(more.children.size(), 3u);
    EXPECT_EQ(more.children[0].flags, MF_CHECKED);
    EXPECT_EQ(more.children[1].flags, MF_DISABLED | MF_MENUBREAK);
    EXPECT_EQ(more.children[2].flags, MF_MENUBARBREAK);

    EXPECT_EQ(menu->items[1].children[1].text, "&Refresh\tShift+F5");
    EXPECT_EQ(menu->items[1].children[1].id, 1117);

    // A command on the bar itself.
    const MenuItem& help = menu->items[2];
    // An item on the bar may be a command instead of a popup. It then has an id, and MF_HELP must
    // be its only flag.
    EXPECT_FALSE(help.is_popup());
    EXPECT_EQ(help.text, "&Help (F1)");
    EXPECT_EQ(help.id, 1152);
    EXPECT_EQ(help.flags, MF_HELP);
}

TEST(SampleResources, DialogTemplateWithEveryShortForm) {
    auto dialog = sample().dialog(1013);
    ASSERT_TRUE(dialog);
    // DS_SETFONT belongs to the expected style because this dialog names a font; the dialog
    // without one, tested further down, must not have it.
    EXPECT_EQ(dialog->style, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT);
    EXPECT_EQ(dialog->x, 20);
    EXPECT_EQ(dialog->y, 20);
    EXPECT_EQ(dialog->cx, 180);
    EXPECT_EQ(dialog->cy, 120);
    EXPECT_EQ(dialog->caption, "Change Icon");
    EXPECT_EQ(dialog->font_size, 8);
    EXPECT_EQ(dialog->font_face, "HELV");
    // An empty class name and an absent menu mean that the script gave neither.
    EXPECT_TRUE(dialog->class_name.empty());
    EXPECT_FALSE(dialog->menu);

    constexpr DWORD child = WS_CHILD | WS_VISIBLE;
    struct Expected {
        const char* class_name;
        WORD id;
        DWORD style;
        INT x, y, cx, cy;
    };
    // One row for each control, in the order of the dialog. Styles are written out in full, so a
    // default bit that is lost or added shows up. The row with id 0xFFFF, which is -1 in 16 bits,
    // is the one without WS_VISIBLE.
    const Expected expected[] = {
        {"static", 1003, child | SS_ICON, 8, 8, 0, 0},
        {"static", 1613, child | SS_ICON, 40, 8, 18, 20},
        {"static", 101, child | SS_LEFT | WS_GROUP, 8, 30, 40, 8},
        {"static", 102, child | SS_CENTER | WS_GROUP, 50, 30, 40, 8},
        {"static", 103, child | SS_RIGHT | WS_GROUP | SS_NOPREFIX, 92, 30, 40, 8},
        {"button", 1432, child | BS_PUSHBUTTON | WS_TABSTOP, 8, 100, 40, 14},
        {"button", 1, child | BS_DEFPUSHBUTTON | WS_TABSTOP, 52, 100, 40, 14},
        {"button", 104, child | BS_CHECKBOX | WS_TABSTOP, 8, 44, 60, 10},
        {"button", 105, child | BS_AUTOCHECKBOX, 70, 44, 60, 10},
        {"button", 106, child | BS_RADIOBUTTON | WS_GROUP, 8, 56, 60, 10},
        {"button", 107, child | BS_AUTORADIOBUTTON, 70, 56, 60, 10},
        {"button", 108, child | BS_GROUPBOX, 4, 40, 140, 30},
        {"edit", 109, child | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8, 70, 100, 12},
        {"listbox", 110, child | LBS_NOTIFY | WS_BORDER | LBS_SORT | WS_VSCROLL, 8, 84, 60, 12},
        {"combobox", 111, child | CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, 70, 84, 60, 40},
        {"scrollbar", 112, child | SBS_VERT, 150, 10, 8, 80},
        {"static", 0xFFFF, WS_CHILD | SS_BLACKFRAME, 140, 8, 20, 20},
        {"button", 2, child | BS_PUSHBUTTON | WS_TABSTOP, 96, 100, 40, 14},
    };
    // This has to be an ASSERT: the loop indexes the controls by the length of the expected list
    // and would read past the end of a shorter one.
    ASSERT_EQ(dialog->controls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const DialogControl& c = dialog->controls[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(c.class_name, expected[i].class_name);
        EXPECT_EQ(c.id, expected[i].id);
        EXPECT_EQ(c.style, expected[i].style);
        EXPECT_EQ(c.x, expected[i].x);
        EXPECT_EQ(c.y, expected[i].y);
        EXPECT_EQ(c.cx, expected[i].cx);
        EXPECT_EQ(c.cy, expected[i].cy);
    }
    // Index 5 is the button with id 1432. Index 12 is the edit control, whose text must be empty
    // and not taken from a neighbouring field.
    EXPECT_EQ(dialog->controls[5].text, ResourceName("&Next"));
    EXPECT_EQ(dialog->controls[12].text, ResourceName(""));

    // Icon statics name their icon, by name or by number; both are found.
    EXPECT_EQ(dialog->controls[0].text, ResourceName("tarnicon"));
    // The icon's number is kept as a number, not as the text \"7\", so it can be handed straight
    // to the icon lookup below.
    EXPECT_EQ(dialog->controls[1].text, ResourceName(WORD{7}));
    EXPECT_TRUE(sample().icon(dialog->controls[0].text));
    EXPECT_TRUE(sample().icon(dialog->controls[1].text));
}

TEST(SampleResources, DialogWithClassMenuAndDefaultFont) {
    auto dialog = sample().dialog(1006);
    ASSERT_TRUE(dialog);
    // Compared whole, so neither WS_CAPTION nor DS_SETFONT may slip in when the script gives no
    // caption and no font.
    EXPECT_EQ(dialog->style, WS_POPUP | WS_BORDER);
    EXPECT_EQ(dialog->class_name, "EntryClass");
    ASSERT_TRUE(dialog->menu);
    EXPECT_EQ(*dialog->menu, ResourceName("FilingMenu"));
    // A size of 0 stands for no font given.
    EXPECT_EQ(dialog->font_size, 0);
    EXPECT_TRUE(dialog->caption.empty());
    ASSERT_EQ(dialog->controls.size(), 1u);
    EXPECT_EQ(dialog->controls[0].cx, 96);
}

TEST(SampleResources, AcceleratorsByName) {
    auto table = sample().accelerators("ACCELERATORS");
    ASSERT_TRUE(table);
    // Each row holds flags, key and command, in table order. The flags decide how the key is read:
    // 120 with FVIRTKEY is the virtual key F9, while 'x', which has the same value, is a character
    // when FVIRTKEY is absent. Likewise 3 without FVIRTKEY is the character that Ctrl+C produces.
    const Accelerator expected[] = {
        {FVIRTKEY, VK_DELETE, 1104},
        {FVIRTKEY, VK_INSERT, 1100},
        {FVIRTKEY, VK_F5, 1106},
        {FVIRTKEY | FSHIFT, VK_F5, 1117},
        {FVIRTKEY | FNOINVERT, VK_F8, 1102},
        {0, 3, 1300},
        {0, 'a', 1301},
        {FVIRTKEY | FCONTROL | FSHIFT, 'S', 1302},
        {FALT, 'x', 1303},
        {FVIRTKEY | FALT, 120, 1304},
    };
    ASSERT_EQ(table->entries.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(table->entries[i], expected[i]) << i;
}

TEST(SampleResources, IconPixelsTransparencyAndInversion) {
    auto icon = sample().icon(7);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 32);
    EXPECT_EQ(icon->height, 32);
    // Pixels are 0xAARRGGBB, with the column first and the row second, so an opaque pixel has FF
    // in its top byte.
    EXPECT_EQ(icon->pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(icon->pixel(1, 0), 0xFFFF0000u);  // 'c': bright red
    EXPECT_EQ(icon->pixel(4, 4), 0xFF808080u);  // index 8: dark grey
    EXPECT_EQ(icon->pixel(5, 4), 0xFF0000FFu);  // index 9: bright blue
    EXPECT_EQ(icon->pixel(0, 31) >> 24, 0u);    // transparent
    EXPECT_FALSE(icon->inverts(0, 31));
    // An inverting pixel has alpha 0 just like a transparent one; only inverts() tells the two
    // apart. The checks at (0, 31) and (31, 0) would also catch swapped coordinates.
    EXPECT_TRUE(icon->inverts(31, 0));
    EXPECT_EQ(icon->pixel(31, 0) >> 24, 0u);

    for (const char* name : {"tarnicon", "TARNICON", "TarnIcon"}) {
        auto named = sample().icon(name);
        ASSERT_TRUE(named) << name;
        // The name must give the same pixels as number 7, whatever its case.
        EXPECT_EQ(named->argb, icon->argb) << name;
    }
    auto small = sample().icon(12);
    ASSERT_TRUE(small);
    // A small icon keeps its own size and is not padded to 32 by 32. Width and height differ here,
    // so swapping them would be noticed.
    EXPECT_EQ(small->width, 2);
    EXPECT_EQ(small->height, 3);
    EXPECT_TRUE(small->inverts(1, 1));
    EXPECT_EQ(small->pixel(1, 2), 0xFF0000FFu);
}

TEST(SampleResources, MissingIconsAreNotFound) {
    // Number 10 exists as a cursor, so this also shows that each type has its own numbers. 8 and
    // 13 come right after icons that do exist.
    for (WORD id : {1, 8, 10, 13, 102}) {
        EXPECT_FALSE(sample().icon(id)) << id;
        // The plain lookup must miss as well, which rules out an entry that is present but fails
        // to decode.
        EXPECT_FALSE(sample().find(ResourceName::from_win16(RT_ICON), ResourceName(id))) << id;
    }
    EXPECT_FALSE(sample().icon("installicon"));
}

TEST(SampleResources, CursorsCarryTheirHotspot) {
    auto arrow = sample().cursor(10);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->width, 32);
    EXPECT_EQ(arrow->hotspot_x, 3);
    EXPECT_EQ(arrow->hotspot_y, 3);
    EXPECT_EQ(arrow->pixel(0, 0), 0xFF000000u);
    auto several = sample().cursor(11);
    ASSERT_TRUE(several);
    // Column 31 and row 31 are the last ones of a 32 by 32 image, as counting starts at 0.
    EXPECT_EQ(several->hotspot_x, 31);
    EXPECT_EQ(several->hotspot_y, 31);
    EXPECT_TRUE(several->inverts(2, 0));
    // Number 7 is an icon, and a cursor lookup must not return it.
    EXPECT_FALSE(sample().cursor(7));
}

TEST(SampleResources, CustomTypesHoldRawBytes) {
    // The \"#2000\" form is the Windows way of writing a number as a string, so it must match the
    // numeric type 2000.
    auto topic = sample().find(ResourceName::from_win16("#2000"), ResourceName(2049));
    ASSERT_TRUE(topic);
    auto bytes = sample().bytes(*topic);
    std::string text(bytes.begin(), bytes.end());
    // The two NULs written at the end belong to the resource. Taking 1 from sizeof drops only the
    // terminator that C++ adds, and giving std::string the length keeps it from stopping at the
    // first NUL.
    static constexpr char kTopic[] = "Change icon\r\n\r\nChoose an icon with Next and Previous.\\\0\0";
    EXPECT_EQ(text, std::string(kTopic, sizeof kTopic - 1));
    EXPECT_EQ(sample().size_of(*topic), sizeof kTopic - 1);

    auto install = sample().find(ResourceName(500), ResourceName(510));
    ASSERT_TRUE(install);
    auto help = sample().bytes(*install);
    EXPECT_EQ(std::string(help.begin(), help.end()), "Installer help\r\nline two\\\n");
    // Type 2000 and id 510 both exist, but not together, so a lookup has to match the two as a
    // pair.
    EXPECT_FALSE(sample().find(ResourceName(2000), ResourceName(510)));

    auto raw = sample().find(ResourceName::from_win16(RT_RCDATA), ResourceName(1));
    ASSERT_TRUE(raw);
    // The range takes its begin from one bytes() call and its end from another, which is valid
    // only because both calls refer to the same storage.
    EXPECT_EQ(std::vector<std::uint8_t>(sample().bytes(*raw).begin(), sample().bytes(*raw).end()),
              (std::vector<std::uint8_t>{1, 2, 3, 255}));

    // Here the type is a name as well, and both names are looked up as text.
    auto greeting = sample().find(ResourceName("helptext"), ResourceName("GREETING"));
    ASSERT_TRUE(greeting);
    EXPECT_EQ(sample().size_of(*greeting), 2u);
}

} // namespace
