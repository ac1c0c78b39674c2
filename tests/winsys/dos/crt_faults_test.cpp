// Every fault kind, seen through the C runtime: the call fails with the
// plan's DOS error (or writes short) and changes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "tests/winsys/dos/crt_machine.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_errno.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/dos/crt/crt_stdio.h"
#include "winsys/dos/kernel_file_api.h"

namespace ordano::testing {
namespace {

namespace crt = winsys::crt;
using winsys::FaultOp;
using winsys::FaultPlan;

// Each case gets a machine of its own, so one fault cannot affect the next. The calls take no
// machine argument: they reach it through the task context that CrtMachine installs.
TEST(CrtFaults, EachKindFailsItsCallAndChangesNothing) {
    struct Case {
        const char* what;
        FaultOp op;
        std::function<int()> call;
        std::function<void(CrtMachine&)> unchanged;
    } cases[] = {
        {"create", FaultOp::create, [] { return crt::creat("C:\\NEW.TXT", crt::s_iwrite); },
         [](CrtMachine& m) { EXPECT_FALSE(std::filesystem::exists(m.host("c/NEW.TXT"))); }},
        {"open", FaultOp::open, [] { return crt::open("C:\\KEEP.TXT", crt::o_rdonly); }, [](CrtMachine&) {}},
        {"remove", FaultOp::remove, [] { return crt::unlink("C:\\KEEP.TXT"); },
         [](CrtMachine& m) { EXPECT_EQ(read_host_file(m.host("c/KEEP.TXT")), "keep"); }},
        {"rename", FaultOp::rename, [] { return crt::rename("C:\\KEEP.TXT", "C:\\MOVED.TXT"); },
         [](CrtMachine& m) { EXPECT_TRUE(std::filesystem::exists(m.host("c/KEEP.TXT"))); }},
        {"attributes", FaultOp::set_attributes,
         [] { return crt::_dos_setfileattr("C:\\KEEP.TXT", crt::a_rdonly) == 0 ? 0 : -1; },
         [](CrtMachine& m) { EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\KEEP.TXT"), crt::a_arch); }},
        {"mkdir", FaultOp::make_directory, [] { return crt::mkdir("C:\\NEWDIR"); },
         [](CrtMachine& m) { EXPECT_FALSE(std::filesystem::exists(m.host("c/NEWDIR"))); }},
        {"rmdir", FaultOp::remove_directory, [] { return crt::rmdir("C:\\OLDDIR"); },
         [](CrtMachine& m) { EXPECT_TRUE(std::filesystem::exists(m.host("c/OLDDIR"))); }},
        {"temp", FaultOp::create,
         [] {
             // GetTempFileName reports failure as 0, which is turned into the -1 the loop expects.
             // The check afterwards counts two entries, KEEP.TXT and OLDDIR; a temporary file left
             // behind would be a third.
             char name[144];
             return GetTempFileName(0, "t", 0, name) == 0 ? -1 : 0;
         },
         [](CrtMachine& m) { EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m.host("c")), {}), 2); }},
    };
    for (const Case& c : cases) {
        CrtMachine m;
        m.put("C:\\KEEP.TXT", "keep");
        // The setup must come before arming, or the create and make_directory plans would strike
        // here and not in the call under test.
        ASSERT_TRUE(m.dos.make_directory(m.task, "C:\\OLDDIR").ok());
        m.faults.arm(FaultPlan{winsys::mask_of(c.op), 1, winsys::FaultAction::fail, 21});
        EXPECT_EQ(c.call(), -1) << c.what;
        // Without this, a call that failed for some other reason would pass as an injected fault.
        EXPECT_TRUE(m.faults.hit()) << c.what;
        // Two cases use the create operation. Only "temp" is left out here, since it goes through
        // a KERNEL call and not through the C runtime that sets these values.
        if (c.op != FaultOp::create || std::string(c.what) == "create") {
            EXPECT_EQ(crt::doserrno_value(), 21) << c.what;
            EXPECT_EQ(crt::errno_value(), crt::e_acces) << c.what;
        }
        // Some checks go through the DOS layer themselves, so the plan is removed first.
        m.faults.disarm();
        c.unchanged(m);
    }
}

TEST(CrtFaults, WriteFaultsFailOrWriteShort) {
    CrtMachine m;
    int handle = crt::open("C:\\OUT.BIN", crt::o_creat | crt::o_wronly | crt::o_binary, crt::s_iwrite);
    ASSERT_GE(handle, 0);
    // The last number is how many bytes get stored: 3 of the 6, so "abc" reaches the file.
    m.faults.arm(FaultPlan{winsys::mask_of(FaultOp::write), 1, winsys::FaultAction::short_write, 5, 3});
    EXPECT_EQ(crt::write(handle, "abcdef", 6), 3); // a partial write returns its count
    m.faults.arm(FaultPlan{winsys::mask_of(FaultOp::write), 1, winsys::FaultAction::short_write, 5, 0});
    EXPECT_EQ(crt::write(handle, "ghi", 3), -1); // nothing stored: a full disk
    // The plan carries error 5, which would map to e_acces, yet a write that stores nothing is
    // reported as no space.
    EXPECT_EQ(crt::errno_value(), crt::e_nospc);
    m.faults.arm(FaultPlan{winsys::mask_of(FaultOp::write), 1, winsys::FaultAction::fail, 19});
    EXPECT_EQ(crt::write(handle, "jkl", 3), -1);
    EXPECT_EQ(crt::errno_value(), crt::e_acces);
    EXPECT_EQ(crt::doserrno_value(), 19);
    m.faults.disarm();
    ASSERT_EQ(crt::close(handle), 0);
    // Only the first write left anything; neither of the two failed ones added a byte.
    EXPECT_EQ(read_host_file(m.host("c/OUT.BIN")), "abc");

    crt::FILE* stream = crt::fopen("C:\\STREAM.TXT", "wb");
    ASSERT_NE(stream, nullptr);
    // The text fits in the stream's buffer, so this succeeds and the fault armed next is met by
    // fflush.
    ASSERT_EQ(crt::fputs("buffered", stream), 0);
    m.faults.arm(FaultPlan{winsys::mask_of(FaultOp::write), 1, winsys::FaultAction::fail, 5});
    EXPECT_EQ(crt::fflush(stream), -1);
    EXPECT_TRUE(crt::ferror(stream));
    m.faults.disarm();
    // The earlier error does not stick to the close: once the plan is gone, fclose succeeds.
    EXPECT_EQ(crt::fclose(stream), 0);
}

TEST(CrtFaults, FullDiskThroughTheRuntime) {
    // The limit of 1 KB is 1024 bytes: the first block takes 1000, the second gets the remaining
    // 24 as a short write, and the third finds no room and fails.
    CrtMachine m(1);
    int handle = crt::open("C:\\FULL.BIN", crt::o_creat | crt::o_wronly | crt::o_binary, crt::s_iwrite);
    ASSERT_GE(handle, 0);
    std::string block(1000, 'z');
    EXPECT_EQ(crt::write(handle, block.data(), 1000), 1000);
    EXPECT_EQ(crt::write(handle, block.data(), 1000), 24);
    EXPECT_EQ(crt::write(handle, block.data(), 1000), -1);
    EXPECT_EQ(crt::errno_value(), crt::e_nospc);
    ASSERT_EQ(crt::close(handle), 0);
    EXPECT_EQ(read_host_file(m.host("c/FULL.BIN")).size(), 1024u);
}

} // namespace
} // namespace ordano::testing
