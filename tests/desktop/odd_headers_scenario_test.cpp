// Windows whose place holds one odd header among the user's objects, as a
// user's disk may: a header deeper than a path can name (a long 8.3 name a
// DOS program left in a deep user directory), a corrupt one, one cut short.
// The desktop and an item window still show every other object, and
// Refresh and the views find them again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/desktop/desktop_machine.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// 46 characters: its desktop (54) takes a header of a base of 7 beside it
// within 66 characters, not one of 8.
constexpr char kDeepUser[] = "C:\\USERS\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\D";
constexpr char kCorrupt[] = "Displaying all Items|Ordano has incorrect information about some items. These have been "
                            "exported to DOS. Use View, All+DOS Files to see them. You can re-import them.";

void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string text_header(const std::string& name, const std::string& contents) {
    return "obj_name=" + name + ":\r\ndoc_type=48:\r\ntype_id=TEXT:\r\nicon_id=41:\r\ncontents=" + contents + ":\r\n";
}

// The demo user with two more documents on the desktop.
DesktopMachineOptions user_in(const std::string& directory) {
    DesktopMachineOptions o;
    o.user.directory = directory;
    TypeKey text{};
    std::strcpy(text.type_id, "TEXT");
    text.doc_type = 48;
    for (const char* name : {"Agenda", "Budget"})
        o.user.more_documents.push_back(demo::DemoDocument{.name = name,
                                                           .file = std::string(name) + ".txt",
                                                           .text = std::string(name) + "\r\n",
                                                           .type = text,
                                                           .icon = 41});
    return o;
}

std::vector<std::string> titles(const std::vector<ItemView>& items) {
    std::vector<std::string> names;
    for (const ItemView& item : items) names.push_back(item.title);
    return names;
}

// The stored items of the desktop: those after the printer.
std::vector<std::string> stored_items(DesktopMachine& m) {
    std::vector<std::string> all = titles(m.items(kDesktop));
    auto printer = std::find(all.begin(), all.end(), "Printer");
    return printer == all.end() ? all : std::vector<std::string>(printer + 1, all.end());
}

// Headers a DOS program left: one whose own path, one whose contents' path
// would pass 66 characters.
TEST(OddHeaders, HeadersDeeperThanAPathCanNameHideNoneOfTheDesktopsItems) {
    DesktopMachine m{user_in(kDeepUser)};
    const auto desktop = m.host(std::string(kDeepUser) + "\\DESKTOP");
    const std::string header_past = text_header("Shopping", "SHOPPING.TXT");
    const std::string contents_past = text_header("Listings", "LISTINGS.TXT");
    write(desktop / "SHOPPING.HDR", header_past);
    write(desktop / "SHOPPING.TXT", "milk\r\n");
    write(desktop / "LIST.HDR", contents_past);
    write(desktop / "LISTINGS.TXT", "films\r\n");
    // Nothing of them is changed by reading.
    const auto unchanged = [&] {
        EXPECT_EQ(read(desktop / "SHOPPING.HDR"), header_past);
        EXPECT_EQ(read(desktop / "LIST.HDR"), contents_past);
    };

    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(stored_items(m), ElementsAre("Agenda", "Budget", "To do"));
    unchanged();

    ASSERT_TRUE(m.driver().key("shift+f5").ok());
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(stored_items(m), ElementsAre("Agenda", "Budget", "To do"));
    // Their contents stand as DOS files beside the objects, as for any header passed over.
    ASSERT_TRUE(m.driver().menu(kDesktop, {"View", "All + DOS Files"}).ok());
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(stored_items(m), ElementsAre("Agenda", "Budget", "listings.txt", "shopping.txt", "To do"));
    unchanged();
}

TEST(OddHeaders, ACorruptHeaderOnTheDesktopIsGivenBackAndTheOthersStay) {
    DesktopMachine m{user_in("C:\\USERS\\DEMO")};
    const auto desktop = m.host("C:\\USERS\\DEMO\\DESKTOP");
    write(desktop / "GARBAGE.HDR", std::string(600, 'x'));
    write(desktop / "GARBAGE.TXT", "garbage\r\n");

    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    EXPECT_EQ(m.message(), kCorrupt);
    ASSERT_TRUE(m.driver().press("OK").ok());
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(stored_items(m), ElementsAre("Agenda", "Budget", "To do"));
    EXPECT_FALSE(std::filesystem::exists(desktop / "GARBAGE.HDR"));
    ASSERT_TRUE(std::filesystem::exists(desktop / "GARBAGE.TXT"));
    // What the message says: the file is there under All + DOS Files, once.
    ASSERT_TRUE(m.driver().menu(kDesktop, {"View", "All + DOS Files"}).ok());
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(stored_items(m), ElementsAre("Agenda", "Budget", "garbage.txt", "To do"));
}

TEST(OddHeaders, ACompartmentWithOddHeadersOpensWithItsOtherItems) {
    DesktopMachine m;
    const auto letters = m.host("C:\\ARCHIVE\\LETTERS");
    write(letters / "GARBAGE.HDR", std::string(600, 'x'));
    write(letters / "GARBAGE.TXT", "garbage\r\n");
    // Cut in its first record: no type, so it is broken.
    write(letters / "CUT.HDR", "obj_name=Cut:\r\ndoc_ty");
    write(letters / "CUT.TXT", "cut\r\n");
    // A name longer than the field: cut to 24 characters.
    write(letters / "LONG.HDR", text_header(std::string(300, 'N'), "LONG.TXT"));
    write(letters / "LONG.TXT", "long\r\n");

    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    ASSERT_TRUE(m.open_at(kDesktop, 0, 0).ok());
    ASSERT_EQ(m.message(), "");
    ASSERT_TRUE(m.open_at("Office archive", 0, 0).ok());
    EXPECT_EQ(m.message(), kCorrupt);
    ASSERT_TRUE(m.driver().press("OK").ok());
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class(kItemWindow), ElementsAre("Letters [Section]", "Office archive"));
    EXPECT_THAT(titles(m.items("Letters [Section]")),
                ElementsAre("Letter to the bank", std::string(24, 'N'), "Reply to Mrs Hale"));
    EXPECT_FALSE(std::filesystem::exists(letters / "GARBAGE.HDR"));
    EXPECT_FALSE(std::filesystem::exists(letters / "CUT.HDR"));
    // Given back once: Refresh finds nothing more to say.
    ASSERT_TRUE(m.driver().key("shift+f5").ok());
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(m.items("Letters [Section]")), Not(IsEmpty()));
    EXPECT_THAT(titles(m.items("Letters [Section]")), Not(Contains("Cut")));
}

} // namespace
} // namespace ordano::testing
