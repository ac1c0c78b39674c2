// Free space in cluster arithmetic, drive types, temporary files.
#include <gtest/gtest.h>

#include "tests/winsys/dos/dos_machine.h"

namespace ordano::testing {
namespace {

using winsys::dos::DosError;

// Checks the figures disk_free reports for limited and unlimited drives, the configured drive
// types, and the names of temporary files. The size given to DosMachine is in kilobytes and limits
// C: alone. Drive numbers differ between calls: disk_free takes 1 for A: and 0 for the current
// drive, while drive_type takes 0 for A:.
TEST(DosDisk, FreeSpaceHonoursTheLimitInClusters) {
    DosMachine m(1024); // 1 MB: 2048 sectors, one per cluster
    auto empty = m.dos.disk_free(m.task, 3);
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty->bytes_per_sector, 512);
    EXPECT_EQ(empty->sectors_per_cluster, 1);
    EXPECT_EQ(empty->total_clusters, 2048);
    EXPECT_EQ(empty->free_clusters, 2048);
    // 512 KB fills 1024 clusters of 512 bytes, half of the 2048; the 256 KB written later on the
    // host takes 512 more.
    m.put("C:\\HALF.BIN", std::string(512 * 1024, 'h'));
    EXPECT_EQ(m.dos.disk_free(m.task, 0)->free_clusters, 1024); // 0 = the current drive, C:
    // What a host program stored counts too.
    write_host_file(m.host("c/HOST.BIN"), std::string(256 * 1024, 'x'));
    EXPECT_EQ(m.dos.disk_free(m.task, 3)->free_clusters, 512);
    EXPECT_EQ(m.dos.disk_free(m.task, 8).error(), DosError::invalid_drive);
}

TEST(DosDisk, LargeDrivesAreCappedAsDosCounts) {
    DosMachine m(8ull * 1024 * 1024); // 8 GB
    auto free = m.dos.disk_free(m.task, 3);
    ASSERT_TRUE(free.ok());
    // 8 GB is 16777216 sectors, or 262144 clusters of 64, more than a 16-bit count can hold, so
    // the total stops at 65535.
    EXPECT_EQ(free->sectors_per_cluster, 64);
    EXPECT_EQ(free->total_clusters, 65535);
    // The 32-bit product the callers form stays within 2 GB.
    std::uint32_t kb = static_cast<std::uint32_t>(free->free_clusters) * free->sectors_per_cluster *
                       free->bytes_per_sector / 1024;
    EXPECT_LE(kb, 65535u * 32u);
    EXPECT_GT(kb, 0u);

    auto unlimited = m.dos.disk_free(m.task, 4); // D: has the host's size
    ASSERT_TRUE(unlimited.ok());
    // D: has no limit and the host's size varies, so only relations can be checked.
    EXPECT_GE(unlimited->total_clusters, unlimited->free_clusters);
    EXPECT_GT(unlimited->total_clusters, 0);
}

TEST(DosDisk, DriveTypesComeFromTheConfiguration) {
    DosMachine m;
    EXPECT_EQ(m.dos.drive_type(0), winsys::dos::DriveType::removable);
    EXPECT_EQ(m.dos.drive_type(2), winsys::dos::DriveType::fixed);
    // 1 is B:, which has no drive here; 26 and -1 lie outside the letters A: to Z:.
    EXPECT_EQ(m.dos.drive_type(1), std::nullopt);
    EXPECT_EQ(m.dos.drive_type(26), std::nullopt);
    EXPECT_EQ(m.dos.drive_type(-1), std::nullopt);
}

TEST(DosDisk, TemporaryFilesAreUniqueEmptyAndOnTheAskedDrive) {
    DosMachine m;
    // A last argument of 0 asks for a unique name and creates the file, so the same call twice
    // gives two names.
    auto first = m.dos.create_temp_file(m.task, 'D', "ord", 0);
    auto second = m.dos.create_temp_file(m.task, 'D', "ord", 0);
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(second.ok());
    EXPECT_NE(first->path, second->path);
    for (const auto& made : {*first, *second}) {
        EXPECT_EQ(made.path.substr(0, 7), "D:\\~ORD");
        EXPECT_EQ(made.path.substr(made.path.size() - 4), ".TMP");
        EXPECT_LE(made.path.size(), 66u);
        EXPECT_EQ(read_host_file(*m.dos.resolve_host_path(made.path, m.task)), "");
    }
    // Drive 0 means the current drive, C:. The "?" is dropped from the prefix, and a nonzero
    // number goes into the name in hex; no file is created then.
    auto named = m.dos.create_temp_file(m.task, 0, "x?y", 0x1234);
    ASSERT_TRUE(named.ok());
    EXPECT_EQ(named->path, "C:\\~XY1234.TMP");
    EXPECT_FALSE(std::filesystem::exists(m.host("c/~XY1234.TMP")));
    EXPECT_EQ(m.dos.create_temp_file(m.task, 'Q', "x", 0).error(), DosError::invalid_drive);
}

} // namespace
} // namespace ordano::testing
