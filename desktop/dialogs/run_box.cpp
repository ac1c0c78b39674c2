#include "desktop/dialogs/run_box.h"

namespace ordano::desktop {

// The dialog's procedure comes with the desktop's item dialogs; until then
// it is never made and the caller reports that as any failed creation.
int run_start_application_box(DesktopState&, HWND) { return -1; }

} // namespace ordano::desktop
