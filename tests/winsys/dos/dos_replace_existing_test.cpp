// Replacing a file only while it still exists, in one step.
#include <gtest/gtest.h>

#include "tests/winsys/dos/dos_machine.h"

namespace ordano::testing {
namespace {

using winsys::FaultOp;
using winsys::FaultPlan;
using winsys::dos::DosError;
using winsys::dos::OpenMode;

TEST(DosReplaceExisting, ReplacesAPresentTargetWithTheSourcesContentsAndAttributes) {
    DosMachine m;
    m.put("C:\\HEAD.HDR", "old");
    m.put("C:\\~KFL1.TMP", "new");
    // Only the source is made hidden, so finding the attribute on the target afterwards shows that
    // attributes come with the new file and are not kept from the old one.
    ASSERT_TRUE(m.dos.set_attributes(m.task, "C:\\~KFL1.TMP", winsys::dos::attribute::hidden).ok());
    ASSERT_TRUE(m.dos.replace_existing_file(m.task, "C:\\~KFL1.TMP", "C:\\HEAD.HDR").ok());
    EXPECT_EQ(read_host_file(m.host("c/HEAD.HDR")), "new");
    EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\HEAD.HDR"), winsys::dos::attribute::hidden);
    // The old file went with the temporary name.
    EXPECT_FALSE(std::filesystem::exists(m.host("c/~KFL1.TMP")));
}

// A caller that looked for the target first could still lose it before the replacement, so the
// call itself has to notice that the name is gone.
TEST(DosReplaceExisting, AGoneTargetIsNotPutBack) {
    DosMachine m;
    m.put("C:\\HEAD.HDR", "old");
    m.put("C:\\~KFL1.TMP", "new");
    // Another user moves the header away between reading and replacing it.
    ASSERT_TRUE(m.dos.rename(m.other, "C:\\HEAD.HDR", "C:\\MOVED.HDR").ok());
    // The refusal must leave the source under its temporary name. The caller still has the new
    // contents, and the replace_file call below depends on them.
    EXPECT_EQ(m.dos.replace_existing_file(m.task, "C:\\~KFL1.TMP", "C:\\HEAD.HDR").error(), DosError::file_not_found);
    EXPECT_FALSE(std::filesystem::exists(m.host("c/HEAD.HDR")));
    EXPECT_EQ(read_host_file(m.host("c/~KFL1.TMP")), "new");
    EXPECT_EQ(read_host_file(m.host("c/MOVED.HDR")), "old");
    EXPECT_EQ(m.dos.extended_error(m.task), DosError::file_not_found);
    // The plain replace would have made it again.
    ASSERT_TRUE(m.dos.replace_file(m.task, "C:\\~KFL1.TMP", "C:\\HEAD.HDR").ok());
    EXPECT_EQ(read_host_file(m.host("c/HEAD.HDR")), "new");
}

TEST(DosReplaceExisting, KeepsTheChecksOfTheReplace) {
    struct Case {
        const char* what;
        const char* source;
        const char* target;
        DosError expected;
    };
    // Each case has one thing wrong: the first two name a good target, the last two a good source.
    const Case cases[] = {
        {"missing source", "C:\\NONE.TMP", "C:\\HEAD.HDR", DosError::file_not_found},
        {"other drive", "D:\\NEW.TMP", "C:\\HEAD.HDR", DosError::not_same_device},
        {"read-only target", "C:\\NEW.TMP", "C:\\RO.HDR", DosError::access_denied},
        {"directory target", "C:\\NEW.TMP", "C:\\DIR", DosError::access_denied},
    };
    for (const Case& c : cases) {
        // A fresh machine for each case keeps a wrongly completed replacement from affecting the
        // next one.
        DosMachine m;
        m.put("C:\\HEAD.HDR", "old");
        m.put("C:\\RO.HDR", "ro");
        m.put("C:\\NEW.TMP", "new");
        // The file on D: really exists, so the differing drives alone must explain
        // not_same_device.
        m.put("D:\\NEW.TMP", "new");
        ASSERT_TRUE(m.dos.make_directory(m.task, "C:\\DIR").ok());
        ASSERT_TRUE(m.dos.set_attributes(m.task, "C:\\RO.HDR", winsys::dos::attribute::read_only).ok());
        EXPECT_EQ(m.dos.replace_existing_file(m.task, c.source, c.target).error(), c.expected) << c.what;
        // These two files are checked in each case, even where the call names others, to show that
        // a refusal moves nothing.
        EXPECT_EQ(read_host_file(m.host("c/HEAD.HDR")), "old") << c.what;
        EXPECT_EQ(read_host_file(m.host("c/NEW.TMP")), "new") << c.what;
    }
}

// A task that reads a file, keeps writers out and then replaces it has to hold the file open
// throughout. Its own open would then block the replacement, so it passes the handle to have that
// open excused.
TEST(DosReplaceExisting, AnOpenTargetRefusesUnlessOnlyTheCallersHeldHandleHasIt) {
    DosMachine m;
    m.put("C:\\HEAD.HDR", "old");
    m.put("C:\\NEW.TMP", "new");
    auto held = m.dos.open(m.task, "C:\\HEAD.HDR", 0x20); // read, deny write
    ASSERT_TRUE(held.ok());
    EXPECT_EQ(m.dos.replace_existing_file(m.task, "C:\\NEW.TMP", "C:\\HEAD.HDR").error(), DosError::sharing_violation);

    // Another task reading it too: the held handle does not excuse that.
    auto reader = m.dos.open(m.other, "C:\\HEAD.HDR", 0x40); // read, deny none
    // This open can coexist with the held one because it only reads and denies nothing, while the
    // held one keeps out only writers.
    ASSERT_TRUE(reader.ok());
    EXPECT_EQ(m.dos.replace_existing_file(m.task, "C:\\NEW.TMP", "C:\\HEAD.HDR", *held).error(),
              DosError::sharing_violation);
    ASSERT_TRUE(m.dos.close(m.other, *reader).ok());

    // While held, others cannot write it; the held handle alone lets the replace through.
    EXPECT_EQ(m.dos.open(m.other, "C:\\HEAD.HDR", 0x22).error(), DosError::sharing_violation);
    ASSERT_TRUE(m.dos.replace_existing_file(m.task, "C:\\NEW.TMP", "C:\\HEAD.HDR", *held).ok());
    EXPECT_EQ(read_host_file(m.host("c/HEAD.HDR")), "new");
    EXPECT_FALSE(std::filesystem::exists(m.host("c/NEW.TMP")));
    // The new file is free of the old one's claim.
    auto writer = m.dos.open(m.other, "C:\\HEAD.HDR", 0x22);
    ASSERT_TRUE(writer.ok());
    ASSERT_TRUE(m.dos.close(m.other, *writer).ok());
    // The replacement does not close the held handle, so the caller still has to. The read below
    // shows that closing it leaves the new file untouched.
    ASSERT_TRUE(m.dos.close(m.task, *held).ok());
    EXPECT_EQ(read_host_file(m.host("c/HEAD.HDR")), "new");
}

// No one has HEAD.HDR open here, so there is no share conflict to excuse; naming the wrong handle
// is itself enough for a refusal. A valid handle on another file gives file_not_found, while 250,
// which is not open, gives invalid_handle.
TEST(DosReplaceExisting, AHeldHandleOfAnotherFileIsRefused) {
    DosMachine m;
    m.put("C:\\HEAD.HDR", "old");
    m.put("C:\\ELSE.HDR", "else");
    m.put("C:\\NEW.TMP", "new");
    auto held = m.dos.open(m.task, "C:\\ELSE.HDR", 0x20);
    ASSERT_TRUE(held.ok());
    EXPECT_EQ(m.dos.replace_existing_file(m.task, "C:\\NEW.TMP", "C:\\HEAD.HDR", *held).error(),
              DosError::file_not_found);
    EXPECT_EQ(m.dos.replace_existing_file(m.task, "C:\\NEW.TMP", "C:\\HEAD.HDR", 250).error(),
              DosError::invalid_handle);
    EXPECT_EQ(read_host_file(m.host("c/HEAD.HDR")), "old");
    ASSERT_TRUE(m.dos.close(m.task, *held).ok());
}

// When the rename step fails, both names must keep their own contents, so that nothing is lost and
// the caller can try again.
TEST(DosReplaceExisting, AnInjectedRenameFaultChangesNothing) {
    DosMachine m;
    m.put("C:\\HEAD.HDR", "old");
    m.put("C:\\NEW.TMP", "new");
    // Armed after the setup, so the fault is aimed at the replacement alone.
    m.faults.arm(FaultPlan{winsys::mask_of(FaultOp::rename), 1, winsys::FaultAction::fail, 21});
    EXPECT_FALSE(m.dos.replace_existing_file(m.task, "C:\\NEW.TMP", "C:\\HEAD.HDR").ok());
    // Proves that the planned fault was reached; without this, a refusal for some unrelated reason
    // would satisfy the check above.
    EXPECT_TRUE(m.faults.hit());
    m.faults.disarm();
    EXPECT_EQ(read_host_file(m.host("c/HEAD.HDR")), "old");
    EXPECT_EQ(read_host_file(m.host("c/NEW.TMP")), "new");
}

} // namespace
} // namespace ordano::testing
