/*
 * Creates each listed dialog in turn, paints it, copies its rectangle from the framebuffer into a
 * PNG file and destroys it. A dialog that fails adds a line to the returned list, and the loop
 * goes on with the next.
 */
#include "tests/resources/dialog_screenshots.h"

#include "winsys/display/screenshot.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

// Returning true for WM_INITDIALOG lets the dialog manager set the first focus, and false leaves
// every other message to its default handling.
BOOL CALLBACK neutral_procedure(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

} // namespace

std::vector<std::string> write_dialog_screenshots(winsys::Machine& machine, HINSTANCE module,
                                                  const std::vector<int>& dialogs,
                                                  const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::string> faults;
    std::error_code ignored;
    // The error is dropped here, because a folder that cannot be used shows up as a failed write
    // for each dialog.
    std::filesystem::create_directories(folder, ignored);
    for (int id : dialogs) {
        HWND dialog = CreateDialog(module, MAKEINTRESOURCE(id), 0, neutral_procedure);
        if (dialog == 0) {
            faults.push_back("dialog " + std::to_string(id) + " cannot be made");
            continue;
        }
        ShowWindow(dialog, SW_SHOWNORMAL);
        // No message loop runs here, so painting is forced at once, for the dialog and then for
        // each direct child, before the screen is copied.
        UpdateWindow(dialog);
        for (HWND child = GetWindow(dialog, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT))
            UpdateWindow(child);
        RECT r{};
        GetWindowRect(dialog, &r);
        auto written = winsys::display::write_screenshot(
            machine.graphics().framebuffer(), winsys::gdi::Box{r.left, r.top, r.right, r.bottom},
            folder / (prefix + "_" + std::to_string(id) + ".png"));
        if (!written) faults.push_back("dialog " + std::to_string(id) + ": " + written.error());
        // Gone before the next one is made, so that it cannot appear in the next picture.
        DestroyWindow(dialog);
    }
    return faults;
}

} // namespace ordano::testing
