// Dialogs made from templates: what cannot be made, modal dialogs and their
// owners, the focus rule of WM_INITDIALOG, dialog units from the template's
// font, nested and modeless dialogs, templates already in memory.
#include "tests/winsys/user/dialogs/dialog_machine.h"

#include <gtest/gtest.h>

#include <cstring>

#include "winsys/gdi/gdi_api.h"
#include "winsys/kernel/memory/memory_api.h"
#include "winsys/kernel/modules/module_api.h"
#include "winsys/user/user_api.h"

namespace winsys::user::dialogs::testing {
namespace {

// A plain top-level window whose procedure is DefWindowProc, so what happens to it comes from the
// system or from the dialog code. Pass false to get an owner that exists but is not shown.
HWND make_owner(bool visible) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "DlgOwner";
    RegisterClass(&wc);
    return CreateWindow("DlgOwner", "Owner", WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0), 50, 40, 400, 300, 0, 0,
                        0, nullptr);
}

// Gives each test a fresh machine. Code passed to m.run executes as a program's task, and run
// comes back once the system is idle, even if that program still sits in a modal loop. The tests
// then use m.driver() to act as the user. Whatever such a loop still refers to, above all a Probe,
// must therefore live outside the lambda.
class DialogCreation : public ::testing::Test {
  protected:
    DialogMachine m;
};

TEST_F(DialogCreation, WhatCannotBeMadeGivesMinusOneAndLeavesTheOwnerEnabled) {
    std::vector<int> results;
    bool owner_enabled = false;
    bool fault_hit = false;
    m.run([&] {
        HWND owner = make_owner(true);
        Probe probe;
        // Each call fails for its own reason: an id without a template, a template that cannot be
        // built, and no module to look in.
        results.push_back(DialogBoxParam(m.library(), MAKEINTRESOURCE(999), owner, probe_procedure, as_param(probe)));
        results.push_back(DialogBoxParam(m.library(), MAKEINTRESOURCE(kBroken), owner, probe_procedure, as_param(probe)));
        results.push_back(DialogBoxParam(0, MAKEINTRESOURCE(kSample), owner, probe_procedure, as_param(probe)));
        // Makes the first allocation from here on fail, so a template that normally works runs out
        // of memory.
        m.machine().faults().arm(FaultPlan{.ops = mask_of(FaultOp::allocation), .nth = 1});
        results.push_back(DialogBoxParam(m.library(), MAKEINTRESOURCE(kSample), owner, probe_procedure, as_param(probe)));
        // Read before disarming, to show that the failure really took place and the -1 did not
        // come from elsewhere.
        fault_hit = m.machine().faults().hit();
        m.machine().faults().disarm();
        owner_enabled = IsWindowEnabled(owner) != FALSE;
        // CreateDialog reports failure as 0 where DialogBoxParam uses -1; the mapping lets one
        // vector check all five.
        results.push_back(CreateDialog(m.library(), MAKEINTRESOURCE(kBroken), owner, probe_procedure) == 0 ? -1 : 0);
    });
    EXPECT_EQ(results, (std::vector<int>{-1, -1, -1, -1, -1}));
    EXPECT_TRUE(fault_hit);
    EXPECT_TRUE(owner_enabled);
    // A failed creation must not leave a half-made window behind.
    EXPECT_FALSE(m.driver().find_window("Broken").has_value());
}

TEST_F(DialogCreation, AModalDialogDisablesItsOwnerUntilEndDialogAndReturnsItsValue) {
    Probe probe;
    HWND owner = 0;
    bool enabled_after = false;
    HWND active_after = 0;
    m.run([&] {
        owner = make_owner(true);
        // Does not return while the dialog is open. The first m.run ends with the task waiting in
        // here, and the two lines after it run only once OK has been pressed.
        probe.result = DialogBoxParam(m.library(), MAKEINTRESOURCE(kSample), owner, probe_procedure, as_param(probe));
        // Seen before the task ends and its windows go.
        enabled_after = IsWindowEnabled(owner) != FALSE;
        active_after = GetActiveWindow();
    });
    ASSERT_NE(probe.dialog, 0);
    // The pointer given as the last argument has arrived in WM_INITDIALOG.
    EXPECT_EQ(probe.init_param, as_param(probe));
    EXPECT_TRUE(probe.shown);
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), probe.dialog);
    // -100 is what the probe holds until DialogBoxParam returns and overwrites it.
    EXPECT_EQ(probe.result, -100) << "still in its loop";
    // WM_INITDIALOG answered TRUE: the first tab stop has the focus.
    EXPECT_EQ(probe.init_focus, GetDlgItem(probe.dialog, kName));
    EXPECT_EQ(GetFocus(), GetDlgItem(probe.dialog, kName));

    // OK ends the dialog with its own id, 1, which becomes the return value. The owner has to be
    // enabled again for the activation to come back to it.
    ASSERT_TRUE(m.driver().press("OK").ok());
    EXPECT_EQ(probe.result, 1);
    EXPECT_FALSE(IsWindow(probe.dialog));
    EXPECT_TRUE(enabled_after);
    EXPECT_EQ(active_after, owner);
}

TEST_F(DialogCreation, AProcedureThatSetsTheFocusItselfKeepsIt) {
    Probe probe;
    // FALSE tells the dialog code that the procedure has set the focus itself. With TRUE the focus
    // would go to the first tab stop, as in the test above.
    probe.init_answer = FALSE;
    probe.focus_in_init = kCheck;
    m.run([&] { probe.result = DialogBoxParam(m.library(), MAKEINTRESOURCE(kSample), 0, probe_procedure, as_param(probe)); });
    ASSERT_NE(probe.dialog, 0);
    EXPECT_EQ(GetFocus(), GetDlgItem(probe.dialog, kCheck));
    ASSERT_TRUE(m.driver().key("escape").ok());
    // Escape acts as the Cancel button, whose id is 2.
    EXPECT_EQ(probe.result, 2);
}

TEST_F(DialogCreation, AFirstTabStopDisabledDuringInitialisationLeavesTheFocusToTheNext) {
    Probe probe;
    probe.disable_in_init = kName;
    m.run([&] { probe.result = DialogBoxParam(m.library(), MAKEINTRESOURCE(kSample), 0, probe_procedure, as_param(probe)); });
    ASSERT_NE(probe.dialog, 0);
    // kName is still what WM_INITDIALOG was offered, since the procedure disables it only while
    // handling that message. The focus must be chosen again afterwards, or it would land on a
    // disabled control and keys would be lost.
    EXPECT_EQ(probe.init_focus, GetDlgItem(probe.dialog, kName));
    EXPECT_EQ(GetFocus(), GetDlgItem(probe.dialog, kCheck));
    // The keys reach the dialog.
    ASSERT_TRUE(m.driver().key("escape").ok());
    EXPECT_EQ(probe.result, 2);
}

TEST_F(DialogCreation, EndDialogDuringInitialisationNeverShowsTheDialog) {
    Probe probe;
    // The procedure calls for the end with 7 while still in WM_INITDIALOG. DialogBoxParam then
    // returns 7 within this one m.run, with no user action, so probe.result can be checked
    // straight away.
    probe.end_in_init = 7;
    bool enabled_after = false;
    m.run([&] {
        HWND owner = make_owner(true);
        probe.result = DialogBoxParam(m.library(), MAKEINTRESOURCE(kSample), owner, probe_procedure, as_param(probe));
        enabled_after = IsWindowEnabled(owner) != FALSE;
    });
    EXPECT_EQ(probe.result, 7);
    EXPECT_FALSE(probe.shown);
    EXPECT_TRUE(enabled_after);
}

TEST_F(DialogCreation, ADialogOverAHiddenOwnerStillShows) {
    Probe probe;
    m.run([&] {
        HWND owner = make_owner(false);
        probe.result = DialogBoxParam(m.library(), MAKEINTRESOURCE(kPlain), owner, probe_procedure, as_param(probe));
    });
    ASSERT_NE(probe.dialog, 0);
    EXPECT_TRUE(IsWindowVisible(probe.dialog));
    // Enter presses the default button and gives 1, which also shows that the dialog has the
    // keyboard although its owner is hidden.
    ASSERT_TRUE(m.driver().key("enter").ok());
    EXPECT_EQ(probe.result, 1);
}

TEST_F(DialogCreation, DialogUnitsComeFromTheTemplateFont) {
    // Collects measurements inside the task, where the windows exist, so that they can be checked
    // after both dialogs are destroyed.
    struct Seen {
        RECT edit_in_client{};
        RECT edit_expected{};
        RECT client{};
        RECT client_expected{};
        POINT origin{};
        RECT origin_expected{};
        RECT sample_units{};
        TEXTMETRIC font_metrics{};
        RECT plain_units{};
        DWORD system_units = 0;
        bool controls_have_the_font = false;
    } seen;
    m.run([&] {
        Probe sample;
        Probe plain;
        HWND owner = make_owner(true);
        // Modeless creation returns at once, so two dialogs can stand side by side while the task
        // measures them.
        HWND dlg = CreateDialogParam(m.library(), MAKEINTRESOURCE(kSample), owner, probe_procedure, as_param(sample));
        HWND plain_dlg = CreateDialogParam(m.library(), MAKEINTRESOURCE(kPlain), 0, probe_procedure, as_param(plain));
        // Leaves the struct at its initial values; the check of controls_have_the_font then fails
        // the test.
        if (dlg == 0 || plain_dlg == 0) return;
        HWND edit = GetDlgItem(dlg, kName);
        GetWindowRect(edit, &seen.edit_in_client);
        // GetWindowRect gives screen coordinates, so both corners are moved into the dialog's
        // client area before they are compared.
        POINT tl{seen.edit_in_client.left, seen.edit_in_client.top};
        POINT br{seen.edit_in_client.right, seen.edit_in_client.bottom};
        ScreenToClient(dlg, &tl);
        ScreenToClient(dlg, &br);
        seen.edit_in_client = RECT{tl.x, tl.y, br.x, br.y};
        // The edit control's rectangle in dialog units. MapDialogRect multiplies x by the average
        // character width over 4 and y by the character height over 8: with an 8 by 16 font this
        // would become 80, 12, 280, 36.
        seen.edit_expected = RECT{40, 6, 140, 18};
        MapDialogRect(dlg, &seen.edit_expected);
        GetClientRect(dlg, &seen.client);
        seen.client_expected = RECT{0, 0, 200, 140};
        MapDialogRect(dlg, &seen.client_expected);
        ClientToScreen(dlg, &seen.origin);
        // Placed from the owner's client area.
        seen.origin_expected = RECT{10, 10, 10, 10};
        // The offset of 10 by 10 units is scaled with the dialog's own font, not the owner's, and
        // then added to the corner of the owner's client area in pixels.
        MapDialogRect(dlg, &seen.origin_expected);
        POINT owner_origin{0, 0};
        ClientToScreen(owner, &owner_origin);
        seen.origin_expected.left += owner_origin.x;
        seen.origin_expected.top += owner_origin.y;
        // 4 by 8 units is exactly one average character, so mapping it yields the base units
        // themselves, ready to compare with the font's metrics.
        seen.sample_units = RECT{0, 0, 4, 8};
        MapDialogRect(dlg, &seen.sample_units);
        const auto font = static_cast<HFONT>(SendMessage(dlg, WM_GETFONT, 0, 0));
        HDC dc = GetDC(dlg);
        HGDIOBJ old = SelectObject(dc, font);
        GetTextMetrics(dc, &seen.font_metrics);
        // The dialog's font must not stay selected when the device context is released.
        SelectObject(dc, old);
        ReleaseDC(dlg, dc);
        seen.controls_have_the_font = font != 0 && SendMessage(edit, WM_GETFONT, 0, 0) == static_cast<LRESULT>(font);
        seen.plain_units = RECT{0, 0, 4, 8};
        MapDialogRect(plain_dlg, &seen.plain_units);
        seen.system_units = GetDialogBaseUnits();
        DestroyWindow(dlg);
        DestroyWindow(plain_dlg);
    });
    EXPECT_EQ(seen.edit_in_client.left, seen.edit_expected.left);
    EXPECT_EQ(seen.edit_in_client.top, seen.edit_expected.top);
    EXPECT_EQ(seen.edit_in_client.right, seen.edit_expected.right);
    EXPECT_EQ(seen.edit_in_client.bottom, seen.edit_expected.bottom);
    EXPECT_EQ(seen.client.right, seen.client_expected.right);
    EXPECT_EQ(seen.client.bottom, seen.client_expected.bottom);
    EXPECT_EQ(seen.origin.x, seen.origin_expected.left);
    EXPECT_EQ(seen.origin.y, seen.origin_expected.top);
    EXPECT_EQ(seen.sample_units.right, seen.font_metrics.tmAveCharWidth);
    EXPECT_EQ(seen.sample_units.bottom, seen.font_metrics.tmHeight);
    EXPECT_TRUE(seen.controls_have_the_font);
    // A template without a font uses the system's base units, with the width in the low word and
    // the height in the high word.
    EXPECT_EQ(seen.plain_units.right, LOWORD(seen.system_units));
    EXPECT_EQ(seen.plain_units.bottom, HIWORD(seen.system_units));
    // The 8-point font is smaller than the system font.
    EXPECT_LT(seen.sample_units.bottom, seen.plain_units.bottom);
}

TEST_F(DialogCreation, NestedModalDialogsDisableTheDialogBeneath) {
    Probe outer;
    Probe inner;
    // Returning false leaves a message to the probe's usual handling. For Apply, the handler opens
    // the inner dialog and stays inside DialogBoxParam, so the outer dialog's command is
    // unfinished until the inner one closes.
    outer.on = [&](HWND dlg, UINT message, WPARAM wparam, LPARAM) {
        if (message != WM_COMMAND || wparam != kApply) return false;
        inner.result = DialogBoxParam(m.library(), MAKEINTRESOURCE(kPlain), dlg, probe_procedure, as_param(inner));
        return true;
    };
    m.run([&] { outer.result = DialogBoxParam(m.library(), MAKEINTRESOURCE(kSample), 0, probe_procedure, as_param(outer)); });
    ASSERT_TRUE(m.driver().press("Apply").ok());
    ASSERT_NE(inner.dialog, 0);
    EXPECT_FALSE(IsWindowEnabled(outer.dialog));
    EXPECT_EQ(GetActiveWindow(), inner.dialog);

    // Goes to the inner dialog, the active one. Its result arrives while the outer loop keeps
    // running, hence the -100 still found there.
    ASSERT_TRUE(m.driver().key("enter").ok());
    EXPECT_EQ(inner.result, 1);
    EXPECT_EQ(outer.result, -100);
    EXPECT_TRUE(IsWindowEnabled(outer.dialog));
    EXPECT_EQ(GetActiveWindow(), outer.dialog);

    ASSERT_TRUE(m.driver().key("escape").ok());
    EXPECT_EQ(outer.result, 2);
}

TEST_F(DialogCreation, TemplatesAlreadyInMemory) {
    Probe locked;
    Probe copied;
    HWND from_block = 0;
    m.run([&] {
        HRSRC found = FindResource(m.library(), MAKEINTRESOURCE(kPlain), RT_DIALOG);
        HGLOBAL loaded = LoadResource(m.library(), found);
        const void* bytes = LockResource(loaded);
        // A copy in a global block, made with CreateDialogIndirect from its address.
        const DWORD size = SizeofResource(m.library(), found);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
        void* copy = GlobalLock(block);
        std::memcpy(copy, bytes, size);
        // This call takes the address of the template, whereas DialogBoxIndirectParam below takes
        // the handle of a global block. The modeless one comes first because the modal call does
        // not return until its dialog closes.
        from_block = CreateDialogIndirectParam(m.library(), copy, 0, probe_procedure, as_param(copied));
        locked.result = DialogBoxIndirectParam(m.library(), loaded, 0, probe_procedure, as_param(locked));
    });
    ASSERT_NE(from_block, 0);
    char caption[32] = {};
    GetWindowText(from_block, caption, sizeof caption);
    EXPECT_STREQ(caption, "Plain");
    ASSERT_NE(locked.dialog, 0);
    ASSERT_TRUE(m.driver().key("enter").ok());
    EXPECT_EQ(locked.result, 1);
}

TEST_F(DialogCreation, AModelessDialogRunsInTheProgramsLoopAndClosesAsCancel) {
    Probe probe;
    bool quit = false;
    probe.on = [&](HWND dlg, UINT message, WPARAM wparam, LPARAM lparam) {
        if (message != WM_COMMAND || HIWORD(lparam) != BN_CLICKED) return false;
        probe.commands.push_back(wparam);
        // A modeless dialog is closed with DestroyWindow. The quit message is needed as well,
        // since the loop below belongs to the program and does not end with the dialog.
        if (wparam == 2) {
            DestroyWindow(dlg);
            PostQuitMessage(0);
        }
        return true;
    };
    m.run([&] {
        HWND dlg = CreateDialogParam(m.library(), MAKEINTRESOURCE(kSample), 0, probe_procedure, as_param(probe));
        if (dlg == 0) return;
        ShowWindow(dlg, SW_SHOW);
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) {
            // IsDialogMessage handles Tab, Enter and Escape and dispatches what it takes, so such
            // a message must not be dispatched a second time. The IsWindow test covers messages
            // that are fetched after the dialog is gone.
            if (!IsWindow(dlg) || !IsDialogMessage(dlg, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
        quit = true;
    });
    ASSERT_NE(probe.dialog, 0);
    EXPECT_EQ(GetFocus(), GetDlgItem(probe.dialog, kName));
    ASSERT_TRUE(m.driver().key("tab").ok());
    EXPECT_EQ(GetFocus(), GetDlgItem(probe.dialog, kCheck));
    ASSERT_TRUE(m.driver().key("alt+F4").ok());
    // Alt+F4 arrives as a single Cancel command, just as if the button had been clicked.
    EXPECT_EQ(probe.commands, std::vector<int>{2});
    EXPECT_TRUE(quit);
    EXPECT_FALSE(IsWindow(probe.dialog));
}

// Check boxes, radio buttons and group box captions paint their background
// as the dialog paints its own: no rectangles of another colour behind them.
TEST_F(DialogCreation, ButtonsOtherThanPushButtonsShowTheDialogsBackground) {
    Probe probe;
    m.run([&] { DialogBoxParam(m.library(), MAKEINTRESOURCE(kSample), 0, probe_procedure, as_param(probe)); });
    ASSERT_NE(probe.dialog, 0);
    const gdi::Framebuffer& screen = m.machine().graphics().framebuffer();
    // Reads what is really on the screen, after turning client coordinates of the given window
    // into screen coordinates.
    auto pixel = [&](HWND window, int x, int y) {
        POINT p{static_cast<INT>(x), static_cast<INT>(y)};
        ClientToScreen(window, &p);
        return gdi::to_colorref(screen.at(p.x, p.y));
    };
    RECT client;
    GetClientRect(probe.dialog, &client);
    // The reference colour comes from near the top right corner of the dialog's client area. It is
    // checked against the system colour first, so that the later comparisons cannot agree on a
    // wrong shade.
    const COLORREF background = pixel(probe.dialog, client.right - 2, 2);
    EXPECT_EQ(background, GetSysColor(COLOR_WINDOW));
    for (int id : {kCheck, kRadioA, kRadioB}) {
        HWND button = GetDlgItem(probe.dialog, id);
        RECT r;
        GetClientRect(button, &r);
        // Right of the text, and between the box and the text.
        EXPECT_EQ(pixel(button, r.right - 2, r.bottom / 2), background) << id;
        EXPECT_EQ(pixel(button, r.right - 2, 0), background) << id;
    }
    // Ends the modal loop while the probe it uses still exists.
    ASSERT_TRUE(m.driver().press("OK").ok());
}

} // namespace
} // namespace winsys::user::dialogs::testing
