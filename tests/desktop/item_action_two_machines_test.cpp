// Locks on a network archive. Two machines: Anna has the compartment
// Letters open in a window on hers (a host process of its own), the demo
// user deletes it on his. The desktop asks "Locked by:" naming Anna; No
// leaves everything as it was, Yes clears the lock and the compartment goes
// into his wastebasket with its documents. One machine: the destination
// compartment is the one locked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <utility>

#include "tests/desktop/desktop_machine.h"
#include "tests/support/scratch_dir.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kLetters[] = "Letters [Section]";

DesktopMachineOptions on_shared_drive(const std::string& user, const std::filesystem::path& shared,
                                      const std::string& archive) {
    DesktopMachineOptions o;
    o.machine_ini = "[machine]\nwindows = C:\\WINDOWS\n[drives]\nC = drive_c, fixed\nN = " + shared.string() +
                    ", remote\n";
    std::string upper = user;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    o.user.name = user;
    o.user.directory = "C:\\USERS\\" + upper;
    o.user.archive_directory = archive;
    return o;
}

bool open_at_item(DesktopMachine& m, std::string_view window, std::string_view title) {
    const POINT p = m.item(window, title).centre;
    return m.driver().double_click_in(window, p.x, p.y).ok() && m.driver().find_window(title).has_value();
}

// Anna's machine: the store made there, Letters opened, then held open
// until the parent writes to `finish`. 0 when all went as planned.
int anna_keeps_letters_open(const std::filesystem::path& shared, int ready, int finish) {
    try {
        DesktopMachine anna{on_shared_drive("anna", shared, "N:\\ARCHIVE")};
        if (!anna.driver().start("C:\\ORDANO\\ORDANO.EXE").ok()) return 2;
        if (!open_at_item(anna, kDesktop, kArchive)) return 3;
        const POINT p = anna.item(kArchive, "Letters").centre;
        if (!anna.driver().double_click_in(kArchive, p.x, p.y).ok() || !anna.driver().find_window(kLetters)) return 4;
        if (::write(ready, "r", 1) != 1) return 5;
        char done = 0;
        if (::read(finish, &done, 1) != 1) return 6;
    } catch (...) {
        return 7;
    }
    return 0;
}

class TwoMachinesScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(shared.path());
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(finish), 0);
        // Forked before this process boots a machine of its own.
        anna = ::fork();
        ASSERT_GE(anna, 0);
        if (anna == 0) {
            ::close(ready[0]);
            ::close(finish[1]);
            ::_exit(anna_keeps_letters_open(shared.path(), ready[1], finish[0]));
        }
        ::close(ready[1]);
        ::close(finish[0]);
        char seen = 0;
        ASSERT_EQ(::read(ready[0], &seen, 1), 1) << "Anna's machine did not get Letters open";
    }
    void TearDown() override {
        if (anna <= 0) return;
        (void)::write(finish[1], "f", 1);
        int status = 0;
        ::waitpid(anna, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "Anna's machine: " << status;
    }
    ScratchDir shared;
    pid_t anna = -1;
    int ready[2] = {-1, -1};
    int finish[2] = {-1, -1};
};

TEST_F(TwoMachinesScenario, DeletingACompartmentAnotherUserHasOpenAsksLockedByThatUser) {
    const auto letters_header = shared.path() / "ARCHIVE" / "LETTERS.HDR";
    ASSERT_THAT(read_host_file(letters_header), HasSubstr("ref_count=000001:"));
    ASSERT_THAT(read_host_file(letters_header), HasSubstr("accessed_uid_name=anna:"));

    // His own store is made elsewhere on the drive; his archive is then Anna's.
    DesktopMachine m{on_shared_drive("demo", shared.path(), "N:\\DEMO")};
    const auto settings = m.host("C:\\USERS\\DEMO\\ORDANO.INI");
    std::string ini = read_host_file(settings);
    std::string upper = ini;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    const auto at = upper.find("N:\\DEMO");
    ASSERT_NE(at, std::string::npos) << ini;
    ini.replace(at, 7, "N:\\ARCHIVE");
    write_host_file(settings, ini);

    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    ASSERT_TRUE(open_at_item(m, kDesktop, kArchive));
    const POINT p = m.item(kArchive, "Letters").centre;
    ASSERT_TRUE(m.driver().click_in(kArchive, p.x, p.y).ok());
    ASSERT_TRUE(m.driver().key("Delete").ok());
    EXPECT_THAT(m.message(), HasSubstr("Locked by: anna|Item is locked."));
    ASSERT_TRUE(m.driver().press("No").ok());
    EXPECT_EQ(m.message(), "");
    EXPECT_NO_THROW(m.item(kArchive, "Letters"));
    EXPECT_THAT(read_host_file(letters_header), HasSubstr("ref_count=000001:"));
    EXPECT_TRUE(std::filesystem::exists(shared.path() / "ARCHIVE" / "LETTERS" / "LETTER_T.HDR"));

    ASSERT_TRUE(m.driver().click_in(kArchive, p.x, p.y).ok());
    ASSERT_TRUE(m.driver().key("Delete").ok());
    ASSERT_THAT(m.message(), HasSubstr("Locked by: anna|"));
    ASSERT_TRUE(m.driver().press("Yes").ok());
    EXPECT_EQ(m.message(), "");
    EXPECT_THROW(m.item(kArchive, "Letters"), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(letters_header));
    EXPECT_FALSE(std::filesystem::exists(shared.path() / "ARCHIVE" / "LETTERS"));
    const auto waste = m.host("C:\\USERS\\DEMO\\WASTE");
    EXPECT_THAT(read_host_file(waste / "LETTERS.HDR"), HasSubstr("obj_name=Letters:"));
    EXPECT_TRUE(std::filesystem::exists(waste / "LETTERS" / "LETTER_T.HDR"));
    EXPECT_TRUE(std::filesystem::exists(waste / "LETTERS" / "REPLY_TO.TXT"));
    EXPECT_THAT(read_host_file(waste / "LETTERS.HDR"), Not(HasSubstr("ref_count=1")));
}

// A compartment's header as an operation of Anna's leaves it: held ("1"
// with the count given), accessed by her.
void held_by_annas_operation(const std::filesystem::path& header_file, const char* field) {
    std::string header = read_host_file(header_file);
    for (const auto& [keyword, value] : {std::pair{"ref_count=", field}, std::pair{"accessed_uid_name=", "anna"}}) {
        const auto at = header.find(keyword);
        if (at == std::string::npos) header += std::string(keyword) + value + ":\r\n";
        else header.replace(at + std::strlen(keyword), header.find(':', at) - at - std::strlen(keyword), value);
    }
    write_host_file(header_file, header);
}

// The lock that refuses may be the destination's: a compartment an
// operation holds ("100000"), here left so by another user's machine. The
// question names the user of that compartment, not of the document moved,
// and Yes resets that compartment's lock, not anything of the document's.
TEST(NetworkArchiveScenario, ADocumentDroppedOnACompartmentAnOperationHoldsAsksAboutThatCompartment) {
    ScratchDir shared;
    std::filesystem::create_directories(shared.path());
    DesktopMachine m{on_shared_drive("demo", shared.path(), "N:\\ARCHIVE")};
    const auto letters_header = shared.path() / "ARCHIVE" / "LETTERS.HDR";
    held_by_annas_operation(letters_header, "100000");
    const auto to_do = m.host("C:\\USERS\\DEMO\\DESKTOP\\TO_DO.HDR");
    const std::string to_do_before = read_host_file(to_do);

    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    ASSERT_TRUE(open_at_item(m, kDesktop, kArchive));
    const auto drop_on_letters = [&] {
        POINT on = m.item(kArchive, "Letters").centre;
        ClientToScreen(*m.driver().find_window(kArchive), &on);
        const POINT from = m.item(kDesktop, "To do").centre;
        ASSERT_TRUE(m.driver().mouse_down_in(kDesktop, from.x, from.y).ok());
        for (int n = 1; n <= 6; ++n) ASSERT_TRUE(m.driver().mouse_move_in(kDesktop, from.x + n, from.y).ok());
        ASSERT_TRUE(m.driver().mouse_up(on.x, on.y).ok());
    };
    drop_on_letters();
    EXPECT_THAT(m.message(), HasSubstr("Locked by: anna|Item is locked."));
    std::filesystem::create_directories(ORDANO_ARTIFACTS);
    EXPECT_TRUE(m.driver().screenshot(std::filesystem::path(ORDANO_ARTIFACTS) / "desktop_destination_locked_by.png").ok());
    ASSERT_TRUE(m.driver().press("No").ok());
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(read_host_file(letters_header), HasSubstr("ref_count=100000:"));
    EXPECT_EQ(read_host_file(to_do), to_do_before);

    drop_on_letters();
    ASSERT_THAT(m.message(), HasSubstr("Locked by: anna|"));
    ASSERT_TRUE(m.driver().press("Yes").ok());
    EXPECT_EQ(m.message(), "");
    EXPECT_FALSE(std::filesystem::exists(to_do));
    EXPECT_THAT(read_host_file(shared.path() / "ARCHIVE" / "LETTERS" / "TO_DO.HDR"), HasSubstr("obj_name=To do:"));
    EXPECT_THAT(read_host_file(letters_header), HasSubstr("ref_count=000000:"));
}

// Or the compartment the document leaves: held by an operation of Anna's
// after its window opened here. Asked about it, Yes resets it, and the
// letter goes to the desktop at the next try.
TEST(NetworkArchiveScenario, ADocumentTakenFromACompartmentAnOperationHoldsAsksAboutThatCompartment) {
    ScratchDir shared;
    std::filesystem::create_directories(shared.path());
    DesktopMachine m{on_shared_drive("demo", shared.path(), "N:\\ARCHIVE")};
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    ASSERT_TRUE(open_at_item(m, kDesktop, kArchive));
    const POINT letters = m.item(kArchive, "Letters").centre;
    ASSERT_TRUE(m.driver().double_click_in(kArchive, letters.x, letters.y).ok());
    ASSERT_TRUE(m.driver().find_window(kLetters).has_value());
    const auto letters_header = shared.path() / "ARCHIVE" / "LETTERS.HDR";
    ASSERT_THAT(read_host_file(letters_header), HasSubstr("ref_count=000001:"));
    held_by_annas_operation(letters_header, "100001");
    const auto letter = shared.path() / "ARCHIVE" / "LETTERS" / "LETTER_T.HDR";
    const std::string letter_before = read_host_file(letter);

    const auto take_the_letter = [&] {
        const POINT from = m.item(kLetters, "Letter to the bank").centre;
        ASSERT_TRUE(m.driver().mouse_down_in(kLetters, from.x, from.y).ok());
        for (int n = 1; n <= 6; ++n) ASSERT_TRUE(m.driver().mouse_move_in(kLetters, from.x + n, from.y).ok());
        ASSERT_TRUE(m.driver().mouse_up(700, 500).ok()); // the desktop's empty corner
    };
    take_the_letter();
    EXPECT_THAT(m.message(), HasSubstr("Locked by: anna|Item is locked."));
    ASSERT_TRUE(m.driver().press("No").ok());
    EXPECT_EQ(m.message(), "");
    EXPECT_EQ(read_host_file(letter), letter_before);
    EXPECT_THAT(read_host_file(letters_header), HasSubstr("ref_count=100001:"));

    take_the_letter();
    ASSERT_THAT(m.message(), HasSubstr("Locked by: anna|"));
    ASSERT_TRUE(m.driver().press("Yes").ok());
    EXPECT_EQ(m.message(), "");
    EXPECT_FALSE(std::filesystem::exists(letter));
    EXPECT_THAT(read_host_file(m.host("C:\\USERS\\DEMO\\DESKTOP\\LETTER_T.HDR")),
                HasSubstr("obj_name=Letter to the bank:"));
    EXPECT_THAT(read_host_file(letters_header), HasSubstr("ref_count=000000:"));
}

} // namespace
} // namespace ordano::testing
