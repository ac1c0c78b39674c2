// The Win16 KERNEL file calls.
#include "winsys/dos/kernel_file_api.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/winsys/dos/crt_machine.h"

namespace ordano::testing {
namespace {

TEST(KernelFileApi, CreateWriteSeekReadClose) {
    CrtMachine m;
    HFILE file = _lcreat("C:\\K.DAT", 0);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_lwrite(file, "abcdef", 6), 6);
    EXPECT_EQ(_llseek(file, 2, FILE_BEGIN), 2);
    // 7 is not a valid seek origin, so the call has to fail.
    EXPECT_EQ(_llseek(file, 0, 7), -1);
    EXPECT_EQ(_lclose(file), 0);
    file = _lopen("C:\\K.DAT", OF_READ | OF_SHARE_DENY_WRITE);
    ASSERT_NE(file, HFILE_ERROR);
    // This open denies nothing itself, but its write access clashes with the deny write of the
    // handle above.
    EXPECT_EQ(_lopen("C:\\K.DAT", OF_READWRITE | OF_SHARE_DENY_NONE), HFILE_ERROR);
    char buffer[8] = {};
    EXPECT_EQ(_lread(file, buffer, sizeof buffer), 6);
    EXPECT_STREQ(buffer, "abcdef");
    // The handle is read-only. _lwrite returns an unsigned value, hence the cast of the error
    // constant.
    EXPECT_EQ(_lwrite(file, "x", 1), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(_lclose(file), HFILE_ERROR);
    EXPECT_EQ(_lopen("C:\\NONE.DAT", OF_READ), HFILE_ERROR);
}

TEST(KernelFileApi, TempFilesDrivesAndDirectories) {
    CrtMachine m;
    char name[144];
    UINT unique = GetTempFileName(TF_FORCEDRIVE | 'D', "ord", 0, name);
    ASSERT_NE(unique, 0);
    EXPECT_EQ(std::strncmp(name, "D:\\~ORD", 7), 0);
    EXPECT_TRUE(std::filesystem::exists(*m.dos.resolve_host_path(name, m.task)));
    // A nonzero number is returned as given and becomes the hex digits of the name. The zero used
    // above asks for a number to be chosen, and the file is created.
    EXPECT_EQ(GetTempFileName(0, "abc", 0xBEEF, name), 0xBEEF);
    EXPECT_STREQ(name, "C:\\~ABCBEEF.TMP");
    EXPECT_EQ(GetTempFileName('Q', "abc", 0, name), 0);
    EXPECT_EQ(GetTempDrive(0), 'C');

    // Drives are numbered from 0 for A, so 2 is C and 1 is B, which is absent here.
    EXPECT_EQ(GetDriveType(0), DRIVE_REMOVABLE);
    EXPECT_EQ(GetDriveType(2), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType(1), 0);

    char directory[67];
    EXPECT_EQ(GetWindowsDirectory(directory, sizeof directory), 10);
    EXPECT_STREQ(directory, "C:\\WINDOWS");
    EXPECT_EQ(GetSystemDirectory(directory, sizeof directory), 17);
    EXPECT_STREQ(directory, "C:\\WINDOWS\\SYSTEM");
    // Success returns the length without the NUL, here 17; a short buffer returns the space needed
    // with it, 18.
    EXPECT_EQ(GetSystemDirectory(directory, 5), 18); // the size it needs

    // The call returns the previous mode, so the second one both checks the first and restores 0.
    EXPECT_EQ(SetErrorMode(SEM_FAILCRITICALERRORS), 0);
    EXPECT_EQ(SetErrorMode(0), SEM_FAILCRITICALERRORS);
}

} // namespace
} // namespace ordano::testing
