/*
 * Checks that a pool issues each number of its range once, returns nothing when the range is used
 * up, and goes round the other numbers before a retired one comes back.
 */
#include "winsys/base/handles/handle_pool.h"

#include <gtest/gtest.h>

#include <set>

namespace winsys {
namespace {

TEST(HandlePool, IssuesEachNumberOnceUntilFull) {
    HandlePool pool({.first = 0x100, .step = 4, .last = 0x10C, .start = 0});
    std::set<std::uint16_t> issued;
    for (int i = 0; i < 4; ++i) {
        auto handle = pool.issue();
        ASSERT_TRUE(handle);
        EXPECT_EQ((*handle - 0x100) % 4, 0);
        issued.insert(*handle);
    }
    EXPECT_EQ(issued, (std::set<std::uint16_t>{0x100, 0x104, 0x108, 0x10C}));
    EXPECT_FALSE(pool.issue());
    pool.retire(0x108);
    EXPECT_EQ(pool.issue(), 0x108); // the only free one
}

TEST(HandlePool, AFreedNumberComesBackOnlyAfterTheOthers) {
    // Start is counted in steps: 0x100 + 3 * 4 = 0x10C.
    HandlePool pool({.first = 0x100, .step = 4, .last = 0x110, .start = 3});
    auto first = pool.issue();
    EXPECT_EQ(first, 0x10C); // numbering starts where asked
    pool.retire(*first);
    std::set<std::uint16_t> next;
    // Takes the other four numbers of the range, so the retired one is next.
    for (int i = 0; i < 4; ++i) next.insert(*pool.issue());
    EXPECT_FALSE(next.contains(*first));
    EXPECT_EQ(pool.issue(), first);
    pool.retire(0x102); // not a number of this pool: ignored
    EXPECT_FALSE(pool.issue());
}

} // namespace
} // namespace winsys
