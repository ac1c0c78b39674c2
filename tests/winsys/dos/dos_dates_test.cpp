// DOS stamps: packing, the machine clock on close, host changes, directories.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include "tests/winsys/dos/dos_machine.h"
#include "winsys/dos/dos_stamp.h"

namespace ordano::testing {
namespace {

using winsys::LocalTime;
using winsys::dos::FileStamp;
using winsys::dos::FindData;

LocalTime at(int year, int month, int day, int hour, int minute, int second) {
    LocalTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

// The default mask 0x16 admits hidden and system files and directories, so the same helper serves
// C:\DIR. A failed search is reported, but the test goes on with an empty record.
FindData find_one(DosMachine& m, const std::string& path, std::uint8_t mask = 0x16) {
    FindData data;
    EXPECT_TRUE(m.dos.find_first(m.task, path, mask, data).ok()) << path;
    return data;
}

TEST(DosStamp, PacksWithTwoSecondGranularityAndYearsFrom2000) {
    // Seconds are stored halved: 59 becomes 29 and unpacks as 58. The year is stored as its
    // distance from 1980, here 44.
    FileStamp stamp = winsys::dos::pack_stamp(at(2024, 2, 29, 23, 59, 59));
    EXPECT_EQ(stamp.date, (2024 - 1980) << 9 | 2 << 5 | 29);
    EXPECT_EQ(stamp.time, 23 << 11 | 59 << 5 | 29);
    LocalTime back = winsys::dos::unpack_stamp(stamp);
    EXPECT_EQ(back.second, 58);
    EXPECT_EQ(back.year, 2024);
    // A date before 1980 cannot be stored and becomes the earliest stamp, 1 January 1980 at
    // midnight.
    EXPECT_EQ(winsys::dos::pack_stamp(at(1970, 1, 1, 0, 0, 0)), (FileStamp{1 << 5 | 1, 0}));
}

TEST(DosDates, AFileWrittenThroughTheLayerCarriesTheMachineTime) {
    DosMachine m;
    // Moving the clock before the write tells the time of writing from the time the machine was
    // set up.
    m.clock.advance(60'000);
    m.put("C:\\NEW.TXT", "data");
    FileStamp expected = winsys::dos::stamp_from_host(m.clock.host_now());
    FindData data = find_one(m, "C:\\NEW.TXT");
    EXPECT_EQ(data.wr_date, expected.date);
    EXPECT_EQ(data.wr_time, expected.time);
    // The year 2003 comes from the machine's clock; the host's real time would show another year.
    EXPECT_EQ(winsys::dos::unpack_stamp({data.wr_date, data.wr_time}).year, 2003);
}

TEST(DosDates, AFileTouchedByAHostProgramShowsTheHostTime) {
    DosMachine m;
    m.put("C:\\HOST.TXT", "data");
    // The even second, 44, passes through the two-second stamp unchanged.
    std::time_t host_time = winsys::host_time_from_local(at(2011, 6, 5, 14, 20, 44));
    utimbuf times{host_time, host_time};
    ASSERT_EQ(::utime(m.host("c/HOST.TXT").c_str(), &times), 0);
    FindData data = find_one(m, "C:\\HOST.TXT");
    EXPECT_EQ((FileStamp{data.wr_date, data.wr_time}), winsys::dos::pack_stamp(at(2011, 6, 5, 14, 20, 44)));
}

TEST(DosDates, SetFileTimeSurvivesTheClose) {
    DosMachine m;
    auto handle = m.dos.create(m.task, "C:\\COPY.TXT", 0);
    ASSERT_TRUE(handle.ok());
    ASSERT_EQ(*m.dos.write(m.task, *handle, DosMachine::as_bytes("copied")), 6u);
    FileStamp source = winsys::dos::pack_stamp(at(1999, 12, 31, 12, 0, 2));
    // The stamp is set after the write, with the handle still open. Closing must then keep it and
    // not put the machine time in its place.
    ASSERT_TRUE(m.dos.set_file_time(m.task, *handle, source).ok());
    EXPECT_EQ(*m.dos.get_file_time(m.task, *handle), source);
    ASSERT_TRUE(m.dos.close(m.task, *handle).ok());
    FindData data = find_one(m, "C:\\COPY.TXT");
    EXPECT_EQ((FileStamp{data.wr_date, data.wr_time}), source);
}

TEST(DosDates, ADirectoryKeepsItsCreationStampWhenEntriesAreAdded) {
    DosMachine m;
    ASSERT_TRUE(m.dos.make_directory(m.task, "C:\\DIR").ok());
    FindData made = find_one(m, "C:\\DIR");
    EXPECT_EQ(made.attrib, winsys::dos::attribute::directory);
    // Without this step a directory wrongly stamped anew would carry the same time and go
    // unnoticed.
    m.clock.advance(3'600'000);
    m.put("C:\\DIR\\ADDED.TXT", "later");
    ASSERT_TRUE(m.dos.make_directory(m.task, "C:\\DIR\\SUB").ok());
    // Host systems usually update a directory's modification time when an entry is added, so the
    // layer cannot simply report that time.
    FindData after = find_one(m, "C:\\DIR");
    EXPECT_EQ(after.wr_date, made.wr_date);
    EXPECT_EQ(after.wr_time, made.wr_time);
    // The added file does carry a later time, which proves that the clock had moved.
    EXPECT_NE(find_one(m, "C:\\DIR\\ADDED.TXT").wr_time, made.wr_time);
}

} // namespace
} // namespace ordano::testing
