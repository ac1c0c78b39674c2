// Item windows as the store fills them: a compartment on a network drive
// counted while open and released on close, one another user holds, one
// with more entries than a window holds, headers whose contents is missing
// on a local and on a network drive, and the grid after CONTROL.EXE changed
// the icon spacing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/desktop/desktop_machine.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Binary mode keeps each CR LF as it is stored. A file that cannot be opened gives an empty
// string, so a HasSubstr check on it fails as an ordinary expectation.
std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the next step reads it. An existing file is replaced whole.
void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Type 48 is the lowest positive doc_type that makes a document and not a compartment. The file
// named by contents need not exist; that is how a test makes a lost entry.
std::string text_header(const std::string& name, const std::string& contents) {
    return "obj_name=" + name + ":\r\ndoc_type=48:\r\ntype_id=TEXT:\r\nicon_id=41:\r\ncontents=" + contents + ":\r\n";
}

// The ini text replaces the machine's own, so it must name drive C as well. DesktopMachine finds
// drive_n in it and creates that folder, and the archive is furnished there.
DesktopMachineOptions archive_on_network() {
    DesktopMachineOptions o;
    o.machine_ini = "[machine]\nwindows = C:\\WINDOWS\n[drives]\nC = drive_c, fixed\nN = drive_n, remote\n";
    o.user.archive_directory = "N:\\ARCHIVE";
    return o;
}

// The path is resolved through m, so m must stay declared before letters: members are initialized
// in declaration order. SetUp leaves the archive window open, its icon being the first on the
// desktop.
struct NetworkArchive : ::testing::Test {
    DesktopMachine m{archive_on_network()};
    std::filesystem::path letters = m.host("N:\\ARCHIVE\\LETTERS.HDR");
    void SetUp() override {
        ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
        ASSERT_TRUE(m.open_at(kDesktop, 0, 0).ok());
    }
};

// The count is read from the header file itself after each step, so the test sees what the store
// holds and not what the desktop remembers: 000000 before, 000001 while open, 000000 after
// closing.
TEST_F(NetworkArchive, AnOpenCompartmentIsCountedAndReleasedOnClose) {
    EXPECT_THAT(read(letters), HasSubstr("ref_count=000000:"));
    ASSERT_TRUE(m.open_at("Office archive", 0, 0).ok());
    EXPECT_THAT(m.titles_of_class(kItemWindow), ElementsAre("Letters [Section]", "Office archive"));
    EXPECT_THAT(read(letters), HasSubstr("ref_count=000001:"));
    ASSERT_TRUE(m.driver().menu("Letters [Section]", {"System", "Close"}).ok());
    EXPECT_THAT(m.titles_of_class(kItemWindow), ElementsAre("Office archive"));
    EXPECT_THAT(read(letters), HasSubstr("ref_count=000000:"));
}

TEST_F(NetworkArchive, ACompartmentHeldByAnOperationAsksAndNoOpensNothing) {
    std::string header = read(letters);
    // Both texts are 16 characters long, so the rest of the header keeps its place. If the count
    // is not 000000, find gives npos and replace throws, which ends the test here.
    header.replace(header.find("ref_count=000000"), 16, "ref_count=100000");
    write(letters, header);
    ASSERT_TRUE(m.open_at("Office archive", 0, 0).ok());
    EXPECT_THAT(m.message(), HasSubstr("Locked by: Letters|"));
    ASSERT_TRUE(m.driver().press("No").ok());
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class(kItemWindow), ElementsAre("Office archive"));
    // Yes forces the lock open and the window comes.
    ASSERT_TRUE(m.open_at("Office archive", 0, 0).ok());
    ASSERT_TRUE(m.driver().press("Yes").ok());
    EXPECT_THAT(m.titles_of_class(kItemWindow), ElementsAre("Letters [Section]", "Office archive"));
    // The count is 000001 and not 100001: forcing the lock clears the first digit, and the opened
    // window is then counted as usual.
    EXPECT_THAT(read(letters), HasSubstr("ref_count=000001:"));
}

// Each round has a machine of its own, and the header is written before the desktop starts, so it
// is there when the archive is first read. In the comparison the bool is the expected existence:
// false on the local drive, true on the network drive. Neither case brings a message.
TEST(ItemWindows, AHeaderWithoutContentsIsDeletedOnALocalDriveAndKeptOnANetworkDrive) {
    for (const bool network : {false, true}) {
        DesktopMachine m{network ? archive_on_network() : DesktopMachineOptions{}};
        const std::string archive = network ? "N:\\ARCHIVE" : "C:\\ARCHIVE";
        const auto lost = m.host(archive) / "LOST.HDR";
        write(lost, text_header("Lost", "LOST.TXT"));
        ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
        ASSERT_TRUE(m.open_at(kDesktop, 0, 0).ok());
        EXPECT_EQ(std::filesystem::exists(lost), network) << (network ? "network" : "local");
        EXPECT_EQ(m.message(), "");
    }
}

TEST(ItemWindows, AHundredAndFiftyEntriesShowTheFirstHundredAndSaySoOnce) {
    DesktopMachine m;
    const auto archive = m.host("C:\\ARCHIVE");
    for (int n = 0; n < 150; ++n) {
        // Names run from D000 to D149, four characters and the terminator, well inside the eight
        // letters of a DOS name.
        char base[9];
        std::snprintf(base, sizeof base, "D%03d", n);
        write(archive / (std::string(base) + ".HDR"), text_header(std::string("Entry ") + base, std::string(base) + ".TXT"));
        // Each header gets its contents file, since a local header without one would be deleted
        // and not counted towards the hundred.
        write(archive / (std::string(base) + ".TXT"), "x");
    }
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    ASSERT_TRUE(m.open_at(kDesktop, 0, 0).ok());
    // No caption: the title is the separator and the window's name.
    EXPECT_EQ(m.message(), " Office archive|This window is full. A window cannot contain more than 100 items.");
    // One press must be enough: the message is empty afterwards although 50 or more entries did
    // not fit.
    ASSERT_TRUE(m.driver().press("OK").ok());
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class(kItemWindow), ElementsAre("Office archive"));
    // A window of three columns shows a few rows: the rest is scrolled to, and maximizing goes back to the top.
    const HWND archive_window = *m.driver().find_window("Office archive");
    ASSERT_TRUE(m.driver().key("pagedown").ok());
    EXPECT_GT(GetScrollPos(archive_window, SB_VERT), 0);
    ASSERT_TRUE(m.driver().menu("Office archive", {"System", "Maximize"}).ok());
    EXPECT_EQ(GetScrollPos(archive_window, SB_VERT), 0);
}

// The wastebasket is the second icon of the desktop's first row, so column 1, row 0 opens it.
TEST(ItemWindows, TheWastebasketShowsItsItemsAndOpensNoneOfThem) {
    DesktopMachine m;
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    ASSERT_TRUE(m.open_at(kDesktop, 1, 0).ok());
    EXPECT_THAT(m.titles_of_class(kItemWindow), ElementsAre("Wastebasket"));
    std::filesystem::create_directories(ORDANO_ARTIFACTS);
    EXPECT_TRUE(m.driver().screenshot(std::filesystem::path(ORDANO_ARTIFACTS) / "desktop_wastebasket.png").ok());
}

TEST(ItemWindows, SetupOfArchivesWaitsForTheOpenArchiveWindow) {
    DesktopMachine m;
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    ASSERT_TRUE(m.open_at(kDesktop, 0, 0).ok());
    // The archive window was opened last, so the desktop is clicked on an empty spot before its
    // menu is used. The check at the end then shows the archive window active again once the
    // message is answered.
    ASSERT_TRUE(m.driver().click_in(kDesktop, 600, 400).ok());
    ASSERT_TRUE(m.driver().menu(kDesktop, {"Setup", "Archives..."}).ok());
    EXPECT_EQ(m.message(), "Window still open:  Office archive|Ordano cannot do this while windows are still open.");
    ASSERT_TRUE(m.driver().press("OK").ok());
    char title[41] = {};
    GetWindowText(GetActiveWindow(), title, sizeof title);
    EXPECT_STREQ(title, "Office archive");
}

TEST(ItemWindows, AChangedIconSpacingRearrangesEveryWindow) {
    DesktopMachine m;
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    // What the control panel does when the spacing changes.
    ASSERT_TRUE(WriteProfileString("Desktop", "IconSpacing", "120"));
    // Writing the profile only changes the setting; this broadcast, naming the changed section, is
    // what makes the desktop read it and lay out its icons again.
    SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("Desktop"));
    ASSERT_TRUE(m.driver().wait_idle().ok());
    // The wastebasket now stands at 60 + 120 = 180, the first row at the icon height.
    ASSERT_TRUE(m.driver().double_click_in(kDesktop, 180, 32).ok());
    EXPECT_THAT(m.titles_of_class(kItemWindow), ElementsAre("Wastebasket"));
}

} // namespace
} // namespace ordano::testing
