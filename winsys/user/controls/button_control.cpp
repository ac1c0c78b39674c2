// The "button" class: push buttons (default or not), check boxes and
// radio buttons (automatic or left to the parent), three-state boxes and
// group boxes. A click is the mouse released over the button it went down
// on, or the space bar released; either sends BN_CLICKED.
#include "winsys/gdi/gdi_api.h"
#include "winsys/user/controls/control_api.h"
#include "winsys/user/controls/control_drawing.h"
#include "winsys/user/controls/control_procedures.h"
#include "winsys/user/controls/control_window.h"
#include "winsys/user/user_api.h"

namespace winsys::user::controls {

namespace {

// One button's state. `check` is 0 or 1, and also 2 for the three-state kinds. `pushed` is only
// how the face looks; `tracking` and `space_down` remember which input began the press, so that
// only its own release can click.
struct ButtonState : ControlState {
    UINT check = 0;
    bool pushed = false;
    bool focused = false;
    bool tracking = false; // the mouse went down on it and is held
    bool space_down = false;
};

// The kinds are numbers in the low four bits, not flags, so they must be compared whole.
// BS_LEFTTEXT and the WS_ bits lie above them.
DWORD kind_of(DWORD style) { return style & 0x0F; }
bool is_push(DWORD kind) { return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_USERBUTTON || kind == BS_OWNERDRAW; }
bool is_radio(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool is_check(DWORD kind) { return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE; }

void repaint(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// Unchecks the automatic radio buttons of `hwnd`'s group: the siblings from
// the nearest WS_GROUP at or before it up to the next WS_GROUP.
void uncheck_group(HWND hwnd) {
    // With siblings A (WS_GROUP), B, C and D (WS_GROUP), a click on C walks back to A, then
    // forward over A and B, skips C itself and stops at D. If no sibling before it starts a group,
    // the walk back ends at the first sibling.
    HWND first = hwnd;
    while ((style_of(first) & WS_GROUP) == 0) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (previous == 0) break;
        first = previous;
    }
    for (HWND w = first; w != 0; w = GetWindow(w, GW_HWNDNEXT)) {
        // The first window usually carries WS_GROUP itself, so it must not end the loop.
        if (w != first && (style_of(w) & WS_GROUP) != 0) break;
        if (w != hwnd && kind_of(style_of(w)) == BS_AUTORADIOBUTTON) SendMessage(w, BM_SETCHECK, 0, 0);
    }
}

// Updates the check mark of the automatic kinds, then tells the parent, so a BN_CLICKED handler
// that asks for the check already gets the new one. The other kinds only notify. The parent may
// destroy the button in its handler, so `s` is not touched after the notice.
void click(HWND hwnd, ButtonState& s) {
    const DWORD kind = kind_of(style_of(hwnd));
    switch (kind) {
    case BS_AUTOCHECKBOX: SendMessage(hwnd, BM_SETCHECK, s.check == 0 ? 1 : 0, 0); break;
    // Steps 0, 1, 2 and back to 0.
    case BS_AUTO3STATE: SendMessage(hwnd, BM_SETCHECK, (s.check + 1) % 3, 0); break;
    case BS_AUTORADIOBUTTON:
        uncheck_group(hwnd);
        SendMessage(hwnd, BM_SETCHECK, 1, 0);
        break;
    default: break;
    }
    notify_parent(hwnd, BN_CLICKED);
}

// Does nothing if the look is unchanged, so mouse moves and repeated key-downs cause no needless
// repaints.
void set_pushed(HWND hwnd, ButtonState& s, bool pushed) {
    if (s.pushed == pushed) return;
    s.pushed = pushed;
    repaint(hwnd);
}

// Draws one of three layouts: a push button with centred text, a group box that fills nothing but
// the strip behind its caption, or a box with text beside it. The first two return early; only the
// last fills the whole client area.
void paint(HWND hwnd, ButtonState& s) {
    ControlPaint p(hwnd, s.font);
    HDC dc = p.dc();
    const DWORD style = style_of(hwnd);
    const DWORD kind = kind_of(style);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    RECT client;
    GetClientRect(hwnd, &client);
    const HBRUSH brush = control_colours(hwnd, dc, CTLCOLOR_BTN);
    const std::string text = text_of(hwnd);
    if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);
    const FontSize font = font_size(dc);

    if (is_push(kind)) {
        RECT face = draw_push_button(dc, client, s.pushed, kind == BS_DEFPUSHBUTTON);
        // Replaces the text colour chosen above, since a push button's text takes the button
        // colours.
        SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        RECT text_box = face;
        DrawText(dc, text.c_str(), -1, &text_box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (s.focused) {
            RECT measure = face;
            // DT_CALCRECT only measures; the size is then centred on the face by hand. For a face
            // from 0 to 80 and text 30 wide, the focus rectangle runs from (80 - 30) / 2 - 2 = 23
            // to (80 + 30) / 2 + 2 = 57, two pixels clear of the text on each side.
            DrawText(dc, text.c_str(), -1, &measure, DT_CALCRECT | DT_SINGLELINE);
            const int w = measure.right - measure.left;
            const int h = measure.bottom - measure.top;
            RECT focus{static_cast<INT>((face.left + face.right - w) / 2 - 2), static_cast<INT>((face.top + face.bottom - h) / 2 - 1),
                       static_cast<INT>((face.left + face.right + w) / 2 + 2), static_cast<INT>((face.top + face.bottom + h) / 2 + 1)};
            DrawFocusRect(dc, &focus);
        }
        return;
    }
    if (kind == BS_GROUPBOX) {
        // Only the frame and the caption: the controls inside show through.
        RECT frame = client;
        // Lowers the top line to the middle of the caption: with a font 16 high it is drawn 8
        // pixels down.
        frame.top = static_cast<INT>(frame.top + font.height / 2);
        draw_3d_frame(dc, frame, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
        if (!text.empty()) {
            RECT caption{static_cast<INT>(client.left + font.average_width), client.top, client.right,
                         static_cast<INT>(client.top + font.height)};
            // Shrinks the rectangle to the text, so that only that stretch of the frame line is
            // wiped out.
            DrawText(dc, text.c_str(), -1, &caption, DT_CALCRECT | DT_SINGLELINE);
            caption.left = static_cast<INT>(caption.left - 1);
            caption.right = static_cast<INT>(caption.right + 1);
            SetBkMode(dc, OPAQUE);
            // Breaks the frame line behind the caption, with a pixel to spare on each side. It
            // must come after the frame and before the text.
            FillRect(dc, &caption, brush);
            SetBkMode(dc, TRANSPARENT);
            RECT inner = caption;
            // Takes back the pixel added on the left, so the text starts where it was measured.
            inner.left = static_cast<INT>(inner.left + 1);
            DrawText(dc, text.c_str(), -1, &inner, DT_LEFT | DT_SINGLELINE);
        }
        return;
    }
    FillRect(dc, &client, brush);
    // Check boxes and radio buttons: the box, then the text beside it.
    const bool left_text = (style & BS_LEFTTEXT) != 0;
    const int box_y = client.top + (client.bottom - client.top - kCheckBoxSize) / 2;
    const int box_x = left_text ? client.right - kCheckBoxSize : client.left;
    if (is_radio(kind)) draw_radio_button(dc, box_x, box_y, s.check != 0, s.pushed, enabled);
    else if (is_check(kind)) draw_check_box(dc, box_x, box_y, s.check, s.pushed, enabled);
    RECT text_box = client;
    // The text keeps 4 pixels away from the box, whichever side the box is on.
    if (left_text) text_box.right = static_cast<INT>(box_x - 4);
    else text_box.left = static_cast<INT>(client.left + kCheckBoxSize + 4);
    DrawText(dc, text.c_str(), -1, &text_box, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (s.focused && !text.empty()) {
        // Measured from the text's own rectangle, so measure.right is where the text ends. The
        // height is centred by hand: in a box 20 high, text 16 high gets a focus rectangle from 1
        // to 19.
        RECT measure = text_box;
        DrawText(dc, text.c_str(), -1, &measure, DT_CALCRECT | DT_SINGLELINE);
        const int h = measure.bottom - measure.top;
        RECT focus{static_cast<INT>(text_box.left - 1), static_cast<INT>((text_box.top + text_box.bottom - h) / 2 - 1),
                   static_cast<INT>(measure.right + 1), static_cast<INT>((text_box.top + text_box.bottom + h) / 2 + 1)};
        DrawFocusRect(dc, &focus);
    }
}

// Tells a dialog how to treat the button: the push kinds report whether they are the default one,
// radio buttons mark themselves as such, and a group box answers as static text because it takes
// no input.
LRESULT dialog_code(DWORD kind) {
    switch (kind) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_USERBUTTON:
    case BS_OWNERDRAW: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

} // namespace

// Runs the button from its messages. Mouse and keyboard each start a press, show it through
// set_pushed, and on release call click() if the press still counts. Losing the focus drops a
// press without a click.
LRESULT CALLBACK button_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    ButtonState* s = control_state<ButtonState>(hwnd, message);
    if (s == nullptr) return DefWindowProc(hwnd, message, wparam, lparam);
    // A result means that the message was about the font and is fully answered.
    if (auto r = handle_font_message(hwnd, *s, message, wparam, lparam)) return *r;
    const DWORD kind = kind_of(style_of(hwnd));
    switch (message) {
    case WM_NCDESTROY: {
        // The default handling comes first, because releasing the state leaves `s` dangling.
        const LRESULT r = DefWindowProc(hwnd, message, wparam, lparam);
        release_control_state(hwnd);
        return r;
    }
    case WM_NCHITTEST:
        // Lets the mouse through to the windows that the group box surrounds.
        if (kind == BS_GROUPBOX) return HTTRANSPARENT;
        break;
    case WM_GETDLGCODE: return dialog_code(kind);
    // Claims the erasing as done; paint() fills the background it needs.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd, *s); return 0;
    case WM_ENABLE: repaint(hwnd); return 0;
    case WM_SETTEXT: {
        // The new text has to be stored before the repaint reads it.
        const LRESULT r = DefWindowProc(hwnd, message, wparam, lparam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_SETFOCUS:
        s->focused = true;
        repaint(hwnd);
        return 0;
    case WM_KILLFOCUS:
        s->focused = false;
        // Cancels a press in progress: with both marks cleared, a later release of the space bar
        // or the mouse finds nothing to finish.
        s->space_down = false;
        if (s->tracking) {
            s->tracking = false;
            ReleaseCapture();
        }
        set_pushed(hwnd, *s, false);
        repaint(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
    // The second press of a double click arrives as this message; treating it as a plain press
    // lets fast clicking count each time.
    case WM_LBUTTONDBLCLK:
        if (kind == BS_GROUPBOX) return 0;
        if (GetFocus() != hwnd) SetFocus(hwnd);
        s->tracking = true;
        // With the capture the button hears the moves and the release even outside its own area.
        SetCapture(hwnd);
        set_pushed(hwnd, *s, true);
        return 0;
    case WM_MOUSEMOVE:
        if (s->tracking) {
            RECT client;
            GetClientRect(hwnd, &client);
            const POINT p{static_cast<INT>(LOWORD(lparam)), static_cast<INT>(HIWORD(lparam))};
            // Dragging off the button raises it and dragging back lowers it again; tracking stays
            // on throughout.
            set_pushed(hwnd, *s, contains(client, p));
        }
        return 0;
    case WM_LBUTTONUP:
        if (s->tracking) {
            s->tracking = false;
            ReleaseCapture();
            // Read before the button is raised: `pushed` tells whether the mouse was still over
            // it, so a release outside does not click.
            const bool was_pushed = s->pushed;
            set_pushed(hwnd, *s, false);
            // Comes last, once the capture is free and the face is up, because the parent's
            // handler may do anything, even destroy the button.
            if (was_pushed) click(hwnd, *s);
        }
        return 0;
    case WM_KEYDOWN:
        if (wparam == VK_SPACE && kind != BS_GROUPBOX) {
            s->space_down = true;
            set_pushed(hwnd, *s, true);
            return 0;
        }
        break;
    case WM_KEYUP:
        // A release counts only if the press came here too; a space bar pressed in another window
        // does not click this one.
        if (wparam == VK_SPACE && s->space_down) {
            s->space_down = false;
            set_pushed(hwnd, *s, false);
            click(hwnd, *s);
            return 0;
        }
        break;
    case BM_GETCHECK: return s->check;
    case BM_SETCHECK: {
        UINT want = wparam;
        // Two-state kinds hold any nonzero value as 1, while the three-state kinds store what they
        // are given.
        if (kind != BS_3STATE && kind != BS_AUTO3STATE && want > 1) want = 1;
        // Push buttons and group boxes have no check to set.
        if (!is_check(kind) && !is_radio(kind)) return 0;
        if (s->check != want) {
            s->check = want;
            repaint(hwnd);
        }
        return 0;
    }
    // The check sits in the low bits with the flags above it: checked (1), pushed (4) and focused
    // (8) give 13.
    case BM_GETSTATE: return s->check | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0);
    case BM_SETSTATE: set_pushed(hwnd, *s, wparam != 0); return 0;
    case BM_SETSTYLE: {
        const DWORD style = style_of(hwnd);
        // Replaces the kind alone; the other style bits stay as they were.
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~0x0FUL) | (wparam & 0x0F)));
        if (LOWORD(lparam) != 0) repaint(hwnd);
        return 0;
    }
    default: break;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

} // namespace winsys::user::controls
