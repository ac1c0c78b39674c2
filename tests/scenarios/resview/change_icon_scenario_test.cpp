// KESTLANG's CHANGEICON as its callers run it, through RESVIEW: the first
// id of each kind, Next and Previous round the gaps and over the ids that
// have no icon (72-75, 175-180 ...), an id of another kind's range entering
// the set at the first step, OK and Cancel; and the help topic it tells the
// desktop.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "resources/kestlang/kestlang_module.h"
#include "tests/resources/expected_controls.h"
#include "tests/scenarios/resview/resview_machine.h"

namespace ordano::scenarios::resview {
namespace {

struct Case {
    int kind;
    int current;
    const char* steps; // button texts pressed, blank-separated
    const char* ending; // "OK" or "Cancel"
    int chosen;
};

const Case kCases[] = {
    // Documents: 41-71 have icons, 72-75 none.
    {1, 0, "", "OK", 41},
    {1, 50, "Next Next Previous", "OK", 51},
    {1, 71, "Next", "OK", 41},
    {1, 41, "Previous", "OK", 71},
    {1, 50, "Next Next", "Cancel", 0},
    // Shown unchanged; the first step moves into the set (mended).
    {1, 3, "", "OK", 3},
    {1, 3, "Next", "OK", 41},
    {1, 3, "Previous", "OK", 71},
    // Compartments never leave 1-6.
    {4, 0, "", "OK", 1},
    {4, 6, "Next", "OK", 1},
    {4, 1, "Previous", "OK", 6},
    {4, 50, "Next", "OK", 1},
    {4, 50, "Previous", "OK", 6},
    // Services: documents, places, services and tools; never 1-6.
    {16, 0, "", "OK", 151},
    {16, 151, "Previous", "OK", 114},
    {16, 114, "Next", "OK", 151},
    {16, 71, "Next", "OK", 102},
    {16, 174, "Next", "OK", 41},
    {16, 41, "Previous", "OK", 174},
    {16, 3, "Next", "OK", 41},
    // Any other kind: all four ranges.
    {2, 0, "", "OK", 41},
    {2, 6, "Next", "OK", 41},
    {2, 41, "Previous", "OK", 6},
    {2, 1, "Previous", "OK", 174},
    {2, 174, "Next", "OK", 1},
};

TEST(ChangeIcon, NextPreviousOkAndCancel) {
    ResviewMachine m;
    for (const Case& c : kCases) {
        std::string script = resview("changeicon " + std::to_string(c.kind) + " " + std::to_string(c.current));
        std::istringstream steps(c.steps);
        for (std::string step; steps >> step;) script += "press " + step + "\n";
        script += std::string("press ") + c.ending + "\nexpect-message Chosen icon: " + std::to_string(c.chosen) +
                  ".\npress OK\n";
        const auto run = m.run(script);
        EXPECT_EQ(run.status, 0) << "kind " << c.kind << " from " << c.current << " [" << c.steps << "] "
                                 << c.ending << ": " << run.output;
    }
}

TEST(ChangeIcon, TellsTheDesktopItsTopicOnOpeningOnAskingAndOnActivation) {
    ResviewMachine m;
    auto run = m.run("start C:\\ORDANO\\DESKSPY.EXE\n" + resview("changeicon 1 41"));
    ASSERT_EQ(run.status, 0) << run.output;
    // Opening, its first activation, and the answer to the spy's 2002 (as
    // the help window asks when it opens).
    EXPECT_EQ(m.scenario().lines("help"), (std::vector<std::string>(3, "help 2049")));

    const HWND dialog = m.scenario().window("Change Icon");
    ASSERT_NE(dialog, 0);
    const RECT box = m.scenario().rect(dialog);
    run = m.run("click 880 560\n"); // the spy's window takes the activation
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(m.scenario().lines("help").size(), 3u);
    run = m.run("click " + std::to_string(box.left + 40) + " " + std::to_string(box.top + 8) + "\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(m.scenario().lines("help").size(), 4u) << "activation did not tell the topic";
    run = m.run("press OK\nexpect-message Chosen icon: 41.\n");
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(ChangeIcon, ADialogThatCannotBeMadeGivesMinusOne) {
    // The allocations up to the open dialog are counted; then each in turn
    // fails on a fresh machine until the dialog's own does.
    const auto plan = [](int nth) { return winsys::FaultPlan{.ops = winsys::mask_of(winsys::FaultOp::allocation), .nth = nth}; };
    int counted = 0;
    {
        ResviewMachine m;
        m.scenario().machine().faults().arm(plan(1 << 30));
        const auto run = m.run(resview("changeicon 1 41"));
        ASSERT_EQ(run.status, 0) << run.output;
        ASSERT_NE(m.scenario().window("Change Icon"), 0);
        counted = m.scenario().machine().faults().counted();
    }
    for (int nth = 1; nth <= counted; ++nth) {
        ResviewMachine m;
        m.scenario().machine().faults().arm(plan(nth));
        m.run(resview("changeicon 1 41"));
        if (m.box_text() != "Chosen icon: -1.") continue;
        EXPECT_EQ(m.scenario().window("Change Icon"), 0);
        const auto run = m.run("press OK\nexpect-no-window RESVIEW\n");
        EXPECT_EQ(run.status, 0) << run.output;
        return;
    }
    ADD_FAILURE() << "none of " << counted << " failed allocations made CHANGEICON give -1";
}

// The icon shown, pixel for pixel where it is opaque, at the top left of the
// icon place: on opening and after each step.
void expect_icon_in_place(ResviewMachine& m, int id) {
    const auto table = ordano::testing::resources_of(ordano::resources::kestlang_definition("KESTLANG"));
    const auto icon = table.icon(winsys::resources::ResourceName(static_cast<WORD>(id)));
    ASSERT_TRUE(icon.has_value()) << id;
    const RECT place = m.scenario().control_rect("Change Icon", 1613);
    const auto& screen = m.scenario().machine().graphics().framebuffer();
    int opaque = 0;
    for (int y = 0; y < icon->height; ++y)
        for (int x = 0; x < icon->width; ++x) {
            const std::uint32_t pixel = icon->pixel(x, y);
            if ((pixel >> 24) == 0) continue;
            ++opaque;
            ASSERT_EQ(screen.at(place.left + x, place.top + y) & 0xFFFFFFu, pixel & 0xFFFFFFu)
                << "icon " << id << " at " << x << "," << y;
        }
    EXPECT_GT(opaque, 100);
}

TEST(ChangeIcon, PaintsTheIconAtTheTopLeftOfItsPlace) {
    ResviewMachine m;
    auto run = m.run(resview("changeicon 1 41"));
    ASSERT_EQ(run.status, 0) << run.output;
    expect_icon_in_place(m, 41);
    run = m.run("press Next\n");
    ASSERT_EQ(run.status, 0) << run.output;
    expect_icon_in_place(m, 42);
    run = m.run("press Previous\npress Previous\n");
    ASSERT_EQ(run.status, 0) << run.output;
    expect_icon_in_place(m, 71);
}

TEST(ChangeIcon, WithoutADesktopNothingIsTold) {
    ResviewMachine m;
    const auto run = m.run(resview("changeicon 16 0") + "press Next\npress OK\nexpect-message Chosen icon: 152.\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(m.scenario().lines("help").empty());
}

} // namespace
} // namespace ordano::scenarios::resview
