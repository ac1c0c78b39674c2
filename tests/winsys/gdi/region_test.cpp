/*
 * Checks region arithmetic against a plain per-pixel rule rather than against expected box lists.
 * Table cases build two regions by uniting boxes, apply one operation and compare membership over
 * a small grid, then check that the resulting boxes are disjoint, the area matches and the bounds
 * are tight. The other tests cover merging back into one rectangle, offsets, comparison by covered
 * area, empty regions and the conversion between Box and RECT.
 */
#include <gtest/gtest.h>

#include <vector>

#include "winsys/gdi/region.h"

using winsys::gdi::Box;
using winsys::gdi::Region;

namespace {

Region region_of(std::initializer_list<Box> boxes) {
    Region region;
    for (const Box& box : boxes) region.unite(box);
    return region;
}

// Every pixel of the region, checked against a brute-force membership rule.
template <typename Rule>
void expect_pixels(const Region& region, Rule&& rule) {
    // The grid starts at -2 and ends at 23, so pixels just outside the regions are checked as
    // well. ASSERT_EQ leaves only this helper at the first mismatch; the calling test goes on with
    // its other checks.
    for (int y = -2; y < 24; ++y)
        for (int x = -2; x < 24; ++x)
            ASSERT_EQ(region.contains(x, y), rule(x, y)) << "at " << x << "," << y;
}

bool disjoint(const Region& region) {
    auto boxes = region.boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].overlaps(boxes[j])) return false;
    return true;
}

enum class Op { unite, intersect, subtract };

struct RegionCase {
    const char* name;
    std::vector<Box> a;
    Op op;
    std::vector<Box> b;
    // Pixels covered, with right and bottom exclusive. UnionOverlapping gives 100 + 100 - 25 =
    // 175.
    long long area;
};

class RegionOps : public ::testing::TestWithParam<RegionCase> {};

TEST_P(RegionOps, MatchesPixelRuleAndStaysDisjoint) {
    const RegionCase& c = GetParam();
    Region a;
    for (const Box& box : c.a) a.unite(box);
    Region b;
    for (const Box& box : c.b) b.unite(box);
    // The operation works on a copy because the pixel rule below still needs the untouched a.
    Region result = a;
    switch (c.op) {
    case Op::unite: result.unite(b); break;
    case Op::intersect: result.intersect(b); break;
    case Op::subtract: result.subtract(b); break;
    }
    expect_pixels(result, [&](int x, int y) {
        bool in_a = a.contains(x, y);
        bool in_b = b.contains(x, y);
        switch (c.op) {
        case Op::unite: return in_a || in_b;
        case Op::intersect: return in_a && in_b;
        case Op::subtract: return in_a && !in_b;
        }
        return false;
    });
    EXPECT_TRUE(disjoint(result));
    EXPECT_EQ(result.area(), c.area);
    // The bounding box is tight.
    Box bounds;
    // The fold starts from a default Box, so IntersectOverlapping reaches {5, 5, 10, 10} only if
    // the union ignores an empty operand. When nothing is left, bounds() must equal that default
    // Box.
    for (const Box& box : result.boxes()) bounds = bounds.bounding_union(box);
    EXPECT_EQ(result.bounds(), bounds);
}

// SubtractStrip removes a row and a column of 20 pixels that share one: 400 - 20 - 20 + 1 = 361.
// IntersectTwoPieces keeps two pixels of each piece in a single row, so 4. The second box of
// UnionWithEmpty has no width and adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionOps,
    ::testing::Values(
        RegionCase{"UnionOverlapping", {{0, 0, 10, 10}}, Op::unite, {{5, 5, 15, 15}}, 175},
        RegionCase{"UnionContained", {{0, 0, 10, 10}}, Op::unite, {{2, 2, 4, 4}}, 100},
        RegionCase{"UnionDisjoint", {{0, 0, 2, 2}}, Op::unite, {{5, 5, 7, 7}}, 8},
        RegionCase{"UnionWithEmpty", {{0, 0, 3, 3}}, Op::unite, {{4, 4, 4, 9}}, 9},
        RegionCase{"IntersectOverlapping", {{0, 0, 10, 10}}, Op::intersect, {{5, 5, 15, 15}}, 25},
        RegionCase{"IntersectTouchingEdges", {{0, 0, 10, 10}}, Op::intersect, {{10, 0, 20, 10}}, 0},
        RegionCase{"IntersectTwoPieces", {{0, 0, 4, 20}, {8, 0, 12, 20}}, Op::intersect, {{2, 5, 10, 6}}, 4},
        RegionCase{"SubtractHole", {{0, 0, 10, 10}}, Op::subtract, {{3, 3, 6, 6}}, 91},
        RegionCase{"SubtractAll", {{2, 2, 8, 8}}, Op::subtract, {{0, 0, 10, 10}}, 0},
        RegionCase{"SubtractCorner", {{0, 0, 10, 10}}, Op::subtract, {{5, -5, 15, 5}}, 75},
        RegionCase{"SubtractStrip", {{0, 0, 20, 20}}, Op::subtract, {{0, 5, 20, 6}, {5, 0, 6, 20}}, 361},
        RegionCase{"SubtractNothing", {{0, 0, 5, 5}}, Op::subtract, {{6, 6, 9, 9}}, 25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Region, NeighbouringInvalidationsMergeBackIntoOneRectangle) {
    // Rows of a repaint invalidated one by one, and a covered area re-added.
    Region region;
    for (int y = 0; y < 10; ++y) region.unite(Box{0, y * 2, 30, y * 2 + 2});
    region.unite(Box{5, 5, 10, 10});
    ASSERT_EQ(region.boxes().size(), 1u);
    EXPECT_EQ(region.bounds(), (Box{0, 0, 30, 20}));
    // Punching a hole and filling it again gives one rectangle too.
    region.subtract(Box{10, 10, 12, 12});
    EXPECT_GT(region.boxes().size(), 1u);
    region.unite(Box{10, 10, 12, 12});
    EXPECT_EQ(region.boxes().size(), 1u);
}

TEST(Region, OffsetSameAreaAndEmptyBounds) {
    // The same L shape of 24 pixels, cut once into columns and once into rows, so the comparison
    // must not depend on how the boxes are split.
    Region a = region_of({{0, 0, 4, 4}, {4, 0, 8, 2}});
    Region b = region_of({{0, 0, 8, 2}, {0, 2, 4, 4}});
    EXPECT_TRUE(a.same_area(b));
    b.offset(1, 0);
    EXPECT_FALSE(a.same_area(b));
    EXPECT_TRUE(b.contains(8, 0));
    EXPECT_FALSE(b.contains(0, 0));
    EXPECT_EQ(b.bounds(), (Box{1, 0, 9, 4}));
    Region empty;
    EXPECT_TRUE(empty.bounds().empty());
    empty.intersect(Box{0, 0, 10, 10});
    EXPECT_TRUE(empty.empty());
    // The argument is the region being changed, so subtract must cope with its operand aliasing
    // itself.
    a.subtract(a);
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(a.bounds().empty());
}

TEST(Box, RectConversionClampsToSixteenBits) {
    RECT rect = Box{-40000, 0, 40000, 10}.to_rect();
    EXPECT_EQ(rect.left, -32768);
    EXPECT_EQ(rect.right, 32767);
    EXPECT_EQ(Box::from_rect(RECT{1, 2, 3, 4}), (Box{1, 2, 3, 4}));
}

} // namespace
