// Create, open, read, write, seek and close; read-only and sharing rules;
// full, write-protected and not-ready disks.
#include <gtest/gtest.h>

#include "tests/winsys/dos/dos_machine.h"
#include "winsys/dos/dos_stamp.h"

namespace ordano::testing {
namespace {

using winsys::dos::DosError;
namespace attribute = winsys::dos::attribute;

// Takes file handles from create or open through read, write and seek to close, and checks each
// rule that can refuse a call: access mode, read-only attribute, sharing, disk limit and the state
// of a removable drive. The mode given to open joins an access value with a sharing value by "|".
// Where two programs must compete for a file, m.task and m.other play them. Host files are read
// back afterwards to show that a refused call changed nothing.
constexpr std::uint8_t kRead = 0x00, kReadWrite = 0x02, kDenyWrite = 0x20, kDenyAll = 0x10, kDenyNone = 0x40;

// Reads from the handle's current position in a single call, so at most 4096 bytes, and cuts the
// buffer to the count returned. A failed read records a test failure and yields an empty string.
std::string read_all(DosMachine& m, std::uint16_t handle) {
    std::string text(4096, '\0');
    auto got = m.dos.read(m.task, handle, {reinterpret_cast<std::uint8_t*>(text.data()), text.size()});
    EXPECT_TRUE(got.ok());
    text.resize(got.ok() ? *got : 0);
    return text;
}

TEST(DosHandles, WriteSeekReadRoundTrip) {
    DosMachine m;
    auto handle = m.dos.create(m.task, "C:\\DATA.BIN", 0);
    ASSERT_TRUE(handle.ok());
    EXPECT_GE(*handle, winsys::dos::kFirstFileHandle);
    ASSERT_EQ(*m.dos.write(m.task, *handle, DosMachine::as_bytes("hello world")), 11u);
    // Position 6 is the "w" of "hello world". Writing "DOS" there overwrites "wor" and leaves
    // "hello DOSld", still 11 bytes, so -3 from the end is 8.
    EXPECT_EQ(*m.dos.seek(m.task, *handle, 6, winsys::dos::SeekOrigin::begin), 6u);
    ASSERT_EQ(*m.dos.write(m.task, *handle, DosMachine::as_bytes("DOS")), 3u);
    EXPECT_EQ(*m.dos.seek(m.task, *handle, -3, winsys::dos::SeekOrigin::end), 8u);
    EXPECT_EQ(*m.dos.seek(m.task, *handle, 0, winsys::dos::SeekOrigin::begin), 0u);
    EXPECT_EQ(read_all(m, *handle), "hello DOSld");
    // A seek to before the start of the file is an error and not a move to 0.
    EXPECT_EQ(m.dos.seek(m.task, *handle, -1, winsys::dos::SeekOrigin::begin).error(), DosError::invalid_parameter);
    // A write of nothing cuts the file at the position.
    ASSERT_TRUE(m.dos.seek(m.task, *handle, 5, winsys::dos::SeekOrigin::begin).ok());
    EXPECT_EQ(*m.dos.write(m.task, *handle, {}), 0u);
    ASSERT_TRUE(m.dos.close(m.task, *handle).ok());
    // The empty write at position 5 dropped everything from there on, leaving "hello".
    EXPECT_EQ(read_host_file(m.host("c/DATA.BIN")), "hello");
    // Created with attributes 0, the file still carries the archive bit.
    EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\DATA.BIN"), attribute::archive);

    // The number is dead once closed; a second close fails just as a number that was never handed
    // out does.
    EXPECT_EQ(m.dos.close(m.task, *handle).error(), DosError::invalid_handle);
    EXPECT_EQ(m.dos.read(m.task, 999, {}).error(), DosError::invalid_handle);
    EXPECT_EQ(m.dos.open(m.task, "C:\\DATA.BIN", 0x07).error(), DosError::invalid_access);
}

TEST(DosHandles, AccessModeOfTheHandleIsEnforced) {
    DosMachine m;
    m.put("C:\\F.TXT", "abc");
    auto reader = m.dos.open(m.task, "C:\\F.TXT", kRead | kDenyNone);
    ASSERT_TRUE(reader.ok());
    EXPECT_EQ(m.dos.write(m.task, *reader, DosMachine::as_bytes("x")).error(), DosError::access_denied);
    // Both opens deny nothing, so this one succeeds while the reader is still open, and the two
    // refusals come from the access modes and not from sharing.
    auto writer = m.dos.open(m.task, "C:\\F.TXT", 0x01 | kDenyNone);
    ASSERT_TRUE(writer.ok());
    std::uint8_t byte = 0;
    EXPECT_EQ(m.dos.read(m.task, *writer, {&byte, 1}).error(), DosError::access_denied);
}

TEST(DosHandles, CreateNewFailsWhenTheNameExistsInAnyCase) {
    DosMachine m;
    // The lower-case file is made on the host. create_new must recognise it as EXIST.TXT and leave
    // its content alone.
    write_host_file(m.host("c/exist.txt"), "old");
    EXPECT_EQ(m.dos.create_new(m.task, "C:\\EXIST.TXT", 0).error(), DosError::file_exists);
    EXPECT_EQ(read_host_file(m.host("c/exist.txt")), "old");
    auto made = m.dos.create_new(m.task, "C:\\FRESH.TXT", 0);
    ASSERT_TRUE(made.ok());
    EXPECT_TRUE(m.dos.close(m.task, *made).ok());
    ASSERT_TRUE(m.dos.make_directory(m.task, "C:\\DIR").ok());
    // A directory's name can be neither created as a file nor opened as one.
    EXPECT_EQ(m.dos.create(m.task, "C:\\DIR", 0).error(), DosError::access_denied);
    EXPECT_EQ(m.dos.open(m.task, "C:\\DIR", 0).error(), DosError::access_denied);
}

// The refusal has to come from the DOS attribute, because host file permissions do not hold back a
// root user.
TEST(DosHandles, ReadOnlyIsRefusedEvenToRoot) {
    DosMachine m;
    m.put("C:\\RO.TXT", "keep me");
    ASSERT_TRUE(m.dos.set_attributes(m.task, "C:\\RO.TXT", attribute::read_only).ok());
    EXPECT_EQ(m.dos.open(m.task, "C:\\RO.TXT", kReadWrite).error(), DosError::access_denied);
    EXPECT_EQ(m.dos.open(m.task, "C:\\RO.TXT", 0x01).error(), DosError::access_denied);
    EXPECT_EQ(m.dos.create(m.task, "C:\\RO.TXT", 0).error(), DosError::access_denied);
    EXPECT_EQ(m.dos.remove_file(m.task, "C:\\RO.TXT").error(), DosError::access_denied);
    // The source is an ordinary file, so both refusals below must be due to the read-only target.
    m.put("C:\\OTHER.TXT", "other");
    EXPECT_EQ(m.dos.rename(m.task, "C:\\OTHER.TXT", "C:\\RO.TXT").error(), DosError::access_denied);
    EXPECT_EQ(m.dos.replace_file(m.task, "C:\\OTHER.TXT", "C:\\RO.TXT").error(), DosError::access_denied);
    auto reader = m.dos.open(m.task, "C:\\RO.TXT", kRead);
    ASSERT_TRUE(reader.ok());
    EXPECT_EQ(read_all(m, *reader), "keep me");
    EXPECT_EQ(read_host_file(m.host("c/RO.TXT")), "keep me");

    // Made read-only at creation: the creating handle may still write.
    auto made = m.dos.create(m.task, "C:\\MADE.TXT", attribute::read_only);
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(*m.dos.write(m.task, *made, DosMachine::as_bytes("ok")), 2u);
    // The archive bit is added to the attributes asked for at creation.
    EXPECT_EQ(*m.dos.get_attributes(m.task, "C:\\MADE.TXT"), attribute::read_only | attribute::archive);
}

TEST(DosHandles, SharingConflictsAreTellableFromDenials) {
    DosMachine m;
    m.put("C:\\SHARED.HDR", "header");
    // The first handle may read and write, and keeps others from writing.
    auto first = m.dos.open(m.task, "C:\\SHARED.HDR", kReadWrite | kDenyWrite);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(m.dos.open(m.other, "C:\\SHARED.HDR", kReadWrite | kDenyNone).error(), DosError::sharing_violation);
    // The extended error belongs to the task whose call failed, here m.other.
    EXPECT_EQ(m.dos.extended_error(m.other), DosError::sharing_violation);
    // Reading is not denied by the first handle, and this open denies nothing to the writer, so
    // the two fit together.
    auto reader = m.dos.open(m.other, "C:\\SHARED.HDR", kRead | kDenyNone);
    EXPECT_TRUE(reader.ok());
    // Open files may not be deleted, renamed, replaced or re-attributed.
    EXPECT_EQ(m.dos.remove_file(m.other, "C:\\SHARED.HDR").error(), DosError::sharing_violation);
    EXPECT_EQ(m.dos.rename(m.other, "C:\\SHARED.HDR", "C:\\MOVED.HDR").error(), DosError::sharing_violation);
    EXPECT_EQ(m.dos.set_attributes(m.other, "C:\\SHARED.HDR", attribute::hidden).error(),
              DosError::sharing_violation);
    m.put("C:\\NEW.HDR", "new");
    EXPECT_EQ(m.dos.replace_file(m.other, "C:\\NEW.HDR", "C:\\SHARED.HDR").error(), DosError::sharing_violation);
    EXPECT_EQ(m.dos.create(m.other, "C:\\SHARED.HDR", 0).error(), DosError::sharing_violation);
    // The refused create must not have emptied the file either.
    EXPECT_EQ(read_host_file(m.host("c/SHARED.HDR")), "header");

    // Both handles must be closed first, since an open that denies everything cannot stand beside
    // another one.
    ASSERT_TRUE(m.dos.close(m.task, *first).ok());
    ASSERT_TRUE(m.dos.close(m.other, *reader).ok());
    auto exclusive = m.dos.open(m.task, "C:\\SHARED.HDR", kRead | kDenyAll);
    ASSERT_TRUE(exclusive.ok());
    // The exclusive handle only reads, yet its sharing value shuts out even a second reader.
    EXPECT_EQ(m.dos.open(m.other, "C:\\SHARED.HDR", kRead | kDenyNone).error(), DosError::sharing_violation);
}

// A full disk shows as a short count and not as an error. The limit is counted in bytes here: 4096
// less 1000 for OLD.TXT less 2048 for the first block leaves 1048 for the second, and the next
// write gets 0.
TEST(DosHandles, FullDiskWritesShortAndKeepsWhatWasThere) {
    DosMachine m(4); // a 4 KB drive
    m.put("C:\\OLD.TXT", std::string(1000, 'o'));
    auto handle = m.dos.create(m.task, "C:\\BIG.TXT", 0);
    ASSERT_TRUE(handle.ok());
    std::string block(2048, 'b');
    EXPECT_EQ(*m.dos.write(m.task, *handle, DosMachine::as_bytes(block)), 2048u);
    auto short_count = m.dos.write(m.task, *handle, DosMachine::as_bytes(block));
    ASSERT_TRUE(short_count.ok());
    EXPECT_EQ(*short_count, 4096u - 1000u - 2048u);
    EXPECT_EQ(*m.dos.write(m.task, *handle, DosMachine::as_bytes(block)), 0u);
    ASSERT_TRUE(m.dos.close(m.task, *handle).ok());
    EXPECT_EQ(read_host_file(m.host("c/BIG.TXT")), std::string(3096, 'b'));
    EXPECT_EQ(read_host_file(m.host("c/OLD.TXT")), std::string(1000, 'o'));

    // Overwriting inside a file needs no room.
    auto again = m.dos.open(m.task, "C:\\OLD.TXT", kReadWrite);
    ASSERT_TRUE(again.ok());
    // These 1000 bytes replace the old ones in place on the full drive. The next byte would make
    // the file longer, so its count is 0.
    EXPECT_EQ(*m.dos.write(m.task, *again, DosMachine::as_bytes(std::string(1000, 'n'))), 1000u);
    EXPECT_EQ(*m.dos.write(m.task, *again, DosMachine::as_bytes("x")), 0u);
}

TEST(DosHandles, WriteProtectedAndNotReadyRemovableDrives) {
    DosMachine m;
    write_host_file(m.host("a/DISK.TXT"), "floppy");
    // Opened before the drive's state changes, so that the later reads show what happens to a
    // handle that is already open.
    auto reader = m.dos.open(m.task, "A:\\DISK.TXT", kRead);
    ASSERT_TRUE(reader.ok());
    // Write protection stops calls that would change the disk, including an open for writing, but
    // the old handle can still read.
    m.dos.set_removable_state('A', true, false);
    EXPECT_EQ(m.dos.create(m.task, "A:\\NEW.TXT", 0).error(), DosError::write_protect);
    EXPECT_EQ(m.dos.open(m.task, "A:\\DISK.TXT", kReadWrite).error(), DosError::write_protect);
    EXPECT_EQ(m.dos.remove_file(m.task, "A:\\DISK.TXT").error(), DosError::write_protect);
    EXPECT_EQ(m.dos.rename(m.task, "A:\\DISK.TXT", "A:\\X.TXT").error(), DosError::write_protect);
    EXPECT_EQ(m.dos.set_attributes(m.task, "A:\\DISK.TXT", 0).error(), DosError::write_protect);
    EXPECT_EQ(m.dos.make_directory(m.task, "A:\\DIR").error(), DosError::write_protect);
    EXPECT_EQ(m.dos.create_temp_file(m.task, 'A', "tmp", 0).error(), DosError::write_protect);
    EXPECT_EQ(read_all(m, *reader), "floppy");

    // A drive that is not ready fails reads on the open handle too, as well as directory, free
    // space and search calls.
    m.dos.set_removable_state('A', false, true);
    std::uint8_t byte = 0;
    EXPECT_EQ(m.dos.read(m.task, *reader, {&byte, 1}).error(), DosError::not_ready);
    EXPECT_EQ(m.dos.open(m.task, "A:\\DISK.TXT", kRead).error(), DosError::not_ready);
    EXPECT_EQ(m.dos.change_directory(m.task, "A:\\").error(), DosError::not_ready);
    EXPECT_EQ(m.dos.disk_free(m.task, 1).error(), DosError::not_ready);
    winsys::dos::FindData data;
    EXPECT_EQ(m.dos.find_first(m.task, "A:\\*.*", 0, data).error(), DosError::not_ready);
    EXPECT_EQ(read_host_file(m.host("a/DISK.TXT")), "floppy");
}

} // namespace
} // namespace ordano::testing
