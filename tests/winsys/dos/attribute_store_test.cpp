// The side record, for host file systems without user extended attributes.
#include "winsys/dos/attribute_store.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace ordano::testing
