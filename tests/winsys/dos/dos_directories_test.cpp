// Current drives and directories, mkdir, rmdir, rename.
#include <gtest/gtest.h>

#include "tests/winsys/dos/dos_machine.h"

namespace ordano::testing {
namespace {

using winsys::dos::DosError;

// Runs directory calls against a scratch machine and compares each outcome with a DOS error or
// with the host folder behind the drive. A test starts from a new DosMachine, and its steps build
// on one another, so their order matters. Current drive and directories belong to a task, while
// removal and renaming also look at where other tasks stand. The last two tests cover replacing a
// file and the attributes of directories and roots.
TEST(DosDirectories, EachDriveHasItsOwnCurrentDirectory) {
    DosMachine m;
    ASSERT_TRUE(m.dos.make_directory(m.task, "C:\\WORK").ok());
    ASSERT_TRUE(m.dos.make_directory(m.task, "D:\\DATA").ok());
    ASSERT_TRUE(m.dos.change_directory(m.task, "C:\\WORK").ok());
    ASSERT_TRUE(m.dos.change_directory(m.task, "d:data").ok());
    // Two numberings meet here: current_disk counts A: as 0, so 2 is C:, while current_directory
    // takes 1 for A:, 4 for D: and 0 for whichever drive is current.
    EXPECT_EQ(m.dos.current_disk(m.task), 2); // chdir on D: leaves C: current
    EXPECT_EQ(*m.dos.current_directory(m.task, 0), "WORK");
    EXPECT_EQ(*m.dos.current_directory(m.task, 4), "DATA");
    EXPECT_EQ(*m.dos.current_directory(m.task, 1), "");
    // The name has neither drive nor directory, so it lands in C:'s current directory;
    // "D:LIST.TXT" below lands in DATA although C: is still current.
    m.put("NOTE.TXT", "n");
    EXPECT_TRUE(std::filesystem::exists(m.host("c/WORK/NOTE.TXT")));
    m.put("D:LIST.TXT", "l");
    EXPECT_TRUE(std::filesystem::exists(m.host("d/DATA/LIST.TXT")));

    EXPECT_EQ(m.dos.change_directory(m.task, "C:\\NOWHERE").error(), DosError::path_not_found);
    // A file standing where a directory is wanted gives the same error as a missing directory.
    EXPECT_EQ(m.dos.change_directory(m.task, "C:\\WORK\\NOTE.TXT").error(), DosError::path_not_found);
    EXPECT_EQ(m.dos.select_disk(m.task, 7).error(), DosError::invalid_drive);
    EXPECT_EQ(m.dos.current_directory(m.task, 8).error(), DosError::invalid_drive);
    // Index 3 selects D:, so drive 0 in the next call now means D: and yields DATA instead of
    // WORK.
    ASSERT_TRUE(m.dos.select_disk(m.task, 3).ok());
    EXPECT_EQ(*m.dos.current_directory(m.task, 0), "DATA");

    // A started program inherits drive and directories, and changes its own only.
    winsys::dos::TaskDosState child(m.dos, 7);
    child.inherit_directories_from(m.task);
    EXPECT_EQ(*m.dos.current_directory(child, 0), "DATA");
    // The lone backslash is the root of the child's current drive, D:. The parent must still be in
    // DATA, which shows that the child got its own copy of the directories.
    ASSERT_TRUE(m.dos.change_directory(child, "\\").ok());
    EXPECT_EQ(*m.dos.current_directory(m.task, 0), "DATA");
}

TEST(DosDirectories, MakeDirectoryOneLevelAtATime) {
    DosMachine m;
    // A does not exist yet, so B has no parent to go into. The same path succeeds at the end of
    // the test, once A is there.
    EXPECT_EQ(m.dos.make_directory(m.task, "C:\\A\\B").error(), DosError::path_not_found);
    ASSERT_TRUE(m.dos.make_directory(m.task, "c:\\a").ok());
    EXPECT_TRUE(std::filesystem::is_directory(m.host("c/A")));
    // "c:\a" was stored as A, so this names the same directory. An existing directory and a root
    // both count as access denied.
    EXPECT_EQ(m.dos.make_directory(m.task, "C:\\A").error(), DosError::access_denied);
    EXPECT_EQ(m.dos.make_directory(m.task, "C:\\").error(), DosError::access_denied);
    EXPECT_TRUE(m.dos.make_directory(m.task, "C:\\A\\B").ok());
}

// Removal is refused while any of the two tasks stands in the directory or below it, whichever
// task asks, so both have to move out before the tree can go.
TEST(DosDirectories, RemovingSomeTasksCurrentDirectoryFailsWithSixteen) {
    DosMachine m;
    ASSERT_TRUE(m.dos.make_directory(m.task, "C:\\TREE").ok());
    ASSERT_TRUE(m.dos.make_directory(m.task, "C:\\TREE\\LEAF").ok());
    ASSERT_TRUE(m.dos.change_directory(m.other, "C:\\TREE\\LEAF").ok());
    ASSERT_TRUE(m.dos.change_directory(m.task, "C:\\TREE\\LEAF").ok());
    EXPECT_EQ(m.dos.remove_directory(m.task, "C:\\TREE\\LEAF").error(), DosError::current_directory);
    ASSERT_TRUE(m.dos.change_directory(m.task, "C:\\TREE").ok());
    // It is still the other task's current directory, and TREE contains it.
    EXPECT_EQ(m.dos.remove_directory(m.task, "C:\\TREE\\LEAF").error(), DosError::current_directory);
    EXPECT_EQ(m.dos.remove_directory(m.other, "C:\\TREE").error(), DosError::current_directory);
    ASSERT_TRUE(m.dos.change_directory(m.other, "C:\\"). ok());
    // Both tasks have left LEAF by now. The bare name is looked up in m.task's current directory,
    // C:\TREE.
    EXPECT_TRUE(m.dos.remove_directory(m.task, "LEAF").ok());
    // TREE is empty at this point; what still holds it is m.task's own position, which the ".."
    // below gives up.
    EXPECT_EQ(m.dos.remove_directory(m.task, "C:\\TREE").error(), DosError::current_directory);
    ASSERT_TRUE(m.dos.change_directory(m.task, "..").ok());
    EXPECT_TRUE(m.dos.remove_directory(m.task, "C:\\TREE").ok());
    EXPECT_FALSE(std::filesystem::exists(m.host("c/TREE")));
}

TEST(DosDirectories, RemoveDirectoryRefusesFullOnesAndRoots) {
    DosMachine m;
    ASSERT_TRUE(m.dos.make_directory(m.task, "C:\\FULL").ok());
    m.put("C:\\FULL\\F.TXT", "f");
    EXPECT_EQ(m.dos.remove_directory(m.task, "C:\\FULL").error(), DosError::access_denied);
    // A root is refused with current_directory, unlike the full directory above, which gives
    // access_denied.
    EXPECT_EQ(m.dos.remove_directory(m.task, "C:\\").error(), DosError::current_directory);
    EXPECT_EQ(m.dos.remove_directory(m.task, "C:\\FULL\\F.TXT").error(), DosError::path_not_found);
    EXPECT_TRUE(std::filesystem::exists(m.host("c/FULL/F.TXT")));
}

TEST(DosDirectories, RenameStaysOnOneDriveAndMovesTrees) {
    DosMachine m;
    m.put("C:\\FILE.TXT", "payload");
    EXPECT_EQ(m.dos.rename(m.task, "C:\\FILE.TXT", "D:\\FILE.TXT").error(), DosError::not_same_device);
    EXPECT_EQ(m.dos.replace_file(m.task, "C:\\FILE.TXT", "D:\\FILE.TXT").error(), DosError::not_same_device);
    // The failure also stays readable as the task's extended error, and the source must have kept
    // its content through both refusals.
    EXPECT_EQ(m.dos.extended_error(m.task), DosError::not_same_device);
    EXPECT_EQ(read_host_file(m.host("c/FILE.TXT")), "payload");

    m.put("C:\\TAKEN.TXT", "taken");
    // rename does not overwrite: an existing target is an error here, while replace_file accepts
    // one.
    EXPECT_EQ(m.dos.rename(m.task, "C:\\FILE.TXT", "C:\\TAKEN.TXT").error(), DosError::access_denied);
    EXPECT_EQ(m.dos.rename(m.task, "C:\\MISSING.TXT", "C:\\X.TXT").error(), DosError::file_not_found);
    // A missing source is file_not_found, but a missing directory on the target side is
    // path_not_found.
    EXPECT_EQ(m.dos.rename(m.task, "C:\\FILE.TXT", "C:\\NODIR\\X.TXT").error(), DosError::path_not_found);

    ASSERT_TRUE(m.dos.make_directory(m.task, "C:\\SRC").ok());
    ASSERT_TRUE(m.dos.make_directory(m.task, "C:\\DST").ok());
    m.put("C:\\SRC\\IN.TXT", "inside");
    // The attribute is set before the move so that the check below can tell whether it travelled
    // with the tree.
    ASSERT_TRUE(m.dos.set_attributes(m.task, "C:\\SRC\\IN.TXT", winsys::dos::attribute::hidden).ok());
    ASSERT_TRUE(m.dos.rename(m.task, "C:\\SRC", "C:\\DST\\MOVED").ok());
    EXPECT_EQ(read_host_file(m.host("c/DST/MOVED/IN.TXT")), "inside");
    EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\DST\\MOVED\\IN.TXT"), winsys::dos::attribute::hidden);
    // The target lies inside the source, so the move would hang DST below itself.
    EXPECT_EQ(m.dos.rename(m.task, "C:\\DST", "C:\\DST\\MOVED\\LOOP").error(), DosError::access_denied);
    // The other task stands in MOVED, not in DST, yet that is enough to block renaming DST. The
    // error is access_denied, where remove_directory would give current_directory.
    ASSERT_TRUE(m.dos.change_directory(m.other, "C:\\DST\\MOVED").ok());
    EXPECT_EQ(m.dos.rename(m.task, "C:\\DST", "C:\\ELSE").error(), DosError::access_denied);
}

TEST(DosDirectories, ReplaceFileSwapsInOneStepWithTheSourcesAttributes) {
    DosMachine m;
    m.put("C:\\CONFIG.INI", "old");
    m.put("C:\\CONFIG.NEW", "new");
    // Source and target get different attributes so that the final check shows whose survive:
    // hidden comes from CONFIG.NEW, and the old archive bit is gone.
    ASSERT_TRUE(m.dos.set_attributes(m.task, "C:\\CONFIG.INI", winsys::dos::attribute::archive).ok());
    ASSERT_TRUE(m.dos.set_attributes(m.task, "C:\\CONFIG.NEW", winsys::dos::attribute::hidden).ok());
    ASSERT_TRUE(m.dos.replace_file(m.task, "C:\\CONFIG.NEW", "C:\\CONFIG.INI").ok());
    EXPECT_EQ(read_host_file(m.host("c/CONFIG.INI")), "new");
    EXPECT_FALSE(std::filesystem::exists(m.host("c/CONFIG.NEW")));
    EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\CONFIG.INI"), winsys::dos::attribute::hidden);
    // The target need not exist.
    m.put("C:\\FIRST.TMP", "first");
    ASSERT_TRUE(m.dos.replace_file(m.task, "C:\\FIRST.TMP", "C:\\FIRST.INI").ok());
    EXPECT_EQ(read_host_file(m.host("c/FIRST.INI")), "first");
}

TEST(DosDirectories, AttributesOfRootsFailAndDirectoriesReportTheirBit) {
    DosMachine m;
    // Reading and setting attributes on a root both fail as if there were no such entry.
    EXPECT_EQ(m.dos.get_attributes(m.task, "C:\\").error(), DosError::file_not_found);
    EXPECT_EQ(m.dos.set_attributes(m.task, "C:\\", 0).error(), DosError::file_not_found);
    ASSERT_TRUE(m.dos.make_directory(m.task, "C:\\DIR").ok());
    EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\DIR"), winsys::dos::attribute::directory);
    // Made directly on the host, so no attributes were ever set for it through the layer; it must
    // report the directory bit all the same.
    std::filesystem::create_directory(m.host("c/HOSTDIR"));
    EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\HOSTDIR"), winsys::dos::attribute::directory);
    // Setting hidden alone does not clear the directory bit: the value read back holds both.
    ASSERT_TRUE(m.dos.set_attributes(m.task, "C:\\DIR", winsys::dos::attribute::hidden).ok());
    EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\DIR"),
              winsys::dos::attribute::hidden | winsys::dos::attribute::directory);
    m.put("C:\\F.TXT", "f");
    EXPECT_EQ(m.dos.set_attributes(m.task, "C:\\F.TXT", winsys::dos::attribute::volume).error(),
              DosError::access_denied);
}

} // namespace
} // namespace ordano::testing
