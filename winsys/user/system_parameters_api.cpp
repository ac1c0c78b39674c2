/*
 * Reads or sets the horizontal icon spacing in the calling task's graphics metrics, and refuses
 * every other action. A set changes the metric first, then optionally the profile, then optionally
 * broadcasts, so receivers of the message find the new value in place.
 */
#include "winsys/user/system_parameters_api.h"

#include <string>

#include "winsys/base/context/task_context.h"
#include "winsys/gdi/gdi_types.h"
#include "winsys/gdi/graphics_system.h"
#include "winsys/kernel/profiles/profile_api.h"
#include "winsys/user/message_api.h"
#include "winsys/user/message_constants.h"
#include "winsys/user/window_constants.h"

BOOL SystemParametersInfo(UINT uAction, UINT uParam, LPVOID lpvParam, UINT fuWinIni) {
    winsys::kernel::TaskContext* context = winsys::kernel::try_current_context();
    if (context == nullptr || context->gdi == nullptr || uAction != SPI_ICONHORIZONTALSPACING) return FALSE;
    winsys::gdi::SystemMetrics& metrics = context->gdi->metrics();
    if (lpvParam != nullptr) {
        *static_cast<int*>(lpvParam) = metrics.get(SM_CXICONSPACING);
        return TRUE;
    }
    metrics.set_icon_spacing(static_cast<int>(uParam));
    BOOL written = TRUE;
    if ((fuWinIni & SPIF_UPDATEINIFILE) != 0) {
        // Read back instead of using uParam, because the metrics may have raised a spacing that
        // was too small.
        const std::string value = std::to_string(metrics.get(SM_CXICONSPACING));
        written = WriteProfileString("Desktop", "IconSpacing", value.c_str());
    }
    // Sent even when the profile write failed, since the metric has changed anyway.
    if ((fuWinIni & SPIF_SENDWININICHANGE) != 0) {
        static const char kSection[] = "Desktop";
        SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(kSection));
    }
    return written;
}
