// The state of the running desktop program: one object per running instance,
// reached with this_module_state<DesktopState>().
#pragma once

#include <string>
#include <vector>

#include "desktop/core/actions/action_libraries.h"
#include "desktop/core/help/help_pane.h"
#include "desktop/core/items/icon_layout.h"
#include "desktop/core/linked_libraries.h"
#include "desktop/core/selection/drag_state.h"
#include "desktop/core/tracking/launch_state.h"
#include "desktop/core/window_table.h"
#include "winsys/kernel/modules/module_definition.h"
#include "winsys/windows.h"

namespace ordano::desktop {

struct SmallCreateRequest;

struct DesktopState final : winsys::modules::ModuleState {
    HINSTANCE program = 0;
    HINSTANCE language = 0;
    HINSTANCE help = 0;
    HINSTANCE platform = 0;
    PlatformEntries platform_entries;
    LinkedLibraries links;
    ActionLibraries actions; // KESTPARS and the calls of opening and tracking

    HWND main_window = 0;
    HWND accelerator_window = 0;
    HWND help_window = 0;
    HelpPane help_pane; // the help window's text and topic
    HWND rename_edit = 0;

    WindowTable window_table;
    int disable_count = 0;
    // What the last disabling turned off, to turn back on only those.
    std::vector<HWND> disabled_windows;
    HWND message_owner = 0;
    WORD last_error = 0;
    WORD help_context = 0; // of the message box being shown

    bool os2_mode = false;
    bool single_task = false;
    int start_drive = 0;
    std::string start_directory;

    IconGrid grid;
    INT font_height = 0; // the title font, from the general settings
    INT font_width = 0;
    HMENU tools_popup = 0;
    int tools_count = 0;
    bool title_pending = true;

    HLOCAL current_item = 0;
    DragState drag;
    TemplateRun template_run;
    SmallCreateRequest* small_create = nullptr; // of the open small create dialog
    LaunchState launch; // the program being started, and those followed
    WNDPROC edit_class_procedure = nullptr;
    bool rename_enter = false;
    bool rename_ending = false;
};

DesktopState& desktop_state();

} // namespace ordano::desktop
