// ORDOS2's file functions (ordinals 19-22) as the filing library calls them
// in OS/2 mode: each result a message id of the filing library, bad input
// refused with nothing changed, and no partial target after a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/outside/ordos2/ordos2_fixture.h"
#include "tests/support/scratch_dir.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::testing {
namespace {

using namespace ordano::platform;
using O = PlatformOrdinal;
namespace crt = winsys::crt;

class Ordos2Files : public ::testing::Test {
  protected:
    void put(const std::string& dos_path, const std::string& text) {
        for (std::size_t slash = dos_path.find('\\', 3); slash != std::string::npos;
             slash = dos_path.find('\\', slash + 1))
            crt::mkdir(dos_path.substr(0, slash).c_str());
        write_host_file(machine.host(dos_path), text);
    }
    std::string read(const std::string& dos_path) {
        std::ifstream in(machine.host(dos_path), std::ios::binary);
        if (!in) return "(missing)";
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool exists(const std::string& dos_path) {
        unsigned attributes = 0;
        return crt::_dos_getfileattr(dos_path.c_str(), &attributes) == 0;
    }
    // Nothing made under a temporary name is left in the directory.
    bool no_leftovers(const std::string& directory) {
        crt::find_t found{};
        return crt::_dos_findfirst((directory + "\\~OS2*.*").c_str(), crt::a_hidden | crt::a_subdir, &found) != 0;
    }
    WORD copy(const char* from, const char* to, WORD kind) { return os2.at<Os2Copy>(O::copy)(from, to, kind); }
    WORD rename(const char* from, const char* to) { return os2.at<Os2Rename>(O::rename)(from, to); }
    WORD remove(const char* path) { return os2.at<Os2Delete>(O::delete_file)(path); }
    WORD remove_tree(const char* path) { return os2.at<Os2RmDir>(O::remove_directory)(path); }

    ScratchDir drive_d;
    SystemMachine machine{os2_machine_ini(drive_d.path().string())};
    Ordos2Library os2;
};

TEST_F(Ordos2Files, CopyingAFileByEachKind) {
    struct Case {
        WORD kind;
        bool target_there;
        WORD result;
        const char* target_after;
    };
    const Case cases[] = {
        {0, false, 0, "source"}, {0, true, 302, "old"},   {1, false, 0, "source"},
        {1, true, 0, "source"},  {2, true, 0, "old"},     {2, false, 0, "source"},
    };
    put("C:\\SRC.TXT", "source");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.target_there ? " over a file" : " to a new name"));
        std::filesystem::remove(machine.host("C:\\DST.TXT"));
        if (c.target_there) put("C:\\DST.TXT", "old");
        EXPECT_EQ(copy("C:\\SRC.TXT", "c:\\dst.txt", c.kind), c.result);
        EXPECT_EQ(read("C:\\DST.TXT"), c.target_after);
        EXPECT_EQ(read("C:\\SRC.TXT"), "source");
        EXPECT_TRUE(no_leftovers("C:"));
    }
}

TEST_F(Ordos2Files, ACopyTakesTheSourcesAttributesButReadOnly) {
    put("C:\\SRC.TXT", "source");
    ASSERT_EQ(crt::_dos_setfileattr("C:\\SRC.TXT", crt::a_rdonly | crt::a_hidden), 0u);
    ASSERT_EQ(copy("C:\\SRC.TXT", "C:\\DST.TXT", 0), 0);
    unsigned attributes = 0;
    ASSERT_EQ(crt::_dos_getfileattr("C:\\DST.TXT", &attributes), 0u);
    EXPECT_EQ(attributes & (crt::a_rdonly | crt::a_hidden), crt::a_hidden);
}

TEST_F(Ordos2Files, CopyingATreeByEachKind) {
    put("C:\\SRC\\A.TXT", "a");
    put("C:\\SRC\\SUB\\B.TXT", "b");
    put("C:\\SRC\\SYS.BIN", "system");
    ASSERT_EQ(crt::_dos_setfileattr("C:\\SRC\\SYS.BIN", crt::a_system), 0u);

    EXPECT_EQ(copy("C:\\SRC", "C:\\NEW", 0), 0);
    EXPECT_EQ(read("C:\\NEW\\A.TXT"), "a");
    EXPECT_EQ(read("C:\\NEW\\SUB\\B.TXT"), "b");
    EXPECT_FALSE(exists("C:\\NEW\\SYS.BIN")) << "system files stay behind";

    put("C:\\OLD\\A.TXT", "old a");
    put("C:\\OLD\\EXTRA.TXT", "extra");
    EXPECT_EQ(copy("C:\\SRC", "C:\\OLD", 0), 302);
    EXPECT_EQ(read("C:\\OLD\\A.TXT"), "old a");
    EXPECT_EQ(copy("C:\\SRC", "C:\\OLD", 2), 0) << "merged: what is there stays, what is missing comes";
    EXPECT_EQ(read("C:\\OLD\\A.TXT"), "old a");
    EXPECT_EQ(read("C:\\OLD\\SUB\\B.TXT"), "b");
    EXPECT_EQ(read("C:\\OLD\\EXTRA.TXT"), "extra");
    EXPECT_EQ(copy("C:\\SRC", "C:\\OLD", 1), 0) << "replaced whole";
    EXPECT_EQ(read("C:\\OLD\\A.TXT"), "a");
    EXPECT_FALSE(exists("C:\\OLD\\EXTRA.TXT"));
    EXPECT_TRUE(no_leftovers("C:"));
}

TEST_F(Ordos2Files, BadInputIsRefusedAndChangesNothing) {
    put("C:\\SRC\\A.TXT", "a");
    put("C:\\F.TXT", "f");
    const std::string long_name = "C:\\" + std::string(8, 'D') + "\\" + std::string(8, 'E') + "\\" +
                                  std::string(8, 'F') + "\\" + std::string(8, 'G') + "\\" + std::string(8, 'H') +
                                  "\\" + std::string(8, 'I') + "\\" + std::string(8, 'J') + "\\X.TXT";
    struct Case {
        const char* what;
        WORD result;
        WORD got;
    };
    const Case cases[] = {
        {"a kind past 2", 324, copy("C:\\F.TXT", "C:\\G.TXT", 3)},
        {"no source", 326, copy("C:\\NOSUCH.TXT", "C:\\G.TXT", 0)},
        {"a null source", 326, copy(nullptr, "C:\\G.TXT", 0)},
        {"a tree into itself", 324, copy("C:\\SRC", "C:\\SRC\\INNER", 0)},
        {"a file onto itself", 302, copy("C:\\F.TXT", "C:\\F.TXT", 1)},
        {"a target path over 66", 325, copy("C:\\F.TXT", long_name.c_str(), 0)},
        {"a tree onto a file", 302, copy("C:\\SRC", "C:\\F.TXT", 2)},
        {"delete what is not there", 326, remove("C:\\NOSUCH.TXT")},
        {"delete a directory", 320, remove("C:\\SRC")},
        {"remove a tree that is a file", 320, remove_tree("C:\\F.TXT")},
        {"remove a tree that is not there", 326, remove_tree("C:\\NOSUCH")},
        {"rename onto a file", 302, rename("C:\\SRC", "C:\\F.TXT")},
        {"rename what is not there", 326, rename("C:\\NOSUCH", "C:\\OTHER")},
        {"rename a root", 326, rename("C:\\", "D:\\X")},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.result) << c.what;
    EXPECT_EQ(read("C:\\F.TXT"), "f");
    EXPECT_EQ(read("C:\\SRC\\A.TXT"), "a");
    EXPECT_FALSE(exists("C:\\G.TXT"));
    EXPECT_FALSE(exists("C:\\SRC\\INNER"));
    EXPECT_TRUE(no_leftovers("C:"));
}

TEST_F(Ordos2Files, AFailedCopyLeavesNoPartialTarget) {
    put("C:\\SRC\\A.TXT", "a");
    put("C:\\SRC\\B.TXT", "b");
    put("C:\\SRC\\C.TXT", "c");
    put("C:\\OLD.TXT", "old");
    put("C:\\NEW.TXT", "new");
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        WORD kind;
        int nth_write;
    };
    const Case cases[] = {
        {"a new tree", "C:\\SRC", "C:\\TREE", 0, 2},
        {"a tree over a tree", "C:\\SRC", "C:\\SRC2", 1, 3},
        {"a file over a file", "C:\\NEW.TXT", "C:\\OLD.TXT", 1, 1},
    };
    put("C:\\SRC2\\KEEP.TXT", "keep");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine.machine().faults().arm({.ops = winsys::mask_of(winsys::FaultOp::write), .nth = c.nth_write,
                                        .error = 5});
        EXPECT_NE(copy(c.from, c.to, c.kind), 0);
        EXPECT_TRUE(machine.machine().faults().hit());
        machine.machine().faults().disarm();
        EXPECT_TRUE(no_leftovers("C:"));
    }
    EXPECT_FALSE(exists("C:\\TREE"));
    EXPECT_EQ(read("C:\\SRC2\\KEEP.TXT"), "keep");
    EXPECT_FALSE(exists("C:\\SRC2\\A.TXT"));
    EXPECT_EQ(read("C:\\OLD.TXT"), "old");
}

TEST_F(Ordos2Files, RenamingOnOneDriveAndMovingToAnother) {
    put("C:\\A.TXT", "a");
    put("C:\\DIR\\IN.TXT", "in");
    EXPECT_EQ(rename("C:\\A.TXT", "C:\\B.TXT"), 0);
    EXPECT_EQ(read("C:\\B.TXT"), "a");
    EXPECT_EQ(rename("C:\\DIR", "C:\\MOVED"), 0);
    EXPECT_EQ(read("C:\\MOVED\\IN.TXT"), "in");

    EXPECT_EQ(rename("C:\\B.TXT", "D:\\B.TXT"), 0);
    EXPECT_EQ(read("D:\\B.TXT"), "a");
    EXPECT_FALSE(exists("C:\\B.TXT"));
    ASSERT_EQ(crt::chdir("C:\\MOVED"), 0);
    EXPECT_EQ(rename("C:\\MOVED", "D:\\TREE"), 0) << "the current directory does not hold the tree back";
    EXPECT_EQ(read("D:\\TREE\\IN.TXT"), "in");
    EXPECT_FALSE(exists("C:\\MOVED"));

    put("C:\\RO.TXT", "read only");
    ASSERT_EQ(crt::_dos_setfileattr("C:\\RO.TXT", crt::a_rdonly), 0u);
    EXPECT_EQ(rename("C:\\RO.TXT", "C:\\RW.TXT"), 320);
    EXPECT_EQ(read("C:\\RO.TXT"), "read only");
}

TEST_F(Ordos2Files, AMoveToAnotherDriveThatFailsLeavesTheSource) {
    put("C:\\TREE\\A.TXT", "a");
    put("C:\\TREE\\B.TXT", "b");
    machine.machine().faults().arm({.ops = winsys::mask_of(winsys::FaultOp::write), .nth = 2, .error = 5});
    EXPECT_NE(rename("C:\\TREE", "D:\\TREE"), 0);
    machine.machine().faults().disarm();
    EXPECT_FALSE(exists("D:\\TREE"));
    EXPECT_TRUE(no_leftovers("D:"));
    EXPECT_EQ(read("C:\\TREE\\A.TXT"), "a");
    EXPECT_EQ(read("C:\\TREE\\B.TXT"), "b");
}

TEST_F(Ordos2Files, DeletingFilesAndTrees) {
    put("C:\\F.TXT", "f");
    EXPECT_EQ(remove("C:\\F.TXT"), 0);
    EXPECT_FALSE(exists("C:\\F.TXT"));
    put("C:\\RO.TXT", "r");
    ASSERT_EQ(crt::_dos_setfileattr("C:\\RO.TXT", crt::a_rdonly), 0u);
    EXPECT_EQ(remove("C:\\RO.TXT"), 320);
    EXPECT_TRUE(exists("C:\\RO.TXT"));

    put("C:\\T\\A.TXT", "a");
    put("C:\\T\\SUB\\B.TXT", "b");
    ASSERT_EQ(crt::chdir("C:\\T\\SUB"), 0);
    EXPECT_EQ(remove_tree("C:\\T"), 0);
    EXPECT_FALSE(exists("C:\\T"));
    std::array<char, 80> cwd{};
    ASSERT_NE(crt::getcwd(cwd.data(), static_cast<int>(cwd.size())), nullptr);
    EXPECT_STREQ(cwd.data(), "C:\\");

    put("C:\\S\\SYS.BIN", "system");
    put("C:\\S\\A.TXT", "a");
    ASSERT_EQ(crt::_dos_setfileattr("C:\\S\\SYS.BIN", crt::a_system), 0u);
    EXPECT_EQ(remove_tree("C:\\S"), 320) << "a system file stays, and so does its directory";
    EXPECT_TRUE(exists("C:\\S\\SYS.BIN"));
}

} // namespace
} // namespace ordano::testing
