// SAMPLE.EXE: the dialog tests' sample dialog as a program opens it, its
// list, combo box and scroll bar filled in, and what the user left in it
// written out on OK.
#include <string>

#include "tests/scenarios/ui/programs/program_journal.h"
#include "winsys/gdi/gdi_types.h"
#include "winsys/user/dialogs/dialog_api.h"
#include "winsys/user/msgbox/message_box_api.h"
#include "winsys/user/user_api.h"

namespace ordano::scenarios::ui {

// Declared outside the unnamed namespace, since inside it the names would have internal linkage
// and not reach the array defined elsewhere.
extern const unsigned char sample_resources[];
extern const std::size_t sample_resources_size;

namespace {

// The ids of the sample dialog's resource script.
constexpr int kSampleDialog = 100;
constexpr int kName = 101, kCheck = 102, kRadioX = 103, kRadioY = 104, kList = 105, kCombo = 106, kScroll = 107,
              kApply = 108, kNumber = 109;

// Serves both the list and the combo box, as the caller passes the matching pair of messages.
// LB_ERR and CB_ERR are both -1, so a negative answer means nothing is selected.
std::string item_text(HWND dialog, int id, UINT get_selection, UINT get_text) {
    const LRESULT selected = SendDlgItemMessage(dialog, id, get_selection, 0, 0);
    if (selected < 0) return "(none)";
    // The text messages carry no buffer size, so an entry must fit in 63 characters and its
    // terminator; "Banana" takes 7 bytes.
    char buffer[64] = {};
    SendDlgItemMessage(dialog, id, get_text, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

std::string values(HWND dialog) {
    char name[64] = {};
    GetDlgItemText(dialog, kName, name, sizeof name);
    // Tells an empty or non-numeric field, written as "(none)", from a typed 0, as GetDlgItemInt
    // returns 0 for both.
    BOOL translated = FALSE;
    const UINT number = GetDlgItemInt(dialog, kNumber, &translated, FALSE);
    const char* radio = IsDlgButtonChecked(dialog, kRadioX) ? "X" : IsDlgButtonChecked(dialog, kRadioY) ? "Y" : "none";
    return std::string("values name=") + name + " check=" + std::to_string(IsDlgButtonChecked(dialog, kCheck)) +
           " radio=" + radio + " list=" + item_text(dialog, kList, LB_GETCURSEL, LB_GETTEXT) +
           " combo=" + item_text(dialog, kCombo, CB_GETCURSEL, CB_GETLBTEXT) +
           " scroll=" + std::to_string(GetScrollPos(GetDlgItem(dialog, kScroll), SB_CTL)) +
           " number=" + (translated ? std::to_string(number) : std::string("(none)"));
}

// A scroll bar control only reports requests; its position changes when the program sets it. With
// the range 0 to 10, three SB_LINEDOWN from 0 give 3 and an SB_PAGEDOWN gives 8; another would
// reach 13 and is clamped to 10.
void scroll(HWND bar, WPARAM request, int thumb) {
    int low = 0, high = 0;
    GetScrollRange(bar, SB_CTL, &low, &high);
    int pos = GetScrollPos(bar, SB_CTL);
    switch (request) {
    case SB_LINEUP: --pos; break;
    case SB_LINEDOWN: ++pos; break;
    case SB_PAGEUP: pos -= 5; break;
    case SB_PAGEDOWN: pos += 5; break;
    case SB_THUMBPOSITION: pos = thumb; break;
    // Other requests, such as SB_THUMBTRACK and SB_ENDSCROLL, leave the position alone, so a
    // dragged thumb counts only once it is released.
    default: return;
    }
    SetScrollPos(bar, SB_CTL, pos < low ? low : pos > high ? high : pos, TRUE);
}

BOOL CALLBACK sample_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG:
        for (const char* fruit : {"Apple", "Banana", "Cherry"})
            SendDlgItemMessage(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fruit));
        for (const char* colour : {"Red", "Green", "Blue"})
            SendDlgItemMessage(dialog, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour));
        // The combo box starts on Red, while the list gets no selection and reads "(none)" until
        // the user picks a line.
        SendDlgItemMessage(dialog, kCombo, CB_SETCURSEL, 0, 0);
        CheckRadioButton(dialog, kRadioX, kRadioY, kRadioX);
        SetScrollRange(GetDlgItem(dialog, kScroll), SB_CTL, 0, 10, FALSE);
        // TRUE leaves it to the dialog manager to focus the first tab stop.
        return TRUE;
    case WM_HSCROLL:
        // The 16-bit packing: the request is all of wparam, and lparam holds the bar's handle
        // above the thumb position.
        scroll(static_cast<HWND>(HIWORD(lparam)), wparam, static_cast<int>(LOWORD(lparam)));
        return TRUE;
    case WM_COMMAND:
        switch (wparam) {
        // The values are read while the controls still exist, and DialogBox returns only
        // afterwards, so this line comes before "result 1" in the journal.
        case IDOK: note(values(dialog)); EndDialog(dialog, IDOK); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case kApply: note("apply"); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

LRESULT CALLBACK main_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

// The dialog is owned by the program's main window, which stays after it.
int sample_main(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    // In 16-bit Windows, instances of a program share its window classes, so only the first one
    // registers.
    if (previous == 0) {
        WNDCLASS wc{};
        wc.lpfnWndProc = main_procedure;
        wc.hInstance = instance;
        // A class background may be a system colour index plus one in place of a brush handle.
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
        wc.lpszClassName = "SampleApp";
        if (RegisterClass(&wc) == 0) return 1;
    }
    HWND main = CreateWindow("SampleApp", "Sample App", WS_OVERLAPPEDWINDOW, 0, 0, 480, 360, 0, 0, instance, nullptr);
    if (main == 0) return 1;
    ShowWindow(main, show);
    UpdateWindow(main);
    // DialogBox runs its own message loop and returns what EndDialog was given: 1 for IDOK, 2 for
    // IDCANCEL. The loop below then serves the main window until WM_DESTROY posts the quit
    // message.
    note("result " + std::to_string(DialogBox(instance, MAKEINTRESOURCE(kSampleDialog), main, sample_procedure)));
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

} // namespace

winsys::modules::ModuleDefinition sample_program(Journal& journal) {
    auto program = ui_program("SAMPLE", &sample_main, journal);
    program.resources = {sample_resources, sample_resources_size};
    return program;
}

} // namespace ordano::scenarios::ui
