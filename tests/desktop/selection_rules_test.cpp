// The arithmetic of selection and drops: how far a window scrolls to bring an
// icon into view (a row of margin at the bottom, a row beyond the top), and
// which dropped compartment templates a compartment window refuses.
#include <gtest/gtest.h>

#include "desktop/core/selection/item_selection.h"
#include "desktop/core/selection/template_creation.h"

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

TEST(TemplateLevels, AWindowOfLevelTRefusesCompartmentTemplatesOfLevelTAndAbove) {
    struct Level {
        INT window;
        INT template_level;
        bool refused;
    };
    const Level cases[] = {
        {5, 4, false}, {5, 5, true}, {5, 6, true},  {1, 1, true},   {47, 46, false}, {47, 47, true},
        {0, 5, false},  // no compartment shown (desktop, archive)
        {5, -3, false}, // a document template
        {5, 48, false}, // a document type above the levels
        {-1, 3, false}, // a DOS directory window
    };
    for (const Level& c : cases)
        EXPECT_EQ(level_refused(c.window, c.template_level), c.refused) << c.window << " " << c.template_level;
}

} // namespace
} // namespace ordano::desktop
