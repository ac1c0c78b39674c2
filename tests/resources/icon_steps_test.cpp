// Next and Previous of the change-icon dialog, on the ids alone: the ranges
// each kind offers, the wraps round the gaps, and an id of the wrong range
// entering the set with the first step.
#include <gtest/gtest.h>

#include <set>

#include "resources/kestlang/icon_steps.h"

namespace ordano::resources {
namespace {

constexpr WORD kOther = 0x0020; // a place: every range

TEST(IconSteps, FirstIdsPerKind) {
    EXPECT_EQ(first_icon_id(kIconKindDocument), 41);
    EXPECT_EQ(first_icon_id(kIconKindCompartment), 1);
    EXPECT_EQ(first_icon_id(kIconKindService), 151);
    EXPECT_EQ(first_icon_id(kOther), 41);
}

TEST(IconSteps, NextAndPrevious) {
    struct Case {
        WORD kind;
        int from;
        IconStep step;
        int to;
    };
    const Case cases[] = {
        // Inside a range: one up, one down.
        {kIconKindDocument, 41, IconStep::next, 42},
        {kIconKindDocument, 42, IconStep::previous, 41},
        // Documents wrap 75 -> 41 and 41 -> 75.
        {kIconKindDocument, 75, IconStep::next, 41},
        {kIconKindDocument, 41, IconStep::previous, 75},
        // Compartments never leave 1-6.
        {kIconKindCompartment, 6, IconStep::next, 1},
        {kIconKindCompartment, 1, IconStep::previous, 6},
        // Services go 75 -> 102, 114 -> 151, 180 -> 41 and back; never 1-6.
        {kIconKindService, 75, IconStep::next, 102},
        {kIconKindService, 114, IconStep::next, 151},
        {kIconKindService, 180, IconStep::next, 41},
        {kIconKindService, 41, IconStep::previous, 180},
        {kIconKindService, 151, IconStep::previous, 114},
        {kIconKindService, 102, IconStep::previous, 75},
        // Every other kind: all four ranges in a ring.
        {kOther, 6, IconStep::next, 41},
        {kOther, 75, IconStep::next, 102},
        {kOther, 114, IconStep::next, 151},
        {kOther, 180, IconStep::next, 1},
        {kOther, 1, IconStep::previous, 180},
        {kOther, 41, IconStep::previous, 6},
        {kOther, 102, IconStep::previous, 75},
        {kOther, 151, IconStep::previous, 114},
        // Ids out of any range, as a header may hold them.
        {kIconKindDocument, 0, IconStep::previous, 75},
        {kIconKindCompartment, 500, IconStep::next, 1},
        {kIconKindService, 90, IconStep::next, 102},
        {kOther, 130, IconStep::previous, 114},
        // Mended: an id of the wrong range moves into the kind's set at the
        // first step (the gap rules alone would give 4, 51 and 2).
        {kIconKindDocument, 3, IconStep::next, 41},
        {kIconKindDocument, 3, IconStep::previous, 75},
        {kIconKindCompartment, 50, IconStep::next, 1},
        {kIconKindCompartment, 50, IconStep::previous, 6},
        {kIconKindCompartment, 110, IconStep::next, 1},
        {kIconKindService, 3, IconStep::next, 41},
        {kIconKindService, 3, IconStep::previous, 180},
        {kIconKindDocument, 110, IconStep::previous, 75},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(step_icon_id(c.kind, c.from, c.step), c.to)
            << "kind " << c.kind << " from " << c.from << (c.step == IconStep::next ? " next" : " previous");
    }
}

TEST(IconSteps, EveryStepLandsInTheSetAndARoundVisitsAllOfIt) {
    for (WORD kind : {kIconKindDocument, kIconKindCompartment, kIconKindService, kOther}) {
        int size = 0;
        for (int id = 1; id <= 180; ++id) size += icon_in_set(kind, id) ? 1 : 0;
        for (IconStep step : {IconStep::next, IconStep::previous}) {
            int id = first_icon_id(kind);
            std::set<int> seen;
            for (int n = 0; n < size; ++n) {
                const int after = step_icon_id(kind, id, step);
                ASSERT_TRUE(icon_in_set(kind, after)) << "kind " << kind << " from " << id;
                seen.insert(after);
                id = after;
            }
            EXPECT_EQ(id, first_icon_id(kind)) << "kind " << kind << ": a round of " << size << " steps";
            EXPECT_EQ(static_cast<int>(seen.size()), size) << "kind " << kind;
        }
        EXPECT_LE(size, kMostIconSteps);
    }
}

} // namespace
} // namespace ordano::resources
