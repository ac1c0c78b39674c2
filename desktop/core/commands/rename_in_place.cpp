/*
 * Lets the user edit an item's title in a child edit control and passes the new name to the filing
 * library. start_rename lays the control over the title and keeps the item in s.current_item.
 * EDITWNDPROC turns Enter and Escape into a change of focus, and the loss of focus decides: rename
 * after Enter, otherwise just close. The control is destroyed through a posted message, after the
 * focus change has run its course. Since this state lies in DesktopState, only one rename can run
 * at a time.
 */
#include "desktop/core/commands/rename_in_place.h"

#include <cstring>

#include "desktop/core/actions/lock_question.h"
#include "desktop/core/actions/open_item.h"
#include "desktop/core/items/item_fill.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/items/text_and_paths.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/selection/item_selection.h"
#include "shared/field_copy.h"

namespace ordano::desktop {

namespace {

void set_title(DesktopState& s, HWND window, HLOCAL item, const std::string& title) {
    // Repainted before and after the change, because the old and the new title can cover different
    // areas.
    repaint_item(window, item);
    if (LockedItem i(item); i) copy_field(i->title_text, title);
    measure_title(s, window, item);
    repaint_item(window, item);
}

// The rename in the filing library; true when the item took the new name.
bool rename_object(DesktopState& s, HWND window, HLOCAL item, const std::string& title) {
    const WORD kind = item_kind(item);
    if (!s.links.cf.check_object_name(title.c_str(), (kind & kMaskDosItems) != 0 ? 1 : 0)) {
        s.last_error = s.links.cf.get_error();
        show_message(s, window, kCaptionWritingInformation, title.c_str(), MB_ICONHAND);
        return false;
    }
    ObjectReference r = item_reference(window, item);
    const HCURSOR old = SetCursor(LoadCursor(0, IDC_WAIT));
    bool done = s.links.cf.change_user_name(&r, title.c_str(), 1) != 0;
    SetCursor(old);
    // A locked object gets one more try, after the user has agreed and the holder has released it.
    // The reference is built anew for that try, and a second failure of whatever kind is shown as
    // an error.
    if (!done && s.links.cf.get_error() == kMsgLocked) {
        const std::string shown = item_title(item);
        if (!ask_locked_by(s, window, item_reference(window, item), shown) ||
            !release_held_object(s, window, item_reference(window, item), kind, shown))
            return false;
        r = item_reference(window, item);
        done = s.links.cf.change_user_name(&r, title.c_str(), 1) != 0;
    }
    if (!done) {
        s.last_error = s.links.cf.get_error();
        show_message(s, window, kCaptionWritingInformation, item_title(item).c_str(), MB_ICONHAND);
        return false;
    }
    {
        LockedItem i(item);
        // The new names are read back from the reference given to the library, not from the typed
        // text. strnlen stops at the field's width in case a name fills it without a NUL.
        copy_field(i->dos_name, std::string(r.header_name, strnlen(r.header_name, sizeof r.header_name)));
    }
    set_title(s, window, item, std::string(r.obj_name, strnlen(r.obj_name, sizeof r.obj_name)));
    return true;
}

// The edit lost the focus: rename when Enter changed the text, else close.
void edit_lost_focus(DesktopState& s, HWND edit) {
    const HWND window = GetParent(edit);
    const HLOCAL item = s.current_item;
    const bool enter = s.rename_enter;
    // Cleared at once, so that after a failed rename a later loss of focus without Enter closes
    // the edit instead of trying again.
    s.rename_enter = false;
    if (enter && SendMessage(edit, EM_GETMODIFY, 0, 0) != 0 && is_item_record(item)) {
        char typed[25] = {};
        GetWindowText(edit, typed, sizeof typed);
        const std::string title = trimmed(typed);
        const std::string old_title = item_title(item);
        if (title != old_title) {
            // The new title is shown before the library is asked. If the rename fails, the old one
            // returns and the edit keeps the focus without being closed, so the user can correct
            // the name.
            set_title(s, window, item, title);
            if (!rename_object(s, window, item, title)) {
                set_title(s, window, item, old_title);
                SetFocus(edit);
                return;
            }
        }
    }
    // Posted because the edit is still handling WM_KILLFOCUS and must not be destroyed in the
    // middle of it.
    PostMessage(edit, kMsgCloseRenameEdit, 0, 0);
}

} // namespace

void start_rename(DesktopState& s, HWND window, HLOCAL item) {
    if (s.rename_edit != 0 || item_busy(item) || in_wastebasket(item_location(item))) return;
    select_item(s, window, item, false);
    if (const HLOCAL focused = focused_item(window); focused != 0) focus_item(window, focused, false);
    const std::string title = item_title(item);
    // Blanked on the screen, kept in the record: the edit covers it.
    set_title(s, window, item, "");
    // Paints now, while the title is still empty; a later paint would find the title already back
    // in the record and draw it.
    UpdateWindow(window);
    if (LockedItem i(item); i) copy_field(i->title_text, title);
    measure_title(s, window, item);
    s.current_item = item;

    HDC dc = GetDC(window);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    ReleaseDC(window, dc);
    const RECT r = item_title_rect(window, item);
    // Rounded down to an even number, so that halving it is exact: a spacing of 75 gives a width
    // of 74. For a title from 100 to 140 the edit starts at 120 - 37 = 83 and is centred over it.
    const int width = 2 * (s.grid.spacing / 2);
    const int height = metrics.tmHeight * 3 / 2;
    const int x = (r.left + r.right) / 2 - width / 2;
    const int y = (r.top + r.bottom) / 2 - height / 2;
    const HWND edit = CreateWindow("edit", title.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, x, y,
                                   width, height, window, 0, s.program, nullptr);
    // Without an edit the rename ends here, and the repaint brings back the title blanked above.
    if (edit == 0) {
        s.current_item = 0;
        repaint_item(window, item);
        return;
    }
    // The control's own procedure has to be saved before it is replaced, since EDITWNDPROC passes
    // messages on to it.
    s.edit_class_procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtr(edit, GWL_WNDPROC));
    SetWindowLongPtr(edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&EDITWNDPROC));
    s.rename_edit = edit;
    s.rename_enter = false;
    // 12 characters hold a DOS name of 8, a dot and 3; the 24 for other items match the 25-byte
    // buffer that reads the text back.
    SendMessage(edit, EM_LIMITTEXT, (item_kind(item) & kMaskDosItems) != 0 ? 12 : 24, 0);
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    SetFocus(edit);
}

LRESULT CALLBACK EDITWNDPROC(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    DesktopState& s = desktop_state();
    switch (message) {
    case WM_KEYDOWN:
        // Must be set before SetFocus, which sends WM_KILLFOCUS at once, and edit_lost_focus reads
        // the flag there.
        if (wparam == VK_RETURN) s.rename_enter = true;
        if (wparam == VK_RETURN || wparam == VK_ESCAPE) {
            SetFocus(GetParent(hwnd));
            return 0;
        }
        break;
    case WM_CHAR:
        if (wparam == '\r' || wparam == 27) return 0;
        break;
    case WM_KILLFOCUS: {
        // The control finishes its own focus handling first, since edit_lost_focus may show
        // messages or give it the focus again.
        const LRESULT result = CallWindowProc(s.edit_class_procedure, hwnd, message, wparam, lparam);
        if (!s.rename_ending) edit_lost_focus(s, hwnd);
        return result;
    }
    case kMsgCloseRenameEdit: {
        const HWND window = GetParent(hwnd);
        const HLOCAL item = s.current_item;
        // Destroying the focused edit sends it another WM_KILLFOCUS; the flag keeps that one from
        // starting edit_lost_focus again. Parent and item are fetched beforehand, while the edit
        // still exists.
        s.rename_ending = true;
        s.rename_edit = 0;
        DestroyWindow(hwnd);
        s.rename_ending = false;
        if (is_item_record(item)) repaint_item(window, item);
        s.current_item = 0;
        return 0;
    }
    default: break;
    }
    return CallWindowProc(s.edit_class_procedure, hwnd, message, wparam, lparam);
}

} // namespace ordano::desktop
