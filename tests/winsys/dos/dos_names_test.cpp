// How DOS names meet host names: case, visibility, links, OEM bytes.
#include <gtest/gtest.h>

#include "tests/winsys/dos/dos_machine.h"

namespace ordano::testing {
namespace {

using winsys::dos::DosError;
using winsys::dos::FindData;

std::vector<std::string> listing(DosMachine& m, const std::string& pattern, std::uint8_t mask = 0x16) {
    std::vector<std::string> names;
    FindData data;
    for (auto found = m.dos.find_first(m.task, pattern, mask, data); found.ok();
         found = m.dos.find_next(m.task, data)) {
        names.emplace_back(data.name);
    }
    return names;
}

TEST(DosNames, DotDotNeverClimbsAboveTheDriveRoot) {
    DosMachine m;
    write_host_file(m.host("c/ETC/PASSWD"), "inside");
    write_host_file(m.host("ETC/PASSWD"), "outside");
    auto resolved = m.dos.resolve_host_path("C:\\..\\..\\ETC\\PASSWD", m.task);
    ASSERT_TRUE(resolved.ok());
    EXPECT_EQ(read_host_file(*resolved), "inside");
}

TEST(DosNames, LinksOutOfTheDriveAreAbsentLinksInsideWork) {
    DosMachine m;
    write_host_file(m.host("outside/SECRET.TXT"), "secret");
    write_host_file(m.host("c/REAL/DATA.TXT"), "data");
    std::filesystem::create_directory_symlink(m.host("outside"), m.host("c/ESCAPE"));
    std::filesystem::create_symlink(m.host("outside/SECRET.TXT"), m.host("c/LEAK.TXT"));
    std::filesystem::create_directory_symlink(m.host("c/REAL"), m.host("c/ALIAS"));

    EXPECT_EQ(m.dos.open(m.task, "C:\\ESCAPE\\SECRET.TXT", 0).error(), DosError::path_not_found);
    EXPECT_EQ(m.dos.open(m.task, "C:\\LEAK.TXT", 0).error(), DosError::file_not_found);
    EXPECT_EQ(m.dos.get_attributes(m.task, "C:\\ESCAPE").error(), DosError::file_not_found);
    EXPECT_EQ(listing(m, "C:\\*.*"), (std::vector<std::string>{"ALIAS", "REAL"}));
    // Creating over the outside link must not write through it.
    EXPECT_FALSE(m.dos.create(m.task, "C:\\LEAK.TXT", 0).ok());
    EXPECT_EQ(read_host_file(m.host("outside/SECRET.TXT")), "secret");

    auto handle = m.dos.open(m.task, "C:\\ALIAS\\DATA.TXT", 0);
    ASSERT_TRUE(handle.ok());
    EXPECT_TRUE(m.dos.close(m.task, *handle).ok());
}

// Relative links: one that leads out of the drive is absent; one that leads
// inside works, also when it climbs out and back in on the way.
TEST(DosNames, RelativeLinksAreJudgedByWhereTheyLead) {
    DosMachine m;
    write_host_file(m.host("outside/SECRET.TXT"), "secret");
    write_host_file(m.host("c/REAL/DATA.TXT"), "data");
    std::filesystem::create_symlink("../outside/SECRET.TXT", m.host("c/LEAK.TXT"));
    std::filesystem::create_symlink("../c/REAL/DATA.TXT", m.host("c/BACK.TXT"));
    std::filesystem::create_symlink("REAL/DATA.TXT", m.host("c/NEAR.TXT"));
    std::filesystem::create_directory_symlink("../outside", m.host("c/ESCAPE"));

    EXPECT_EQ(m.dos.open(m.task, "C:\\LEAK.TXT", 0).error(), DosError::file_not_found);
    EXPECT_EQ(m.dos.open(m.task, "C:\\ESCAPE\\SECRET.TXT", 0).error(), DosError::path_not_found);
    for (const char* inside : {"C:\\BACK.TXT", "C:\\NEAR.TXT", "C:\\back.txt"}) {
        auto handle = m.dos.open(m.task, inside, 0);
        ASSERT_TRUE(handle.ok()) << inside;
        std::uint8_t bytes[8] = {};
        EXPECT_EQ(*m.dos.read(m.task, *handle, bytes), 4u) << inside;
        EXPECT_TRUE(m.dos.close(m.task, *handle).ok());
    }
}

TEST(DosNames, LookupIsCaseInsensitiveAndNamesAreMadeUpperCase) {
    DosMachine m;
    write_host_file(m.host("c/readme.txt"), "host made");
    auto handle = m.dos.open(m.task, "c:\\ReadMe.TXT", 0);
    ASSERT_TRUE(handle.ok());
    ASSERT_TRUE(m.dos.close(m.task, *handle).ok());
    EXPECT_EQ(listing(m, "C:\\*.*"), (std::vector<std::string>{"README.TXT"}));

    m.put("c:\\new\x82.txt", "x"); // OEM é
    EXPECT_TRUE(std::filesystem::exists(m.host("c/NEWÉ.TXT")));
}

TEST(DosNames, OnlyEightDotThreeNamesAreVisible) {
    DosMachine m;
    for (const char* name : {"LONGFILENAME.TXT", "A.B.C", ".hidden", "has space", "ok.txt", "Ünï.txt", "日本.TXT"}) {
        write_host_file(m.host(std::string("c/") + name), "x");
    }
    // Ü and ï are OEM letters, so that one is an 8.3 name; Japanese is not OEM.
    EXPECT_EQ(listing(m, "C:\\*.*"), (std::vector<std::string>{"OK.TXT", "\x9AN\xD8.TXT"}));
    EXPECT_EQ(m.dos.open(m.task, "C:\\LONGFILE.TXT", 0).error(), DosError::file_not_found);
}

TEST(DosNames, CaseTwinsHaveOneDeterministicWinner) {
    DosMachine m;
    write_host_file(m.host("c/notes.txt"), "lower");
    write_host_file(m.host("c/Notes.txt"), "mixed");
    EXPECT_EQ(listing(m, "C:\\*.*"), (std::vector<std::string>{"NOTES.TXT"}));
    auto resolved = m.dos.resolve_host_path("C:\\NOTES.TXT", m.task);
    ASSERT_TRUE(resolved.ok());
    EXPECT_EQ(read_host_file(*resolved), "mixed"); // the smallest host name

    write_host_file(m.host("c/NOTES.TXT"), "upper"); // the layer's own spelling wins
    EXPECT_EQ(read_host_file(*m.dos.resolve_host_path("C:\\notes.txt", m.task)), "upper");
    EXPECT_EQ(listing(m, "C:\\*.*").size(), 1u);
}

TEST(DosNames, OemHighBytesRoundTripThroughCreateFindRenameDelete) {
    DosMachine m;
    const std::string name = "C:\\\x80\x81\xA8\xE1.\x9D"; // Ç ü ¿ ß . Ø
    const std::string renamed = "C:\\\x9A\xA0\xE1";
    m.put(name, "data");
    auto found = listing(m, "C:\\*.*");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], std::string("\x80\x9A\xA8\xE1.\x9D")); // ü folds to Ü
    ASSERT_TRUE(m.dos.rename(m.task, name, renamed).ok());
    EXPECT_EQ(listing(m, "C:\\*.*"), (std::vector<std::string>{"\x9A\xB5\xE1"})); // á folds to Á
    ASSERT_TRUE(m.dos.remove_file(m.task, renamed).ok());
    EXPECT_TRUE(listing(m, "C:\\*.*").empty());
}

TEST(DosNames, BadPathsFailWithDosErrorsAndTouchNothing) {
    DosMachine m;
    m.put("C:\\KEEP.TXT", "keep");
    struct Case {
        std::string path;
        DosError error;
    } cases[] = {
        {"Q:\\FILE", DosError::invalid_drive},
        {"C:\\NODIR\\FILE", DosError::path_not_found},
        {"C:\\KEEP.TXT\\FILE", DosError::path_not_found},
        {"C:\\K*.TXT", DosError::path_not_found},
        {"C:\\KEEP.TXT\\", DosError::path_not_found},
        {std::string(300, '\\'), DosError::path_not_found},
        {"C:\\\x01", DosError::path_not_found},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.dos.open(m.task, c.path, 2).error(), c.error) << c.path;
        EXPECT_EQ(m.dos.extended_error(m.task), c.error) << c.path;
        EXPECT_EQ(m.dos.create(m.task, c.path, 0).error(), c.error) << c.path;
        EXPECT_FALSE(m.dos.remove_file(m.task, c.path).ok()) << c.path;
        EXPECT_FALSE(m.dos.rename(m.task, "C:\\KEEP.TXT", c.path).ok()) << c.path;
    }
    EXPECT_EQ(read_host_file(m.host("c/KEEP.TXT")), "keep");
}

} // namespace
} // namespace ordano::testing
