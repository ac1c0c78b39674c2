#include "desktop/dialogs/rename_box.h"

namespace ordano::desktop {

int run_rename_dialog(DesktopState&, HWND, RenameRequest&) {
    // RENAMEBOX comes with the desktop's item dialogs; until then it cannot be made.
    return -1;
}

} // namespace ordano::desktop
