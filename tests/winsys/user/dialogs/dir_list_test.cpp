// DlgDirList and DlgDirSelect: what the lists get, the path shown, the
// current directory they leave behind, and failures that change nothing.
#include "tests/winsys/user/dialogs/dialog_machine.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "winsys/dos/crt/crt_io.h"
#include "winsys/user/user_api.h"

namespace winsys::user::dialogs::testing {
namespace {

// Runs DlgDirList and DlgDirSelect against a small directory tree on the machine's C: drive. SetUp
// creates the tree, and with_dialog makes the dialog inside a task and hands it to the test body,
// which makes the calls and copies what it sees into the test's locals for the checks afterwards.
// The current directory belongs to that task, so cwd has to be called from within the body. Calls
// in one body build on each other, since a successful listing moves the directory that the next
// relative path starts from.
std::vector<std::string> lines_of(HWND list) {
    std::vector<std::string> out;
    const auto count = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // LB_GETTEXT takes no buffer size, so a line must fit in 63 characters plus the
        // terminator.
        char line[64] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
        std::string s(line);
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        out.push_back(s);
    }
    return out;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class DirList : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(m.host("DATA/SUB"));
        ordano::testing::write_host_file(m.host("DATA/A.TXT"), "a");
        ordano::testing::write_host_file(m.host("DATA/B.DOC"), "b");
    }

    // Runs `body` with the Files dialog made, in a task of its own.
    void with_dialog(const std::function<void(HWND)>& body) {
        m.run([&] {
            HWND dlg = CreateDialogParam(m.library(), MAKEINTRESOURCE(kFiles), 0, probe_procedure, as_param(probe));
            // ASSERT_NE returns from this lambda alone: if the dialog is not made, the body is
            // skipped and the test goes on with the initial values of its locals.
            ASSERT_NE(dlg, 0);
            body(dlg);
            DestroyWindow(dlg);
        });
    }

    std::string cwd() {
        char buffer[128] = {};
        // A failed getcwd gives an empty string here; building a std::string from its null result
        // would be undefined.
        return crt::getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
    }

    DialogMachine m;
    Probe probe;
};

TEST_F(DirList, ListsFilesAndDirectoriesAndMakesTheDirectoryCurrent) {
    int files_ok = 0;
    int dirs_ok = 0;
    // Must be a writable array, because the call cuts the path off and leaves the pattern in it.
    char listing[32] = "C:\\DATA\\*.TXT";
    std::vector<std::string> files, dirs;
    std::string shown, current;
    with_dialog([&](HWND dlg) {
        files_ok = DlgDirList(dlg, listing, 1600, 1212, DDL_READWRITE);
        // Without a path this lists the directory the previous call made current, C:\DATA, which
        // is why [SUB] and [..] are expected.
        char all[8] = "*.*";
        // DDL_EXCLUSIVE leaves ordinary files out, so A.TXT must be missing; the 0 means no
        // control shows the path.
        dirs_ok = DlgDirList(dlg, all, 1603, 0, DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE);
        files = lines_of(GetDlgItem(dlg, 1600));
        dirs = lines_of(GetDlgItem(dlg, 1603));
        char text[64] = {};
        GetDlgItemText(dlg, 1212, text, sizeof text);
        shown = text;
        current = cwd();
    });
    EXPECT_TRUE(files_ok);
    EXPECT_TRUE(dirs_ok);
    EXPECT_EQ(files, std::vector<std::string>{"A.TXT"});
    EXPECT_STREQ(listing, "*.TXT") << "the caller's buffer gets the pattern";
    EXPECT_TRUE(contains(dirs, "[SUB]"));
    EXPECT_TRUE(contains(dirs, "[..]"));
    EXPECT_TRUE(contains(dirs, "[-C-]"));
    EXPECT_FALSE(contains(dirs, "A.TXT"));
    EXPECT_EQ(shown, "c:\\data");
    EXPECT_EQ(current, "C:\\DATA");
}

TEST_F(DirList, ADirectoryWithoutPatternAndADriveAlone) {
    std::string after_dir, after_drive;
    std::vector<std::string> files;
    with_dialog([&](HWND dlg) {
        // With no pattern, SUB itself is taken as the directory to enter rather than as a file
        // name to match.
        char dir[32] = "C:\\DATA\\SUB";
        DlgDirList(dlg, dir, 1600, 1212, DDL_READWRITE);
        after_dir = cwd();
        // Relative to the current directory of drive C, which the call above left at C:\DATA\SUB,
        // so .. leads back to C:\DATA. Swapping the two calls would change the result.
        char drive[32] = "C:..\\*.*";
        DlgDirList(dlg, drive, 1600, 1212, DDL_READWRITE);
        after_drive = cwd();
        files = lines_of(GetDlgItem(dlg, 1600));
    });
    EXPECT_EQ(after_dir, "C:\\DATA\\SUB");
    EXPECT_EQ(after_drive, "C:\\DATA");
    EXPECT_TRUE(contains(files, "A.TXT"));
    EXPECT_TRUE(contains(files, "B.DOC"));
}

TEST_F(DirList, AFailedListingChangesNothing) {
    std::string before, after, shown_before, shown_after;
    // Starting at -1 tells a call that returned 0 from one that never ran.
    int bad_dir = -1, bad_drive = -1, bad_list = -1;
    std::vector<std::string> files;
    with_dialog([&](HWND dlg) {
        char listing[32] = "C:\\DATA\\*.*";
        DlgDirList(dlg, listing, 1600, 1212, DDL_READWRITE);
        before = cwd();
        char text[64] = {};
        GetDlgItemText(dlg, 1212, text, sizeof text);
        shown_before = text;
        char missing[32] = "C:\\NOPE\\*.*";
        bad_dir = DlgDirList(dlg, missing, 1600, 1212, DDL_READWRITE);
        char no_drive[32] = "Q:\\*.*";
        bad_drive = DlgDirList(dlg, no_drive, 1600, 1212, DDL_READWRITE);
        char ok[32] = "*.*";
        bad_list = DlgDirList(dlg, ok, 4242, 1212, DDL_READWRITE);
        after = cwd();
        GetDlgItemText(dlg, 1212, text, sizeof text);
        shown_after = text;
        files = lines_of(GetDlgItem(dlg, 1600));
    });
    EXPECT_EQ(bad_dir, 0);
    EXPECT_EQ(bad_drive, 0);
    EXPECT_EQ(bad_list, 0);
    EXPECT_EQ(after, before);
    EXPECT_EQ(shown_after, shown_before);
    EXPECT_TRUE(contains(files, "B.DOC"));
}

TEST_F(DirList, SelectGivesNamesWithoutBrackets) {
    struct Seen {
        std::string text;
        BOOL directory;
    };
    std::vector<Seen> seen;
    with_dialog([&](HWND dlg) {
        char listing[32] = "C:\\DATA\\*.*";
        DlgDirList(dlg, listing, 1600, 0, DDL_READWRITE);
        char all[8] = "*.*";
        DlgDirList(dlg, all, 1603, 0, DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE);
        // Filled beforehand so that the empty string expected in seen[0] proves the call wrote to
        // the buffer although nothing was selected.
        char buffer[32] = "unchanged";
        BOOL none = DlgDirSelect(dlg, buffer, 1600);
        seen.push_back({buffer, none});
        for (const char* line : {"[SUB]", "[..]", "[-C-]"}) {
            HWND list = GetDlgItem(dlg, 1603);
            // Starting at -1 searches from the first line; the match is by prefix and ignores
            // case, so the case of the listed names does not matter.
            const LRESULT at = SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(line));
            SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
            BOOL directory = DlgDirSelect(dlg, buffer, 1603);
            seen.push_back({buffer, directory});
        }
        HWND files = GetDlgItem(dlg, 1600);
        SendMessage(files, LB_SETCURSEL, static_cast<WPARAM>(SendMessage(files, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                                                          reinterpret_cast<LPARAM>("B.DOC"))),
                    0);
        BOOL directory = DlgDirSelect(dlg, buffer, 1600);
        seen.push_back({buffer, directory});
    });
    // Stops before the indexing below if the body was skipped and seen is short.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].text, "");
    EXPECT_FALSE(seen[0].directory);
    auto upper = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    EXPECT_EQ(upper(seen[1].text), "SUB\\");
    EXPECT_TRUE(seen[1].directory);
    EXPECT_EQ(seen[2].text, "..\\");
    EXPECT_TRUE(seen[2].directory);
    EXPECT_EQ(upper(seen[3].text), "C:");
    EXPECT_TRUE(seen[3].directory);
    EXPECT_EQ(upper(seen[4].text), "B.DOC");
    EXPECT_FALSE(seen[4].directory);
}

} // namespace
} // namespace winsys::user::dialogs::testing
