// Which files the layer reads the attribute record of: those it marked (the
// sticky bit on a regular file), and unmarked ones whose status changed after
// their content, as when a host program set the record itself.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <gtest/gtest.h>

#include "tests/winsys/dos/dos_machine.h"

namespace ordano::testing {
namespace {

using winsys::dos::AttributeStoreKind;
using winsys::dos::DosError;
using winsys::dos::FindData;
namespace attribute = winsys::dos::attribute;

constexpr std::uint8_t kReadWrite = 0x02;

bool marked(const std::filesystem::path& host) {
    struct stat info {};
    return ::stat(host.c_str(), &info) == 0 && (info.st_mode & S_ISVTX) != 0;
}

bool has_record(const std::filesystem::path& host) {
    char buffer[64];
    return ::getxattr(host.c_str(), "user.DOSATTRIB", buffer, sizeof buffer) > 0;
}

std::uint8_t found_attributes(DosMachine& m, const std::string& pattern) {
    FindData data;
    EXPECT_TRUE(m.dos.find_first(m.task, pattern, 0x16, data).ok()) << pattern;
    return data.attrib;
}

// A host program's content write: ctime and mtime become one.
void host_append(const std::filesystem::path& host, const std::string& bytes) {
    write_host_file(host, read_host_file(host) + bytes);
}

class AttributeMark : public ::testing::Test {
  protected:
    void SetUp() override {
        if (m.dos.attribute_store() != AttributeStoreKind::extended_attributes)
            GTEST_SKIP() << "the host folder keeps no user extended attributes";
    }
    DosMachine m;
};

TEST_F(AttributeMark, OnlyFilesWithOtherThanTheDefaultCarryARecordAndTheMark) {
    m.put("C:\\PLAIN.TXT", "plain");
    EXPECT_FALSE(has_record(m.host("c/PLAIN.TXT")));
    EXPECT_FALSE(marked(m.host("c/PLAIN.TXT")));
    EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\PLAIN.TXT"), attribute::archive);

    ASSERT_TRUE(m.dos.set_attributes(m.task, "C:\\PLAIN.TXT", attribute::hidden | attribute::read_only).ok());
    EXPECT_TRUE(has_record(m.host("c/PLAIN.TXT")));
    EXPECT_TRUE(marked(m.host("c/PLAIN.TXT")));

    ASSERT_TRUE(m.dos.set_attributes(m.task, "C:\\PLAIN.TXT", attribute::archive).ok());
    EXPECT_FALSE(has_record(m.host("c/PLAIN.TXT")));
    EXPECT_FALSE(marked(m.host("c/PLAIN.TXT")));

    // No attribute at all differs from the default too.
    ASSERT_TRUE(m.dos.set_attributes(m.task, "C:\\PLAIN.TXT", 0).ok());
    EXPECT_TRUE(marked(m.host("c/PLAIN.TXT")));
    EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\PLAIN.TXT"), 0);
    EXPECT_EQ(found_attributes(m, "C:\\PLAIN.TXT"), 0);
}

// The mark keeps the record read however the host changes the content later.
TEST_F(AttributeMark, MarkedFilesKeepTheirAttributesThroughHostWrites) {
    m.put("C:\\KEEP.TXT", "keep");
    ASSERT_TRUE(m.dos.set_attributes(m.task, "C:\\KEEP.TXT", attribute::read_only | attribute::hidden).ok());
    host_append(m.host("c/KEEP.TXT"), " more");
    EXPECT_EQ(m.dos.open(m.task, "C:\\KEEP.TXT", kReadWrite).error(), DosError::access_denied);
    EXPECT_EQ(found_attributes(m, "C:\\KEEP.TXT"), attribute::read_only | attribute::hidden);
    EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\KEEP.TXT"), attribute::read_only | attribute::hidden);
}

// A host program that sets the record without the mark: seen while the
// file's status changed after its content; a record set and then dated
// back (as copying tools do) is the common case.
TEST_F(AttributeMark, UnmarkedRecordsOfHostProgramsAreSeenAfterAStatusChange) {
    const auto host = m.host("c/HOSTSET.TXT");
    write_host_file(host, "from the host");
    ASSERT_EQ(::setxattr(host.c_str(), "user.DOSATTRIB", "03", 2, 0), 0);
    const timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
    ASSERT_FALSE(marked(host));

    EXPECT_EQ(found_attributes(m, "C:\\HOSTSET.TXT"), attribute::read_only | attribute::hidden);
    EXPECT_EQ(m.dos.open(m.task, "C:\\HOSTSET.TXT", kReadWrite).error(), DosError::access_denied);
    EXPECT_EQ(m.dos.remove_file(m.task, "C:\\HOSTSET.TXT").error(), DosError::access_denied);
}

// A host chmod drops the mark; the status change keeps the record seen.
TEST_F(AttributeMark, AHostChmodThatDropsTheMarkDoesNotHideTheRecord) {
    m.put("C:\\CHMOD.TXT", "x");
    ASSERT_TRUE(m.dos.set_attributes(m.task, "C:\\CHMOD.TXT", attribute::read_only).ok());
    ASSERT_EQ(::chmod(m.host("c/CHMOD.TXT").c_str(), 0644), 0);
    EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\CHMOD.TXT"), attribute::read_only);
    EXPECT_EQ(m.dos.open(m.task, "C:\\CHMOD.TXT", kReadWrite).error(), DosError::access_denied);
}

// Rewriting a file with attributes through create drops its record with them.
TEST_F(AttributeMark, CreateOverAHiddenFileLeavesTheDefault) {
    m.put("C:\\HID.TXT", "x");
    ASSERT_TRUE(m.dos.set_attributes(m.task, "C:\\HID.TXT", attribute::hidden).ok());
    m.put("C:\\HID.TXT", "rewritten");
    EXPECT_FALSE(marked(m.host("c/HID.TXT")));
    EXPECT_FALSE(has_record(m.host("c/HID.TXT")));
    EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\HID.TXT"), attribute::archive);
}

} // namespace
} // namespace ordano::testing
