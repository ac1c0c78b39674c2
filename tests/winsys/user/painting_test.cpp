// Update regions and painting: WM_PAINT from invalidation, BeginPaint's
// rectangle, erasing with the class brush, clipping to what is visible,
// redraw styles, ScrollWindow, and the window's scroll bar.
#include "user_test_machine.h"

#include <gmock/gmock.h>

namespace winsys::user::testing {
namespace {

using ::testing::ElementsAre;

// These three are overwritten by each WM_PAINT, so a test sees only the last paint and must
// arrange for the window it cares about to be that one.
RECT paint_rect_seen{};
bool erase_owed_seen = false;
HDC paint_dc_seen = 0;

// The message is recorded before BeginPaint, so the WM_ERASEBKGND that BeginPaint sends appears
// after WM_PAINT in the trace. That erase falls through to DefWindowProc, which fills with the
// class brush.
LRESULT CALLBACK painting_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    trace().record(hwnd, message, wparam, lparam);
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        paint_dc_seen = BeginPaint(hwnd, &ps);
        paint_rect_seen = ps.rcPaint;
        erase_owed_seen = ps.fErase != FALSE;
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

// Pops messages until the queue is empty, handling them.
void pump() {
    // The loop ends only because the procedure calls BeginPaint, which validates the update
    // region; a visible window left invalid would get WM_PAINT again and again.
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) DispatchMessage(&msg);
}

TEST(Painting, InvalidationMakesAPaintWithItsRectangleAndTheClassBrushErases) {
    UserMachine m;
    register_test_class("P", 0, painting_procedure, 0, static_cast<HBRUSH>(13)); // a system colour + 1
    HWND p = CreateWindow("P", "", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, 0, 0, 0, nullptr);
    // Uses up the paint owed from creation, so that the trace and the update region hold only what
    // this test causes.
    pump();
    trace().clear();
    RECT r{20, 10, 60, 30};
    InvalidateRect(p, &r, TRUE);
    RECT second{50, 20, 80, 40};
    // The pending rectangle becomes the bounds of both, (20, 10, 80, 40). Passing FALSE here must
    // not cancel the erase that the first call asked for.
    InvalidateRect(p, &second, FALSE);
    RECT pending;
    EXPECT_TRUE(GetUpdateRect(p, &pending, FALSE));
    EXPECT_EQ(pending.left, 20);
    EXPECT_EQ(pending.bottom, 40);
    m.surface().fills.clear();
    pump();
    EXPECT_THAT(trace().lines(), ElementsAre("P:WM_PAINT", "P:WM_ERASEBKGND"));
    EXPECT_EQ(paint_rect_seen.left, 20);
    EXPECT_EQ(paint_rect_seen.right, 80);
    // The erase was done inside BeginPaint, so fErase tells the program that it owes none.
    EXPECT_FALSE(erase_owed_seen);
    ASSERT_EQ(m.surface().fills.size(), 1u);
    EXPECT_EQ(m.surface().fills[0].brush, 13);
    EXPECT_EQ(m.surface().fills[0].dc, paint_dc_seen);
    EXPECT_TRUE(m.surface().find(paint_dc_seen)->released);
    EXPECT_FALSE(GetUpdateRect(p, nullptr, FALSE));
    // Validated before its turn: no paint.
    trace().clear();
    // The erase request goes too: validating the whole window leaves neither WM_PAINT nor
    // WM_ERASEBKGND to come.
    InvalidateRect(p, nullptr, TRUE);
    ValidateRect(p, nullptr);
    pump();
    EXPECT_TRUE(trace().lines().empty());
}

TEST(Painting, UpdateWindowPaintsAtOnceAndHiddenWindowsGetNoPaint) {
    UserMachine m;
    register_test_class("P", 0, painting_procedure);
    HWND p = CreateWindow("P", "", WS_POPUP, 0, 0, 100, 100, 0, 0, 0, nullptr);
    InvalidateRect(p, nullptr, FALSE);
    pump();
    EXPECT_TRUE(trace().only({"WM_PAINT"}).empty()) << "a hidden window is not painted";
    // Shows the window without activating it. The trace is cleared afterwards, so the WM_PAINT
    // found below can only come from UpdateWindow, with no pump in between.
    ShowWindow(p, SW_SHOWNA);
    trace().clear();
    UpdateWindow(p);
    EXPECT_THAT(trace().only({"WM_PAINT"}), ElementsAre("P:WM_PAINT"));
    UpdateWindow(p); // nothing left to paint
    EXPECT_EQ(trace().only({"WM_PAINT"}).size(), 1u);
}

TEST(Painting, BeginPaintDrawsOnlyWhereTheWindowIsNotCovered) {
    UserMachine m;
    register_test_class("P", 0, painting_procedure);
    HWND below = CreateWindow("P", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, 0, 0, 0, nullptr);
    HWND above = CreateWindow("P", "", WS_POPUP | WS_VISIBLE, 100, 50, 300, 200, 0, 0, 0, nullptr);
    pump();
    InvalidateRect(below, nullptr, FALSE);
    // Only the lower window may stay invalid; otherwise paint_dc_seen could belong to the upper
    // one.
    ValidateRect(above, nullptr);
    m.surface().dcs.clear();
    pump();
    const RecordingSurface::Dc* dc = m.surface().find(paint_dc_seen);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->owner, below);
    RECT covered{100, 50, 400, 250};
    int area = 0;
    for (const RECT& r : dc->clip) {
        EXPECT_TRUE(is_empty(intersection(r, covered))) << "draws under the window above";
        area += width(r) * height(r);
    }
    // The windows overlap from (100, 50) to (300, 200), which is 200 by 150, so 60000 - 30000 =
    // 30000 pixels remain to draw on. The sum catches a clip that leaves out too much, which the
    // overlap check in the loop would not.
    EXPECT_EQ(area, 300 * 200 - 200 * 150);
    // GetDC(NULL) draws on the whole screen.
    HDC screen = GetDC(0);
    const RecordingSurface::Dc* sdc = m.surface().find(screen);
    ASSERT_NE(sdc, nullptr);
    ASSERT_EQ(sdc->clip.size(), 1u);
    EXPECT_EQ(sdc->clip[0].right, 1024);
    EXPECT_EQ(ReleaseDC(0, screen), 1);
}

TEST(Painting, ResizingInvalidatesEverythingOnlyWithTheRedrawStyles) {
    UserMachine m;
    register_test_class("Plain", 0, painting_procedure);
    register_test_class("Redraw", CS_HREDRAW | CS_VREDRAW, painting_procedure);
    for (const char* cls : {"Plain", "Redraw"}) {
        HWND w = CreateWindow(cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
        pump();
        // Only the width grows, from 100 to 150. Without redraw styles just the new strip from 100
        // to 150 is invalid; with CS_HREDRAW the whole client area is, so left is 0.
        SetWindowPos(w, 0, 0, 0, 150, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT pending{};
        GetUpdateRect(w, &pending, FALSE);
        EXPECT_EQ(pending.left, std::string(cls) == "Plain" ? 100 : 0) << cls;
        EXPECT_EQ(pending.right, 150) << cls;
        DestroyWindow(w);
    }
}

TEST(Painting, ScrollWindowMovesPixelsAndChildrenAndInvalidatesWhatItUncovers) {
    UserMachine m;
    register_test_class("P", 0, painting_procedure);
    HWND p = CreateWindow("P", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, 0, 0, 0, nullptr);
    HWND child = CreateWindow("P", "", WS_CHILD | WS_VISIBLE, 10, 40, 20, 20, p, 0, 0, nullptr);
    pump();
    // Moving the content up by 30 uncovers the bottom strip, 70 to 100, and takes the child from
    // top 40 to 10. The parent sits at the screen origin, so the child's screen position equals
    // its client position.
    ScrollWindow(p, 0, -30, nullptr, nullptr);
    RECT pending;
    ASSERT_TRUE(GetUpdateRect(p, &pending, FALSE));
    EXPECT_EQ(pending.top, 70);
    EXPECT_EQ(pending.bottom, 100);
    RECT moved;
    GetWindowRect(child, &moved);
    EXPECT_EQ(moved.top, 10);
    ASSERT_EQ(m.surface().moves.size(), 1u);
    EXPECT_EQ(m.surface().moves[0].dy, -30);
}

TEST(ScrollBar, SetScrollRangeShowsAndHidesTheBarAndTheClientAreaFollows) {
    UserMachine m;
    register_test_class("P");
    HWND p = CreateWindow("P", "", WS_POPUP | WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0, 0, nullptr);
    RECT client;
    GetClientRect(p, &client);
    EXPECT_EQ(client.right, 192);
    trace().clear();
    // A range that is not empty adds WS_VSCROLL, and the bar takes 16 from the client width of 200
    // - 2 * 4 = 192.
    SetScrollRange(p, SB_VERT, 0, 50, TRUE);
    GetClientRect(p, &client);
    EXPECT_EQ(client.right, 192 - 16);
    EXPECT_NE(GetWindowLong(p, GWL_STYLE) & static_cast<LONG>(WS_VSCROLL), 0);
    // The return value is the previous position, 0, not the new one.
    EXPECT_EQ(SetScrollPos(p, SB_VERT, 80, TRUE), 0);
    EXPECT_EQ(GetScrollPos(p, SB_VERT), 50) << "clamped to the range";
    // An empty range hides the bar again and pulls the position of 50 back to 0.
    SetScrollRange(p, SB_VERT, 0, 0, TRUE);
    GetClientRect(p, &client);
    EXPECT_EQ(client.right, 192);
    EXPECT_EQ(GetScrollPos(p, SB_VERT), 0);
    // Just two size messages, one for each change of the bar; moving the position sends none. The
    // height of 72 is 100 less 24 at the top and 4 at the bottom.
    EXPECT_THAT(trace().only({"WM_SIZE"}), ElementsAre("P:WM_SIZE 0 176x72", "P:WM_SIZE 0 192x72"));
}

} // namespace
} // namespace winsys::user::testing
