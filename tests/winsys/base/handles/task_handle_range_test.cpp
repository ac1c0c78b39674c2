#include "winsys/base/handles/handle_pool.h"
#include "winsys/win16_types.h"

#include <gtest/gtest.h>

namespace winsys {
namespace {

TEST(HandlePoolOverTheTaskRange, HandsOutNonzeroHandlesCyclicallySkippingThoseInUse) {
    HandlePool pool({.first = 1, .step = 1, .last = 0xFFFF}); // the range of task handles
    HTASK first = *pool.issue();
    HTASK second = *pool.issue();
    EXPECT_NE(first, 0);
    EXPECT_NE(first, second);
    pool.retire(first);
    // The freed handle is not given straight back.
    HTASK third = *pool.issue();
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_TRUE(pool.in_use(third));
    EXPECT_FALSE(pool.in_use(first));
}

TEST(HandlePoolOverTheTaskRange, WrapsPastTheTopAndReportsExhaustion) {
    HandlePool pool({.first = 1, .step = 1, .last = 0xFFFF}); // the range of task handles
    HTASK last = 0;
    for (unsigned i = 0; i < 0xFFFFu; ++i) {
        std::optional<HTASK> h = pool.issue();
        ASSERT_TRUE(h.has_value()) << i;
        last = *h;
    }
    EXPECT_EQ(last, 0xFFFF);
    EXPECT_EQ(pool.issue(), std::nullopt);
    pool.retire(5);
    EXPECT_EQ(pool.issue(), HTASK{5}); // the wrap skips 0 and every taken handle
    EXPECT_EQ(pool.issue(), std::nullopt);
}

} // namespace
} // namespace winsys
