// The window of a removable drive, as a person uses it: opened from the
// drive's icon on the desktop with the objects stored on the disk, its DOS
// files and directories under All + DOS Files, a document opened, carried to
// the desktop and back into the drive, the window closed; and a drive with
// no disk in it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/desktop/program_scenarios.h"
#include "tests/support/scratch_dir.h"
#include "winsys/base/context/task_context.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr char kDriveA[] = "Drive A";
constexpr char kDriveAAll[] = "Drive A (View All+DOS)";
constexpr UINT kMsgDirectoryQuery = 1026;

// Drive A: as machine.ini names it; a folder not called drive_a is not made,
// so the drive has no disk in it.
DesktopMachineOptions with_drive_a(const std::string& drive = "drive_a, removable") {
    DesktopMachineOptions o;
    o.machine_ini = "[machine]\nwindows = C:\\WINDOWS\n[drives]\nC = drive_c, fixed\nA = " + drive + "\n";
    return o;
}

// Written through the machine's DOS, so that they are dated by its clock
// and are older than any program the desktop starts.
void write_dos_file(const char* path, const std::string& text) {
    namespace crt = winsys::crt;
    const int flags = crt::o_wronly | crt::o_creat | crt::o_trunc | crt::o_binary;
    const int handle = crt::open(path, flags, crt::s_iread | crt::s_iwrite);
    ASSERT_GE(handle, 0) << path;
    ASSERT_EQ(crt::write(handle, text.data(), static_cast<unsigned>(text.size())), static_cast<int>(text.size()));
    crt::close(handle);
}

// A disk holding a document, a DOS file and a DOS directory with a file in it.
void put_disk_in(DesktopMachine& m) {
    winsys::kernel::ScopedTaskContext context(m.machine().host_context());
    write_dos_file("A:\\LETTER.HDR", "obj_name=Letter to Bob:\r\ndoc_type=48:\r\ntype_id=TEXT:\r\nicon_id=41:\r\n"
                                    "contents=LETTER.TXT:\r\nposition=i:\r\n");
    write_dos_file("A:\\LETTER.TXT", "Dear Bob\r\n");
    write_dos_file("A:\\NOTES.TXT", "notes\r\n");
    ASSERT_EQ(winsys::crt::mkdir("A:\\OLD"), 0);
    write_dos_file("A:\\OLD\\README.TXT", "old\r\n");
}

std::vector<std::string> titles(const std::vector<ItemView>& items) {
    std::vector<std::string> names;
    for (const ItemView& item : items) names.push_back(item.title);
    return names;
}

// The window answering the directory query for a path, as the item action
// and the notices find a window; 0 when none does.
HWND window_showing(DesktopMachine& m, const char* path) {
    for (HWND w = GetWindow(m.main_window(), GW_HWNDFIRST); w != 0; w = GetWindow(w, GW_HWNDNEXT)) {
        const LRESULT answer = SendMessage(w, kMsgDirectoryQuery, 0, reinterpret_cast<LPARAM>(path));
        if (HIWORD(answer) == 1) return static_cast<HWND>(LOWORD(answer));
    }
    return 0;
}

struct DriveWindow : ::testing::Test {
    StartedDesktop m{with_drive_a(), "", put_disk_in};

    POINT centre(const char* window, const char* title) { return m.item(window, title).centre; }
    winsys::driver::Outcome open(const char* window, const char* title) {
        const POINT p = centre(window, title);
        return m.driver().double_click_in(window, p.x, p.y);
    }
};

TEST_F(DriveWindow, TheDriveIconOpensAWindowOfTheDisksObjectsThatClosesCleanly) {
    ASSERT_OK(open(kDesktop, kDriveA));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class(kItemWindow), ElementsAre(kDriveA));
    EXPECT_THAT(titles(m.items(kDriveA)), ElementsAre("Letter to Bob"));
    EXPECT_TRUE(m.item(kDesktop, kDriveA).busy);
    std::filesystem::create_directories(ORDANO_ARTIFACTS);
    EXPECT_TRUE(m.driver().screenshot(std::filesystem::path(ORDANO_ARTIFACTS) / "desktop_drive_window.png").ok());

    // The window is the one of the drive's root, in any case; a directory of it is not.
    const HWND window = *m.driver().find_window(kDriveA);
    EXPECT_EQ(window_showing(m, "A:\\"), window);
    EXPECT_EQ(window_showing(m, "a:\\"), window);
    EXPECT_EQ(window_showing(m, "A:\\OLD"), static_cast<HWND>(0));
    EXPECT_EQ(window_showing(m, "A:"), static_cast<HWND>(0));

    // Opening the icon again makes no second window.
    ASSERT_OK(open(kDesktop, kDriveA));
    EXPECT_THAT(m.titles_of_class(kItemWindow), ElementsAre(kDriveA));

    ASSERT_OK(m.driver().menu(kDriveA, {"System", "Close"}));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class(kItemWindow), IsEmpty());
    EXPECT_FALSE(m.item(kDesktop, kDriveA).busy);
    EXPECT_EQ(window_showing(m, "A:\\"), static_cast<HWND>(0));
    // Nothing of the disk was touched by looking at it.
    EXPECT_EQ(read_host_file(m.host("A:\\LETTER.HDR")).find("ref_count"), std::string::npos);
}

TEST_F(DriveWindow, AllAndDosFilesShowTheDisksDosItemsAndADirectoryOpens) {
    ASSERT_OK(open(kDesktop, kDriveA));
    ASSERT_OK(m.driver().menu(kDriveA, {"View", "All + DOS Files"}));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(m.items(kDriveAAll)), ElementsAre("Letter to Bob", "notes.txt", "old"));

    ASSERT_OK(open(kDriveAAll, "old"));
    EXPECT_EQ(m.message(), "");
    const std::string old_window = "old [DOS Directory] (View All+DOS)";
    EXPECT_THAT(m.titles_of_class(kItemWindow), ElementsAre(old_window, kDriveAAll));
    EXPECT_THAT(titles(m.items(old_window)), ElementsAre("readme.txt"));
    EXPECT_EQ(window_showing(m, "A:\\OLD"), *m.driver().find_window(old_window));

    ASSERT_OK(m.driver().menu(old_window, {"System", "Close"}));
    EXPECT_FALSE(m.item(kDriveAAll, "old").busy);
    ASSERT_OK(m.driver().menu(kDriveAAll, {"System", "Close"}));
    EXPECT_THAT(m.titles_of_class(kItemWindow), IsEmpty());
}

TEST_F(DriveWindow, ADocumentOnTheDiskOpensInItsEditor) {
    // Later than the disk was written: the files on it are not new.
    ASSERT_OK(m.driver().advance(3000));
    ASSERT_OK(open(kDesktop, kDriveA));
    ASSERT_OK(open(kDriveA, "Letter to Bob"));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class("Notepad"), ElementsAre("Notepad - LETTER.TXT"));
    EXPECT_TRUE(m.item(kDriveA, "Letter to Bob").busy);
    // The backup copy the opening left in the wastebasket is named in the header.
    EXPECT_NE(header_value(m, "A:\\", "Letter to Bob", "waste_path"), "");
    ASSERT_OK(m.driver().menu("Notepad - LETTER.TXT", {"File", "Exit"}));
    ASSERT_OK(m.driver().advance(100));
    EXPECT_EQ(m.message(), "");
    EXPECT_FALSE(m.item(kDriveA, "Letter to Bob").busy);
    EXPECT_EQ(header_value(m, "A:\\", "Letter to Bob", "modified_uid_name"), "demo");
}

TEST_F(DriveWindow, ADocumentGoesFromTheDiskToTheDesktopAndBack) {
    ASSERT_OK(open(kDesktop, kDriveA));
    // Out of the drive's window onto an empty place of the desktop.
    ASSERT_OK(drag_between(m, kDriveA, centre(kDriveA, "Letter to Bob"), kDesktop, POINT{600, 420}));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(m.items(kDriveA)), IsEmpty());
    EXPECT_THAT(titles(m.items(kDesktop)), Contains("Letter to Bob"));
    EXPECT_FALSE(std::filesystem::exists(m.host("A:\\") / "LETTER.HDR"));
    EXPECT_FALSE(std::filesystem::exists(m.host("A:\\") / "LETTER.TXT"));

    // Under the DOS name the desktop gives it.
    const std::string on_desktop = header_value(m, "C:\\USERS\\DEMO\\DESKTOP", "Letter to Bob", "contents");
    EXPECT_EQ(read_host_file(m.host("C:\\USERS\\DEMO\\DESKTOP\\" + on_desktop)), "Dear Bob\r\n");

    // Back into the drive's window.
    ASSERT_OK(drag_between(m, kDesktop, centre(kDesktop, "Letter to Bob"), kDriveA, POINT{120, 30}));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(m.items(kDriveA)), ElementsAre("Letter to Bob"));
    EXPECT_THAT(titles(m.items(kDesktop)), Not(Contains("Letter to Bob")));
    EXPECT_FALSE(std::filesystem::exists(m.host("C:\\USERS\\DEMO\\DESKTOP") / on_desktop));
    const std::string on_disk = header_value(m, "A:\\", "Letter to Bob", "contents");
    EXPECT_EQ(read_host_file(m.host("A:\\" + on_disk)), "Dear Bob\r\n");

    // A drop on the drive's icon (its window closed: an open one's icon takes no drops)
    // puts the object on the disk.
    ASSERT_OK(m.driver().menu(kDriveA, {"System", "Close"}));
    ASSERT_OK(drag_between(m, kDesktop, centre(kDesktop, "To do"), kDesktop, centre(kDesktop, kDriveA)));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(m.items(kDesktop)), Not(Contains("To do")));
    EXPECT_FALSE(std::filesystem::exists(m.host("C:\\USERS\\DEMO\\DESKTOP") / "TO_DO.HDR"));
    EXPECT_EQ(header_value(m, "A:\\", "To do", "obj_name"), "To do");
    ASSERT_OK(open(kDesktop, kDriveA));
    EXPECT_THAT(titles(m.items(kDriveA)), ElementsAre("Letter to Bob", "To do"));
}

TEST(DriveWithoutADisk, OpeningItSaysSoAndLeavesNothingOpen) {
    // No host folder behind the drive: no disk in it.
    StartedDesktop m(with_drive_a("floppy, removable"));
    const POINT p = m.item(kDesktop, kDriveA).centre;
    ASSERT_OK(m.driver().double_click_in(kDesktop, p.x, p.y));
    EXPECT_EQ(m.message(), "Opening Drive A|Cannot find this drive.");
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class(kItemWindow), IsEmpty());
    EXPECT_FALSE(m.item(kDesktop, kDriveA).busy);
    // A drop on it moves nothing away.
    ASSERT_OK(drag_between(m, kDesktop, m.item(kDesktop, "To do").centre, kDesktop, p));
    EXPECT_EQ(m.message(), " To do|Cannot find this drive.");
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_THAT(titles(m.items(kDesktop)), Contains("To do"));
    EXPECT_TRUE(std::filesystem::exists(m.host("C:\\USERS\\DEMO\\DESKTOP") / "TO_DO.HDR"));
}

TEST(DriveWithoutADisk, ADiskTakenOutUnderAnOpenWindowIsReportedOnRefreshAndTheWindowStillCloses) {
    StartedDesktop m(with_drive_a(), "", put_disk_in);
    const POINT p = m.item(kDesktop, kDriveA).centre;
    ASSERT_OK(m.driver().double_click_in(kDesktop, p.x, p.y));
    m.machine().dos().set_removable_state('A', false, true);
    ASSERT_OK(m.driver().menu(kDriveA, {"View", "Refresh"}));
    EXPECT_EQ(m.message(), "Displaying all Items Drive A|Cannot find this drive.");
    ASSERT_OK(m.driver().press("OK"));
    // The disk back in, Refresh shows it again.
    m.machine().dos().set_removable_state('A', false, false);
    ASSERT_OK(m.driver().menu(kDriveA, {"View", "Refresh"}));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(m.items(kDriveA)), ElementsAre("Letter to Bob"));
    // Taken out again, the window still closes without a word.
    m.machine().dos().set_removable_state('A', false, true);
    ASSERT_OK(m.driver().menu(kDriveA, {"System", "Close"}));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class(kItemWindow), IsEmpty());
    EXPECT_FALSE(m.item(kDesktop, kDriveA).busy);
}

} // namespace
} // namespace ordano::testing
