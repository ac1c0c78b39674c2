// The caret and clipboard calls over the machine's control services.
#include "winsys/user/controls/control_api.h"

#include "winsys/gdi/gdi_api.h"
#include "winsys/user/controls/control_services.h"
#include "winsys/user/window_api.h"

using winsys::user::controls::current_control_services;

void CreateCaret(HWND hwnd, HBITMAP hbmp, int nWidth, int nHeight) {
    // IsWindow is asked first, so a stale handle leaves the present caret alone. The bitmap
    // shrinks to one flag: 1, the platform's value for a gray caret, gives true, while 0 or a real
    // bitmap handle gives false and its picture goes unused.
    if (auto* s = current_control_services(); s != nullptr && IsWindow(hwnd)) s->caret().create(hwnd, hbmp == 1, nWidth, nHeight);
}
void DestroyCaret() {
    // Without current services the call is dropped silently, since it has no result to report.
    if (auto* s = current_control_services()) s->caret().destroy();
}
void HideCaret(HWND hwnd) {
    if (auto* s = current_control_services()) s->caret().hide(hwnd);
}
void ShowCaret(HWND hwnd) {
    if (auto* s = current_control_services()) s->caret().show(hwnd);
}
void SetCaretPos(int x, int y) {
    if (auto* s = current_control_services()) s->caret().set_position(x, y);
}
void GetCaretPos(POINT* lppt) {
    if (lppt == nullptr) return;
    // The point is written even without services, as (0, 0), so the caller does not read it unset.
    auto* s = current_control_services();
    *lppt = s != nullptr ? s->caret().position() : POINT{0, 0};
}
UINT GetCaretBlinkTime() {
    auto* s = current_control_services();
    return s != nullptr ? s->caret().blink_time() : 0;
}
void SetCaretBlinkTime(UINT uMSeconds) {
    if (auto* s = current_control_services()) s->caret().set_blink_time(uMSeconds);
}

BOOL OpenClipboard(HWND hwnd) {
    auto* s = current_control_services();
    // Missing services and a refused open both come back as 0, so the caller cannot tell them
    // apart.
    return s != nullptr && s->clipboard().open(hwnd);
}
BOOL CloseClipboard() {
    auto* s = current_control_services();
    return s != nullptr && s->clipboard().close();
}
BOOL EmptyClipboard() {
    auto* s = current_control_services();
    return s != nullptr && s->clipboard().empty();
}
HANDLE SetClipboardData(UINT uFormat, HANDLE hData) {
    auto* s = current_control_services();
    return s != nullptr ? s->clipboard().set(uFormat, hData) : 0;
}
HANDLE GetClipboardData(UINT uFormat) {
    auto* s = current_control_services();
    return s != nullptr ? s->clipboard().get(uFormat) : 0;
}
BOOL IsClipboardFormatAvailable(UINT uFormat) {
    auto* s = current_control_services();
    return s != nullptr && s->clipboard().available(uFormat);
}
int CountClipboardFormats() {
    auto* s = current_control_services();
    return s != nullptr ? s->clipboard().format_count() : 0;
}
UINT EnumClipboardFormats(UINT uFormat) {
    auto* s = current_control_services();
    // The condition groups as (services and open), so a closed clipboard gives 0, the same answer
    // as the end of the list.
    return s != nullptr && s->clipboard().is_open() ? s->clipboard().next_format(uFormat) : 0;
}
HWND GetClipboardOwner() {
    auto* s = current_control_services();
    return s != nullptr ? s->clipboard().owner() : 0;
}
HWND GetOpenClipboardWindow() {
    auto* s = current_control_services();
    return s != nullptr ? s->clipboard().open_by() : 0;
}

void DrawFocusRect(HDC hdc, const RECT* lprc) {
    if (lprc == nullptr) return;
    const RECT r = *lprc;
    // Every other pixel of the outline, counted round the frame.
    auto dot = [&](int x, int y) {
        RECT p{static_cast<INT>(x), static_cast<INT>(y), static_cast<INT>(x + 1), static_cast<INT>(y + 1)};
        InvertRect(hdc, &p);
    };
    for (int x = r.left; x < r.right; x += 2) {
        dot(x, r.top);
        // In a frame one pixel high both edges are the same row, and a second inversion would undo
        // the first.
        if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    // The sides start two below the top and stop before the last row, so no corner is inverted
    // twice. For {0, 0, 5, 4} the edges dot x = 0, 2, 4 on rows 0 and 3, and the sides dot y = 2
    // at x = 0 and 4.
    for (int y = r.top + 2; y < r.bottom - 1; y += 2) {
        dot(r.left, y);
        if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
}
