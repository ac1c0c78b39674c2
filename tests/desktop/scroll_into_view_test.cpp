// How far a window scrolls to bring an icon into view: a row of margin at the
// bottom, none needed at the top but a row beyond it.
#include <gtest/gtest.h>

#include "desktop/core/selection/item_selection.h"

namespace ordano::desktop {
namespace {

struct Case {
    int centre;
    int expected;
};

TEST(ScrollIntoView, DeltaForACentreAgainstAClientOf0To200WithRowsOf64) {
    const Case cases[] = {
        {32, 0},     // well inside
        {136, 0},    // exactly a row above the bottom
        {137, 1},    // one pixel lower: down by centre + row - bottom
        {250, 114},  // below the client
        {0, 0},      // on the top edge
        {-1, -65},   // above the top: up by top - centre + row
        {-100, -164},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scroll_delta_into_view(c.centre, 64, 0, 200), c.expected) << "centre " << c.centre;
}

} // namespace
} // namespace ordano::desktop
