// How DOS names meet host names: case, visibility, links, OEM bytes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/winsys/dos/dos_machine.h"

namespace ordano::testing {
namespace {

using winsys::dos::DosError;
using winsys::dos::FindData;

// Checks how DOS names are matched to host entries, mostly by putting files or links straight into
// the host folders and then asking the layer for them. listing gathers the names of one search in
// the order found and as OEM bytes, so comparing its result also fixes order and spelling. The
// last tests change the host between two lookups, where a directory view remembered from the first
// would give a wrong answer.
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
    // Same tail as the file above, but one level above the drive's folder. Surplus ".." parts stay
    // at the root, so "inside" must be read; climbing a level out would meet this file.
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

    // A link that leaves the drive is treated as missing: path_not_found when it stands in the
    // middle of a path, file_not_found when it is the last part.
    EXPECT_EQ(m.dos.open(m.task, "C:\\ESCAPE\\SECRET.TXT", 0).error(), DosError::path_not_found);
    EXPECT_EQ(m.dos.open(m.task, "C:\\LEAK.TXT", 0).error(), DosError::file_not_found);
    EXPECT_EQ(m.dos.get_attributes(m.task, "C:\\ESCAPE").error(), DosError::file_not_found);
    EXPECT_EQ(listing(m, "C:\\*.*"), (std::vector<std::string>{"ALIAS", "REAL"}));
    // Creating over the outside link must not write through it.
    EXPECT_FALSE(m.dos.create(m.task, "C:\\LEAK.TXT", 0).ok());
    EXPECT_EQ(read_host_file(m.host("outside/SECRET.TXT")), "secret");

    // ALIAS points to a directory on the same drive, so the path through it opens normally.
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
    // Relative targets start from the folder that holds the link, here c, so this one leads to the
    // outside folder.
    std::filesystem::create_symlink("../outside/SECRET.TXT", m.host("c/LEAK.TXT"));
    // Steps up out of c and comes back into it. What counts is the place it ends at, so it must
    // work.
    std::filesystem::create_symlink("../c/REAL/DATA.TXT", m.host("c/BACK.TXT"));
    std::filesystem::create_symlink("REAL/DATA.TXT", m.host("c/NEAR.TXT"));
    std::filesystem::create_directory_symlink("../outside", m.host("c/ESCAPE"));

    EXPECT_EQ(m.dos.open(m.task, "C:\\LEAK.TXT", 0).error(), DosError::file_not_found);
    EXPECT_EQ(m.dos.open(m.task, "C:\\ESCAPE\\SECRET.TXT", 0).error(), DosError::path_not_found);
    for (const char* inside : {"C:\\BACK.TXT", "C:\\NEAR.TXT", "C:\\back.txt"}) {
        auto handle = m.dos.open(m.task, inside, 0);
        ASSERT_TRUE(handle.ok()) << inside;
        std::uint8_t bytes[8] = {};
        // Four bytes are the whole of "data"; the buffer has room for eight, so a wrong target
        // such as "secret" would show as another count.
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
    // The host file is still called readme.txt; only the DOS view of it is in upper case.
    EXPECT_EQ(listing(m, "C:\\*.*"), (std::vector<std::string>{"README.TXT"}));

    // Created through the layer, so the host name itself is in upper case, the accented letter
    // included.
    m.put("c:\\new\x82.txt", "x"); // OEM é
    EXPECT_TRUE(std::filesystem::exists(m.host("c/NEWÉ.TXT")));
}

TEST(DosNames, OnlyEightDotThreeNamesAreVisible) {
    DosMachine m;
    // The first four fail as 8.3 names: a base that is too long, two dots, nothing before the dot,
    // and a space.
    for (const char* name : {"LONGFILENAME.TXT", "A.B.C", ".hidden", "has space", "ok.txt", "Ünï.txt", "日本.TXT"}) {
        write_host_file(m.host(std::string("c/") + name), "x");
    }
    // Ü and ï are OEM letters, so that one is an 8.3 name; Japanese is not OEM.
    EXPECT_EQ(listing(m, "C:\\*.*"), (std::vector<std::string>{"OK.TXT", "\x9AN\xD8.TXT"}));
    // The first eight letters of the long name do not find it either: no shortened alias is
    // offered.
    EXPECT_EQ(m.dos.open(m.task, "C:\\LONGFILE.TXT", 0).error(), DosError::file_not_found);
}

// Needs a host file system that tells case apart, since both spellings must exist at once. They
// share one DOS name, so only one entry may appear.
TEST(DosNames, CaseTwinsHaveOneDeterministicWinner) {
    DosMachine m;
    write_host_file(m.host("c/notes.txt"), "lower");
    write_host_file(m.host("c/Notes.txt"), "mixed");
    EXPECT_EQ(listing(m, "C:\\*.*"), (std::vector<std::string>{"NOTES.TXT"}));
    auto resolved = m.dos.resolve_host_path("C:\\NOTES.TXT", m.task);
    ASSERT_TRUE(resolved.ok());
    // "Notes.txt" sorts before "notes.txt" because "N" has a lower byte value than "n".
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
    // The old path is given with the small ü although the file is stored with Ü, so the lookup
    // must fold OEM letters as well.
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
        // Mode 2 asks for reading and writing. The extended error is checked right after this
        // call, before create can set it anew.
        EXPECT_EQ(m.dos.open(m.task, c.path, 2).error(), c.error) << c.path;
        EXPECT_EQ(m.dos.extended_error(m.task), c.error) << c.path;
        EXPECT_EQ(m.dos.create(m.task, c.path, 0).error(), c.error) << c.path;
        EXPECT_FALSE(m.dos.remove_file(m.task, c.path).ok()) << c.path;
        // The source exists, so the failure must come from the bad target, and KEEP.TXT has to
        // survive it in each round.
        EXPECT_FALSE(m.dos.rename(m.task, "C:\\KEEP.TXT", c.path).ok()) << c.path;
    }
    EXPECT_EQ(read_host_file(m.host("c/KEEP.TXT")), "keep");
}

// Names spelled another way on the host are remembered per directory once a
// lookup has read it; whatever happens there afterwards must still be seen.
TEST(DosNames, HostSpellingsMadeOrRemovedAfterALookupAreSeen) {
    DosMachine m;
    // This first lookup makes the layer read the directory while the file is absent, so that a
    // remembered absence could mislead the calls below.
    ASSERT_EQ(m.dos.get_attributes(m.task, "C:\\REPORT.TXT").error(), DosError::file_not_found);

    write_host_file(m.host("c/report.txt"), "host made");
    EXPECT_TRUE(m.dos.get_attributes(m.task, "C:\\REPORT.TXT").ok());
    EXPECT_EQ(m.dos.create_new(m.task, "C:\\REPORT.TXT", 0).error(), DosError::file_exists);
    EXPECT_EQ(read_host_file(*m.dos.resolve_host_path("C:\\REPORT.TXT", m.task)), "host made");

    // One host rename must have two effects: the old DOS name disappears and the new one is found.
    std::filesystem::rename(m.host("c/report.txt"), m.host("c/Summary.txt"));
    EXPECT_EQ(m.dos.get_attributes(m.task, "C:\\REPORT.TXT").error(), DosError::file_not_found);
    EXPECT_TRUE(m.dos.get_attributes(m.task, "C:\\SUMMARY.TXT").ok());

    std::filesystem::remove(m.host("c/Summary.txt"));
    EXPECT_EQ(m.dos.get_attributes(m.task, "C:\\SUMMARY.TXT").error(), DosError::file_not_found);
    // With no host spelling left to reuse, the layer makes the file under its own upper-case name.
    m.put("C:\\SUMMARY.TXT", "layer made");
    EXPECT_TRUE(std::filesystem::exists(m.host("c/SUMMARY.TXT")));

    // The layer's own name goes, a host spelling of it comes.
    ASSERT_TRUE(m.dos.remove_file(m.task, "C:\\SUMMARY.TXT").ok());
    write_host_file(m.host("c/summary.txt"), "host again");
    EXPECT_EQ(read_host_file(*m.dos.resolve_host_path("C:\\SUMMARY.TXT", m.task)), "host again");

    // A replace swaps names on the host: the host spelling of the target stays.
    m.put("C:\\NEW.TXT", "new");
    ASSERT_TRUE(m.dos.replace_existing_file(m.task, "C:\\NEW.TXT", "C:\\SUMMARY.TXT").ok());
    EXPECT_EQ(read_host_file(*m.dos.resolve_host_path("C:\\SUMMARY.TXT", m.task)), "new");
    // Exactly one entry: neither NEW.TXT nor a second spelling of the target is left behind.
    EXPECT_EQ(listing(m, "C:\\*.*"), (std::vector<std::string>{"SUMMARY.TXT"}));
}

TEST(DosNames, DirectoriesRemadeOrRenamedOnTheHostShowTheirOwnEntries) {
    DosMachine m;
    std::filesystem::create_directories(m.host("c/ONE"));
    std::filesystem::create_directories(m.host("c/GONE"));
    // Both directories are looked into while empty, so that each could be remembered as such.
    ASSERT_EQ(m.dos.get_attributes(m.task, "C:\\ONE\\LATE.TXT").error(), DosError::file_not_found);
    ASSERT_EQ(m.dos.get_attributes(m.task, "C:\\GONE\\X.TXT").error(), DosError::file_not_found);

    // The directory is the same one under a new path, and gains a file the earlier lookup did not
    // see.
    std::filesystem::rename(m.host("c/ONE"), m.host("c/TWO"));
    write_host_file(m.host("c/TWO/late.txt"), "late");
    EXPECT_TRUE(m.dos.get_attributes(m.task, "C:\\TWO\\LATE.TXT").ok());

    // Here the path stays the same but the directory behind it is a new one, so what was learned
    // about the old one must not be used.
    std::filesystem::remove_all(m.host("c/GONE"));
    std::filesystem::create_directories(m.host("c/GONE"));
    write_host_file(m.host("c/GONE/x.txt"), "again");
    EXPECT_EQ(read_host_file(*m.dos.resolve_host_path("C:\\GONE\\X.TXT", m.task)), "again");
}

// A forked child (a crash test's, say) looks names up on its own: what it
// does must not hide the parent's view of the directory from the parent.
TEST(DosNames, AForkedChildLeavesTheParentsViewWhole) {
    DosMachine m;
    // The parent looks first, so the child starts with a copy of whatever the layer remembered
    // about this directory.
    ASSERT_EQ(m.dos.get_attributes(m.task, "C:\\CHILD.TXT").error(), DosError::file_not_found);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child passes its result back through the exit status, since test failures recorded in
    // its own memory would not reach the parent. Leaving by _exit also keeps it from running
    // destructors on its copy of the machine.
    if (child == 0) {
        write_host_file(m.host("c/child.txt"), "from the child");
        bool found = m.dos.get_attributes(m.task, "C:\\CHILD.TXT").ok();
        bool other = m.dos.get_attributes(m.task, "C:\\OTHER.TXT").ok();
        ::_exit(found && !other ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent last saw this name as absent and must now find it, although the child has already
    // looked at the change on its own.
    EXPECT_TRUE(m.dos.get_attributes(m.task, "C:\\CHILD.TXT").ok());
}

} // namespace
} // namespace ordano::testing
