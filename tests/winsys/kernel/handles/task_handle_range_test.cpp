/*
 * Checks how the task handle pool walks its 16-bit range: a freed handle comes back only once the
 * cycle reaches it again, and a full pool reports that with nullopt.
 */
#include "winsys/kernel/tasks/task_handle_pool.h"

#include <gtest/gtest.h>

namespace winsys::kernel {
namespace {

TEST(TaskHandlePool, HandsOutNonzeroHandlesCyclicallySkippingThoseInUse) {
    TaskHandlePool pool;
    HTASK first = *pool.acquire();
    HTASK second = *pool.acquire();
    EXPECT_NE(first, 0);
    EXPECT_NE(first, second);
    pool.release(first);
    // The freed handle is not given straight back.
    HTASK third = *pool.acquire();
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_TRUE(pool.in_use(third));
    EXPECT_FALSE(pool.in_use(first));
}

TEST(TaskHandlePool, WrapsPastTheTopAndReportsExhaustion) {
    TaskHandlePool pool;
    HTASK last = 0;
    // 0xFFFF rounds take the handles 1 to 0xFFFF, 0 being left out of the 16-bit range, so the
    // next acquire finds none free.
    for (unsigned i = 0; i < 0xFFFFu; ++i) {
        std::optional<HTASK> h = pool.acquire();
        ASSERT_TRUE(h.has_value()) << i;
        last = *h;
    }
    EXPECT_EQ(last, 0xFFFF);
    EXPECT_EQ(pool.acquire(), std::nullopt);
    pool.release(5);
    EXPECT_EQ(pool.acquire(), HTASK{5}); // the wrap skips 0 and every taken handle
    EXPECT_EQ(pool.acquire(), std::nullopt);
}

} // namespace
} // namespace winsys::kernel
