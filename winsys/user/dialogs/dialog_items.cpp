// The calls on a dialog's items: finding them by id, their texts and
// numbers, check boxes and radio buttons, and dialog units.
#include "winsys/gdi/gdi_api.h"
#include "winsys/user/dialogs/dialog_manager.h"
#include "winsys/user/user_api.h"

#include <cctype>
#include <string>

namespace winsys::user::dialogs {

namespace {

// The number a dialog item's text holds: blanks around it, a sign only
// when signed; nullopt when it is no number or does not fit 16 bits.
std::optional<long> parse_number(const std::string& text, bool is_signed) {
    // Blanks here means spaces only: a tab or line break fails the digit test below and makes the
    // text no number.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (is_signed && i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Marks where the digits begin, after any sign, so that a lone "-" counts as no digits at all.
    const std::size_t digits = i;
    long value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
        value = value * 10 + (text[i++] - '0');
        // Stopping at the first value past 65535 keeps a long run of digits from overflowing: the
        // largest value computed here is 65535 * 10 + 9 = 655359.
        if (value > 65535) return std::nullopt;
    }
    if (i == digits) return std::nullopt;
    while (i < text.size() && text[i] == ' ') ++i;
    // Anything left over spoils the whole text: "12a" and "1 2" are no numbers, not 12 and 1.
    if (i != text.size()) return std::nullopt;
    if (negative) value = -value;
    // The sign is already applied, so "-32768" passes as signed; "40000" is a number only when
    // unsigned.
    if (is_signed ? value < -32768 || value > 32767 : value > 65535) return std::nullopt;
    return value;
}

// Makes room for the terminator, then cuts the string to the count GetWindowText returned, so the
// result holds no trailing zero byte.
std::string item_text(HWND dlg, int id) {
    HWND item = GetDlgItem(dlg, id);
    if (item == 0) return {};
    std::string text(static_cast<std::size_t>(GetWindowTextLength(item)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(item, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace

} // namespace winsys::user::dialogs

using namespace winsys::user::dialogs;

// Looks at direct children only; the first one with the id wins when ids repeat. Ids compare as
// 16-bit words, so -1 finds a control whose id is 65535.
HWND GetDlgItem(HWND hwndDlg, int idControl) {
    for (HWND c = GetWindow(hwndDlg, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT))
        if (GetWindowWord(c, GWW_ID) == static_cast<WORD>(idControl)) return c;
    return 0;
}

int GetDlgCtrlID(HWND hwndCtl) { return IsWindow(hwndCtl) ? GetWindowWord(hwndCtl, GWW_ID) : 0; }

// A result of 0 may mean a missing item or the control's own answer; callers cannot tell which.
LRESULT SendDlgItemMessage(HWND hwndDlg, int idDlgItem, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(hwndDlg, idDlgItem);
    return item == 0 ? 0 : SendMessage(item, uMsg, wParam, lParam);
}

void SetDlgItemText(HWND hwndDlg, int idDlgItem, LPCSTR lpsz) {
    if (HWND item = GetDlgItem(hwndDlg, idDlgItem)) SetWindowText(item, lpsz);
}

int GetDlgItemText(HWND hwndDlg, int idDlgItem, LPSTR lpsz, int cbMax) {
    if (lpsz == nullptr || cbMax <= 0) return 0;
    HWND item = GetDlgItem(hwndDlg, idDlgItem);
    // A missing item still leaves the caller a valid empty string.
    if (item == 0) {
        lpsz[0] = '\0';
        return 0;
    }
    return GetWindowText(item, lpsz, cbMax);
}

void SetDlgItemInt(HWND hwndDlg, int idDlgItem, UINT uValue, BOOL fSigned) {
    const std::string text =
        fSigned ? std::to_string(static_cast<INT>(uValue)) : std::to_string(static_cast<unsigned>(uValue));
    SetDlgItemText(hwndDlg, idDlgItem, text.c_str());
}

// A result of 0 is ambiguous, so lpfTranslated tells a real zero from a failure. A negative number
// comes back as its unsigned bit pattern, for the caller to cast to INT.
UINT GetDlgItemInt(HWND hwndDlg, int idDlgItem, BOOL* lpfTranslated, BOOL fSigned) {
    const auto value = GetDlgItem(hwndDlg, idDlgItem) != 0
                           ? parse_number(item_text(hwndDlg, idDlgItem), fSigned != FALSE)
                           : std::nullopt;
    if (lpfTranslated != nullptr) *lpfTranslated = value.has_value() ? TRUE : FALSE;
    return value.has_value() ? static_cast<UINT>(*value) : 0;
}

void CheckDlgButton(HWND hwndDlg, int idButton, UINT uCheck) {
    SendDlgItemMessage(hwndDlg, idButton, BM_SETCHECK, uCheck, 0);
}

UINT IsDlgButtonChecked(HWND hwndDlg, int idButton) {
    return static_cast<UINT>(SendDlgItemMessage(hwndDlg, idButton, BM_GETCHECK, 0, 0));
}

// Sets and clears in one pass over the children: each one in the inclusive id range gets 1 if it
// is the chosen id, else 0. Gaps in the ids do no harm, and a chosen id outside the range clears
// them all.
void CheckRadioButton(HWND hwndDlg, int idFirstButton, int idLastButton, int idCheckButton) {
    for (HWND c = GetWindow(hwndDlg, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(c);
        if (id >= idFirstButton && id <= idLastButton) SendMessage(c, BM_SETCHECK, id == idCheckButton, 0);
    }
}

void MapDialogRect(HWND hwndDlg, RECT* lprc) {
    if (lprc == nullptr) return;
    DialogState* s = dialog_state(hwndDlg);
    BaseUnits units;
    if (s != nullptr) {
        units = s->units;
    } else {
        const DWORD base = GetDialogBaseUnits();
        units = BaseUnits{LOWORD(base), HIWORD(base)};
    }
    *lprc = map_dialog_rect(*lprc, units);
}

// Width goes in the low word and height in the high word. Without a device context or usable
// metrics, the BaseUnits defaults of 8 by 16 stand.
DWORD GetDialogBaseUnits() {
    BaseUnits units;
    HDC dc = GetDC(0);
    if (dc != 0) {
        HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        TEXTMETRIC tm{};
        if (GetTextMetrics(dc, &tm) && tm.tmAveCharWidth > 0) units = BaseUnits{tm.tmAveCharWidth, tm.tmHeight};
        SelectObject(dc, old);
        ReleaseDC(0, dc);
    }
    return MAKELONG(units.x, units.y);
}
