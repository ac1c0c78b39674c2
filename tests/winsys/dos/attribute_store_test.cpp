// The side record, for host file systems without user extended attributes.
#include "winsys/dos/attribute_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <chrono>
#include <thread>

#include "tests/winsys/dos/dos_machine.h"

namespace ordano::testing {
namespace {

using winsys::dos::AttributeStoreChoice;
using winsys::dos::AttributeStoreKind;
using winsys::dos::EntryRecord;
namespace attribute = winsys::dos::attribute;

TEST(EntryRecordText, RoundTripsAndRejectsJunk) {
    // The second field is optional, so one record goes without it and one with it.
    for (const EntryRecord& record : {EntryRecord{0x21, std::nullopt}, EntryRecord{0x00, 1'700'000'000}}) {
        EXPECT_EQ(winsys::dos::parse_entry_record(winsys::dos::format_entry_record(record)), record);
    }
    // Each string breaks the form in its own way: empty, one digit, no hex digits, no space before
    // the extra text, no number after the space, and nothing after the space.
    for (const char* junk : {"", "2", "ZZ", "21x", "21 abc", "21 "}) {
        EXPECT_EQ(winsys::dos::parse_entry_record(junk), std::nullopt) << junk;
    }
}

// The paths are never created on the host, so the store has to work from the names alone.
TEST(SideRecordStore, FollowsRenamesAndSurvivesAReload) {
    ScratchDir dir;
    auto file = dir / "ATTR.REC";
    {
        auto store = winsys::dos::make_side_record_store(file);
        ASSERT_TRUE(store->write(dir / "a/F.TXT", EntryRecord{attribute::hidden, std::nullopt}));
        ASSERT_TRUE(store->write(dir / "a", EntryRecord{0, 42}));
        // Moving a directory carries the records below it: a/F.TXT must now be found as b/F.TXT,
        // and no longer under its old name.
        store->moved(dir / "a", dir / "b");
        EXPECT_EQ(store->read(dir / "a/F.TXT"), std::nullopt);
    }
    // The first store is gone by now, so whatever this one knows came from the file.
    auto reloaded = winsys::dos::make_side_record_store(file);
    EXPECT_EQ(reloaded->read(dir / "b/F.TXT"), (EntryRecord{attribute::hidden, std::nullopt}));
    EXPECT_EQ(reloaded->read(dir / "b")->created, 42);
    // Forgetting a directory drops the records of its contents too.
    reloaded->forget(dir / "b");
    EXPECT_EQ(reloaded->read(dir / "b/F.TXT"), std::nullopt);
}

TEST(SideRecordStore, ServesTheFileSystemLikeExtendedAttributes) {
    // Asking for the side record by name makes the test independent of what the host supports.
    DosMachine m(std::nullopt, AttributeStoreChoice::side_record);
    EXPECT_EQ(m.dos.attribute_store(), AttributeStoreKind::side_record);
    m.put("C:\\RO.TXT", "r");
    ASSERT_TRUE(m.dos.set_attributes(m.task, "C:\\RO.TXT", attribute::read_only).ok());
    // Mode 2 asks for reading and writing, which the stored read-only attribute must refuse.
    EXPECT_EQ(m.dos.open(m.task, "C:\\RO.TXT", 2).error(), winsys::dos::DosError::access_denied);
    ASSERT_TRUE(m.dos.rename(m.task, "C:\\RO.TXT", "C:\\MOVED.TXT").ok());
    EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\MOVED.TXT"), attribute::read_only);
    EXPECT_TRUE(std::filesystem::exists(m.host("machine/DOSATTR.REC")));
}

TEST(AttributeStore, ExtendedAttributesAreChosenWhereTheHostHasThem) {
    DosMachine m;
    // The expectation is worked out from the host, so the test holds on either kind of file
    // system.
    auto expected = winsys::dos::supports_user_xattrs(m.host("c")) ? AttributeStoreKind::extended_attributes
                                                                  : AttributeStoreKind::side_record;
    EXPECT_EQ(m.dos.attribute_store(), expected);
}

// Records are served from memory while a file's change time stays: a host
// program that changes the record (and so the change time) is seen at once,
// however soon after the layer last read it.
TEST(ExtendedAttributeStore, AKeptRecordGoesWhenTheFileChanges) {
    DosMachine m;
    if (m.dos.attribute_store() != AttributeStoreKind::extended_attributes) GTEST_SKIP() << "no user xattrs here";
    m.put("C:\\KEPT.TXT", "k");
    const auto host = m.host("c/KEPT.TXT");
    ASSERT_TRUE(m.dos.set_attributes(m.task, "C:\\KEPT.TXT", attribute::system).ok());
    // Read and changed again within one tick of the file clock: the change
    // time may not move, so what was read then must not be kept.
    auto host_sets = [&](std::uint8_t attributes) {
        const std::string text = winsys::dos::format_entry_record(EntryRecord{attributes, std::nullopt});
        return ::setxattr(host.c_str(), "user.DOSATTRIB", text.data(), text.size(), 0) == 0;
    };
    EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\KEPT.TXT"), attribute::system);
    ASSERT_TRUE(host_sets(attribute::hidden));
    EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\KEPT.TXT"), attribute::hidden);
    // Old enough to be kept, then read twice.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\KEPT.TXT"), attribute::hidden);
    EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\KEPT.TXT"), attribute::hidden);
    for (std::uint8_t attributes : {attribute::read_only, attribute::system}) {
        ASSERT_TRUE(host_sets(attributes));
        EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\KEPT.TXT"), attributes);
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\KEPT.TXT"), attributes);
    }
    // The mark dropped by a host chmod: the default again.
    ASSERT_EQ(::chmod(host.c_str(), 0644), 0);
    ASSERT_EQ(::removexattr(host.c_str(), "user.DOSATTRIB"), 0);
    EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\KEPT.TXT"), attribute::archive);
}

} // namespace
} // namespace ordano::testing
