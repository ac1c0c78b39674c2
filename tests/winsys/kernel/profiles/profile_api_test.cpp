/*
 * Checks the profile calls from both sides: INI files written on the host are read through the
 * calls, and what the calls write is compared with the host file. ProfileApiTest maps C: and A: to
 * folders of a scratch directory and installs a task context, from which the calls take the
 * drives, the store, the faults and the Windows directory. Comparing whole files byte for byte
 * shows that a change leaves comments, order and blank lines alone, and that a refused one leaves
 * no trace.
 */
#include "winsys/kernel/profiles/profile_api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "winsys/dos/dos_file_system.h"
#include "winsys/dos/task_dos_state.h"
#include "winsys/base/clock/machine_clock.h"
#include "winsys/base/context/task_context.h"
#include "winsys/base/faults/fault_injector.h"
#include "winsys/kernel/profiles/profile_store.h"

namespace {

using ordano::testing::read_host_file;
using ordano::testing::ScratchDir;
using ordano::testing::write_host_file;
namespace fs = std::filesystem;
namespace dos = winsys::dos;

// A machine with C: (fixed, holding C:\WINDOWS) and A: (removable), one
// profile store, and a task whose context is installed for the test.
class ProfileApiTest : public ::testing::Test {
  protected:
    // Members are built in the order of their declarations, which this list depends on: drives()
    // needs scratch_, dos_ needs the clock and the faults, and make_context stores the addresses
    // of members that come before context_.
    ProfileApiTest()
        : clock_(winsys::LocalTime{2003, 4, 17, 9, 30, 10}),
          dos_(drives(), clock_, scratch_ / "machine", &faults_),
          task_(dos_, 1),
          context_(make_context(task_)),
          installed_(context_) {}

    // Makes the host folders before the file system that maps them is built. It runs while dos_
    // does not exist yet, so it may use nothing but scratch_.
    std::vector<dos::DriveConfig> drives() {
        for (const char* folder : {"c/WINDOWS", "c/USERS/BOB", "a", "machine"})
            fs::create_directories(scratch_ / folder);
        return {dos::DriveConfig{'C', scratch_ / "c"},
                dos::DriveConfig{'A', scratch_ / "a", dos::DriveType::removable}};
    }

    // The context gets plain pointers, so the task passed in and the fixture's members must
    // outlive it. The second task of a test is made here too and shares the drives and the store
    // until the test changes that.
    winsys::kernel::TaskContext make_context(dos::TaskDosState& task) {
        winsys::kernel::TaskContext context;
        context.dos = &dos_;
        context.dos_state = &task;
        context.profiles = &store_;
        context.faults = &faults_;
        context.windows_directory = "C:\\WINDOWS";
        context.task = task.owner;
        return context;
    }

    fs::path win_ini() const { return scratch_ / "c" / "WINDOWS" / "WIN.INI"; }
    fs::path host(const std::string& relative) const { return scratch_ / relative; }

    std::string get(const char* section, const char* key, const char* fallback = "",
                    int size = 67) {
        // One byte longer than the size passed on, and filled with a visible character, so the
        // check below finds a NUL that the call itself wrote and not one left from the start.
        std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '#');
        int copied = GetProfileString(section, key, fallback, buffer.data(), size);
        EXPECT_EQ(buffer[static_cast<std::size_t>(copied)], '\0');
        return std::string(buffer.data(), static_cast<std::size_t>(copied));
    }

    std::string get_private(const char* section, const char* key, const char* file) {
        char buffer[67];
        // The default is a text that no file here contains, so a key that is missing can be told
        // from one that is empty.
        int copied = GetPrivateProfileString(section, key, "<none>", buffer, sizeof buffer, file);
        return std::string(buffer, static_cast<std::size_t>(copied));
    }

    // Destruction runs in reverse: the context is taken down first, then the DOS side, and the
    // scratch directory last, when nothing uses its files any more.
    ScratchDir scratch_;
    winsys::MachineClock clock_;
    winsys::FaultInjector faults_;
    winsys::profiles::ProfileStore store_;
    dos::DosFileSystem dos_;
    dos::TaskDosState task_;
    winsys::kernel::TaskContext context_;
    winsys::kernel::ScopedTaskContext installed_;
};

// Several lines carry a special case: bob occurs twice in different case, ann is empty, OrdanoUser
// is quoted, Broken holds no number and Negative holds one below zero.
const std::string kWinIni = "; machine\r\n"
                            "[ORDANO]\r\n"
                            "Directory=c:\\ordano\r\n"
                            "bob=c:\\users\\bob\r\n"
                            "ann=\r\n"
                            "OrdanoUser=\"bob\"\r\n"
                            "BOB=c:\\stale\r\n"
                            "\r\n"
                            "[Desktop]\r\n"
                            "IconSpacing=90\r\n"
                            "Broken=wide\r\n"
                            "Negative=-5\r\n";

TEST_F(ProfileApiTest, ReadsWinIniWithThePlatformRules) {
    write_host_file(win_ini(), kWinIni);
    // Keys match in any case and the first of two equal keys wins, so c:\stale further down is not
    // returned.
    EXPECT_EQ(get("ORDANO", "BOB", "NO_DIR"), "c:\\users\\bob");
    EXPECT_EQ(get("ordano", "ann", "NO_DIR"), "") << "present but empty is not the default";
    EXPECT_EQ(get("ORDANO", "carl", "NO_DIR"), "NO_DIR");
    // A null default counts as an empty text.
    EXPECT_EQ(get("ORDANO", "carl", nullptr), "");
    EXPECT_EQ(get("NOSECTION", "bob", "NO_DIR"), "NO_DIR");
    // The quotes in the file are not part of the value that is read.
    EXPECT_EQ(get("ORDANO", "OrdanoUser"), "bob");
    // A size of 5 leaves four characters and the NUL, so the directory is cut to c:\o.
    EXPECT_EQ(get("ORDANO", "Directory", "", 5), "c:\\o");
    EXPECT_EQ(get(nullptr, "bob", "NO_DIR"), "NO_DIR");

    EXPECT_EQ(GetProfileInt("Desktop", "IconSpacing", 75), 90);
    EXPECT_EQ(GetProfileInt("Desktop", "Missing", 75), 75);
    // A text that is no number gives the caller's default, 75, and not 0.
    EXPECT_EQ(GetProfileInt("Desktop", "Broken", 75), 75);
    // The call returns an unsigned number; the cast brings the negative value back.
    EXPECT_EQ(static_cast<INT>(GetProfileInt("Desktop", "Negative", 75)), -5);
    EXPECT_EQ(GetProfileInt("NoSection", "IconSpacing", 75), 75);
}

TEST_F(ProfileApiTest, EnumeratesKeysIntoADoubleNulList) {
    write_host_file(win_ini(), kWinIni);
    char buffer[64];
    int copied = GetProfileString("ORDANO", nullptr, "", buffer, sizeof buffer);
    // The names take 10, 4, 4 and 11 bytes with their NULs, 29 in all, and one more NUL ends the
    // list. The second BOB is not listed again. The length is passed because the text would
    // otherwise end at its first NUL.
    const std::string all("Directory\0bob\0ann\0OrdanoUser\0\0", 30);
    ASSERT_EQ(copied, 29);
    EXPECT_EQ(std::string(buffer, 30), all);

    copied = GetProfileString("ORDANO", nullptr, "", buffer, 16);
    // In 16 bytes Directory and bob take 14 with their NULs. The next name does not fit whole, so
    // it is left out, and the remaining two bytes are NULs.
    EXPECT_EQ(copied, 14);
    EXPECT_EQ(std::string(buffer, 16), std::string("Directory\0bob\0\0\0", 16));

    copied = GetProfileString("Kestrand", nullptr, "", buffer, sizeof buffer);
    EXPECT_EQ(copied, 0);
    // Even an empty list is closed by two NULs, so a caller walking it stops at once.
    EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));
}

TEST_F(ProfileApiTest, AMissingWinIniReadsAsEmptyAndAWriteCreatesIt) {
    EXPECT_EQ(get("ORDANO", "Directory", "NOT_INSTALLED"), "NOT_INSTALLED");
    EXPECT_TRUE(WriteProfileString("ORDANO", "bob", nullptr)) << "nothing to delete";
    EXPECT_FALSE(fs::exists(win_ini()));

    // The installer's test that WIN.INI can be written.
    EXPECT_TRUE(WriteProfileString("ORDANO", "Directory", ""));
    // An empty value is not a null one: it writes the key with nothing after the equals sign, and
    // from then on the key counts as present.
    EXPECT_EQ(read_host_file(win_ini()), "[ORDANO]\r\nDirectory=\r\n");
    EXPECT_EQ(get("ORDANO", "Directory", "NOT_INSTALLED"), "");
    auto attributes = dos_.get_attributes(task_, "C:\\WINDOWS\\WIN.INI");
    ASSERT_TRUE(attributes.ok());
    EXPECT_EQ(*attributes, dos::attribute::archive) << "made as DOS makes files";
}

TEST_F(ProfileApiTest, WritesAreSeenAtOnceByAnotherTask) {
    write_host_file(win_ini(), kWinIni);
    dos::TaskDosState other_dos(dos_, 2);
    winsys::profiles::ProfileStore other_store; // as another host process would have
    winsys::kernel::TaskContext other = make_context(other_dos);
    // With a store of its own the second task cannot learn of a change from the first one's
    // memory; the two share nothing but the file.
    other.profiles = &other_store;

    ASSERT_TRUE(WriteProfileString("ORDANO", "carl", "c:\\users\\carl"));
    {
        winsys::kernel::ScopedTaskContext as_other(other);
        EXPECT_EQ(get("ORDANO", "CARL"), "c:\\users\\carl");
        ASSERT_TRUE(WriteProfileString("ORDANO", "bob", "d:\\bob"));
    }
    // The first store has used this file before, so it must notice that another store has changed
    // it since.
    EXPECT_EQ(get("ORDANO", "bob"), "d:\\bob");
    // The new value replaces the first bob and leaves the later BOB alone. The new key carl goes
    // to the end of its section, ahead of the blank line.
    EXPECT_EQ(read_host_file(win_ini()),
              "; machine\r\n[ORDANO]\r\nDirectory=c:\\ordano\r\nbob=d:\\bob\r\nann=\r\n"
              "OrdanoUser=\"bob\"\r\nBOB=c:\\stale\r\ncarl=c:\\users\\carl\r\n\r\n"
              "[Desktop]\r\nIconSpacing=90\r\nBroken=wide\r\nNegative=-5\r\n");
}

TEST_F(ProfileApiTest, DeletesKeysAndSections) {
    write_host_file(win_ini(), kWinIni);
    // Both bob and BOB must go; if the first alone were removed, the next read would return
    // c:\stale.
    ASSERT_TRUE(WriteProfileString("ORDANO", "Bob", nullptr));
    EXPECT_EQ(get("ORDANO", "bob", "NO_DIR"), "NO_DIR") << "the duplicate goes too";
    // A null key removes the whole section, its heading included.
    ASSERT_TRUE(WriteProfileString("desktop", nullptr, nullptr));
    EXPECT_EQ(GetProfileInt("Desktop", "IconSpacing", 75), 75);
    // The blank line stays because it stands before the [Desktop] heading and so belongs to the
    // section above.
    EXPECT_EQ(read_host_file(win_ini()),
              "; machine\r\n[ORDANO]\r\nDirectory=c:\\ordano\r\nann=\r\nOrdanoUser=\"bob\"\r\n\r\n");
}

TEST_F(ProfileApiTest, InOs2ModeANullValueLeavesTheKey) {
    write_host_file(win_ini(), kWinIni);
    // The fixture's context is already installed, so the mode holds from the next call on.
    context_.os2_mode = true;
    // The call reports success although it deletes nothing, unlike the same call in the normal
    // mode.
    EXPECT_TRUE(WriteProfileString("ORDANO", "bob", nullptr));
    EXPECT_EQ(get("ORDANO", "bob"), "c:\\users\\bob");
    // An empty value still replaces the old one in this mode; just the null value has lost its
    // meaning.
    EXPECT_TRUE(WriteProfileString("ORDANO", "bob", ""));
    EXPECT_EQ(get("ORDANO", "bob", "NO_DIR"), "");
}

TEST_F(ProfileApiTest, PrivateFilesByBareNameOrDosPath) {
    write_host_file(host("c/WINDOWS/SYSTEM.INI"), "[boot]\r\nshell=progman.exe\r\n");
    // A bare name is looked for in the Windows directory and not in the task's current one.
    EXPECT_EQ(get_private("boot", "shell", "system.ini"), "progman.exe");
    EXPECT_EQ(GetPrivateProfileInt("boot", "shell", 7, "SYSTEM.INI"), 7);

    ASSERT_TRUE(WritePrivateProfileString("GENERAL", "archive", "\"c:\\arch\"",
                                          "c:\\users\\bob\\ordano.ini"));
    // The quotes go into the file as they were passed; the read below is what drops them.
    EXPECT_EQ(read_host_file(host("c/USERS/BOB/ORDANO.INI")), "[GENERAL]\r\narchive=\"c:\\arch\"\r\n");
    EXPECT_EQ(get_private("general", "ARCHIVE", "C:\\USERS\\BOB\\ORDANO.INI"), "c:\\arch");

    // Relative to the task's current directory.
    ASSERT_TRUE(dos_.change_directory(task_, "C:\\USERS").ok());
    // The current directory is C:\USERS now, so a name with a directory part is resolved from
    // there, unlike a bare name.
    EXPECT_EQ(get_private("GENERAL", "archive", "bob\\ordano.ini"), "c:\\arch");
    EXPECT_EQ(GetPrivateProfileInt("GENERAL", "archive", 3, "BOB\\ORDANO.INI"), 3);

    // An ANSI name reaches its OEM, upper-case host name.
    fs::create_directories(host("c/USERS/JOS\xC3\x89"));
    // The byte E9 is a small e with acute accent in the ANSI code page, while C3 89 is the capital
    // in the host's UTF-8. The name is thus both converted and put in upper case.
    ASSERT_TRUE(WritePrivateProfileString("GENERAL", "k", "v", "c:\\users\\jos\xE9\\ordano.ini"));
    EXPECT_TRUE(fs::exists(host("c/USERS/JOS\xC3\x89/ORDANO.INI")));
}

TEST_F(ProfileApiTest, WritesFailWhenTheFileCannotBeChanged) {
    write_host_file(win_ini(), kWinIni);
    ASSERT_TRUE(dos_.set_attributes(task_, "C:\\WINDOWS\\WIN.INI", dos::attribute::read_only).ok());
    // The three calls set a key, delete a key and delete a section; a read-only file refuses them
    // all.
    EXPECT_FALSE(WriteProfileString("ORDANO", "Directory", ""));
    EXPECT_FALSE(WriteProfileString("ORDANO", "bob", nullptr));
    EXPECT_FALSE(WriteProfileString("ORDANO", nullptr, nullptr));
    EXPECT_EQ(read_host_file(win_ini()), kWinIni);
    EXPECT_EQ(get("ORDANO", "bob"), "c:\\users\\bob") << "reading a read-only file still works";

    write_host_file(host("a/SETUP.INI"), "[a]\r\nk=v\r\n");
    dos_.set_removable_state('A', /*write_protected=*/true, /*not_ready=*/false);
    // Write protection stops the change of an existing file and the making of a new one, while the
    // read below still succeeds.
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "w", "A:\\SETUP.INI"));
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "w", "A:\\NEW.INI"));
    EXPECT_EQ(get_private("a", "k", "A:\\SETUP.INI"), "v");
    EXPECT_EQ(read_host_file(host("a/SETUP.INI")), "[a]\r\nk=v\r\n");
    EXPECT_FALSE(fs::exists(host("a/NEW.INI")));

    // The last three failures have different causes: a directory that does not exist, no file name
    // at all and a drive the machine does not have.
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "v", "C:\\NO\\SUCH\\DIR.INI"));
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "v", nullptr));
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "v", "Z:\\X.INI"));
}

TEST_F(ProfileApiTest, ValuesThatWouldBreakTheFileAreRefused) {
    write_host_file(win_ini(), kWinIni);
    // Written as it stands, this value would end its line and add a section and a key of its own.
    EXPECT_FALSE(WriteProfileString("ORDANO", "bob", "x\r\n[windows]\r\nload=evil.exe"));
    // The line would become a=b=x, which reads back as key a with the value b=x.
    EXPECT_FALSE(WriteProfileString("ORDANO", "a=b", "x"));
    EXPECT_EQ(read_host_file(win_ini()), kWinIni);
}

TEST_F(ProfileApiTest, AFaultFailsTheWriteAndChangesNothing) {
    write_host_file(win_ini(), kWinIni);
    // Makes a rename fail during the write. The check of hit() below shows that the write got as
    // far as renaming, so its failure came from the fault and from nothing earlier.
    faults_.arm(winsys::FaultPlan{winsys::mask_of(winsys::FaultOp::rename), 1});
    EXPECT_FALSE(WriteProfileString("ORDANO", "Directory", ""));
    EXPECT_TRUE(faults_.hit());
    EXPECT_EQ(read_host_file(win_ini()), kWinIni);

    // Armed again for a file that does not exist yet, where a failed write must not leave even an
    // empty one.
    faults_.arm(winsys::FaultPlan{winsys::mask_of(winsys::FaultOp::rename), 1});
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "v", "NEW.INI"));
    EXPECT_FALSE(fs::exists(host("c/WINDOWS/NEW.INI"))) << "no file where there was none";
    faults_.disarm();
    // The same call succeeds once the fault is gone, so the failed attempt left nothing behind
    // that blocks a second try.
    EXPECT_TRUE(WritePrivateProfileString("a", "k", "v", "NEW.INI"));
    EXPECT_EQ(read_host_file(host("c/WINDOWS/NEW.INI")), "[a]\r\nk=v\r\n");
}

} // namespace
