/*
 * Routes the command ids that reach a desktop window to the code that carries them out. A command
 * first cancels any template or open sequence, unless it is one of the two help ids tested first,
 * and then runs one case of the switch. Ids without a case go to run_start_command. The result is
 * 0 except for the drop target request and the login, which hand back the result of the function
 * they call.
 */
#include "desktop/core/commands/command_dispatch.h"

#include "desktop/core/actions/item_commands.h"
#include "desktop/core/actions/other_starts.h"
#include "desktop/core/help/help_commands.h"
#include "desktop/core/help/help_topics.h"
#include "desktop/core/help/help_window.h"
#include "desktop/core/tracking/open_sequence.h"
#include "desktop/core/commands/menu_states.h"
#include "desktop/core/commands/setup_busy_check.h"
#include "desktop/core/commands/template_requests.h"
#include "desktop/core/commands/views.h"
#include "desktop/core/commands/window_titles.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/program_entry.h"
#include "desktop/core/selection/drag_and_drop.h"
#include "desktop/core/selection/item_selection.h"
#include "desktop/core/selection/template_creation.h"

namespace ordano::desktop {

namespace {

// menu_states.cpp has its own constants for several of these ids. Both must keep the same values,
// or a menu entry is enabled by one id and dispatched by another.
enum Command : WORD {
    kOpen = 1101,
    kCreateTemplate = 1118,
    kSetupArchives = 1141,
    kSetupServices = 1146,
    kImportTemplate = 1119,
    kCopy = 1102,
    kFile = 1103,
    kDelete = 1104,
    kToDesktop = 1108,
    kRestore = 1114,
    kSelectAll = 1107,
    kExit = 1111,
    kLogin = 1113,
    kDeselectAll = 1116,
    kDropTarget = 1125,
    kNextWindow = 1127,
    kPreviousWindow = 1128,
    kHelpMenu = 1152,
};
constexpr UINT kMsgOpenSelected = 1037;
constexpr WORD kExitTopic = 2019;

} // namespace

void activate_neighbour_window(DesktopState& s, bool forward) {
    const HWND active = GetActiveWindow();
    const int start = s.window_table.slot_of(active);
    // An active window outside the table gives no starting slot, and nothing happens.
    if (start < 0) return;
    // Tries each other slot once and never the start itself. Going back adds kSlots - step instead
    // of subtracting, so the remainder cannot turn negative: with 10 slots, start 2 and step 3, (2
    // + 7) % 10 gives slot 9.
    for (int step = 1; step < WindowTable::kSlots; ++step) {
        const int slot = (start + (forward ? step : WindowTable::kSlots - step)) % WindowTable::kSlots;
        const HWND w = s.window_table.at(slot);
        // Empty slots, windows that are gone and disabled windows are stepped over.
        if (w == 0 || !IsWindow(w) || !IsWindowEnabled(w)) continue;
        SetActiveWindow(w);
        ask_window_topic(s, w);
        return;
    }
}

LRESULT dispatch_command(DesktopState& s, HWND window, WPARAM id, LPARAM lparam) {
    // The help window's traffic is no command of the user's: the sequences go on.
    if (id != kCmdHelpTopic && id != kCmdHelpContextAgain) {
        cancel_template_sequence(s);
        cancel_open_sequence(s);
    }
    switch (id) {
    case kOpen: SendMessage(window, kMsgOpenSelected, 0, 0); break;
    case kSetupArchives:
    case kSetupServices: run_setup_with_busy_check(s, window, id); break;
    case kCreateTemplate:
    case kImportTemplate: handle_template_request(s, id, lparam); break;
    case kCopy: start_copy_mode(s, window); break;
    case kFile: run_item_command(s, window, id); break;
    case kDelete: run_item_command(s, window, id); break;
    case kToDesktop: run_item_command(s, window, id); break;
    case kRestore: run_item_command(s, window, id); break;
    case kDropTarget: return answer_drop_target(window, lparam);
    case kCmdArrangeIcons: arrange(s, window); break;
    case kCmdRefresh: refresh(s, window); break;
    case kCmdViewAllWithDos: view_all(s, window, true); break;
    case kCmdViewAll: view_all(s, window, false); break;
    case kCmdViewPartial: view_partial(s, window); break;
    case kCmdViewByType: view_ordered(s, window, 'k'); break;
    case kCmdViewByName: view_ordered(s, window, 'n'); break;
    case kSelectAll:
        // Everything is deselected first, because select_all adds only stored items: a service or
        // place left selected would make menu_states grey out copy and delete. The menu comes
        // last, since its states are counted from the finished selection.
        deselect_all(s, window, kMaskAll, 0);
        select_all(s, window, kMaskStored, 0);
        UpdateWindow(window);
        set_menu_states(s, window);
        break;
    case kDeselectAll:
        deselect_all(s, window, kMaskAll, 0);
        UpdateWindow(window);
        set_menu_states(s, window);
        break;
    case kExit:
        post_help_topic(s, kExitTopic);
        // Posted, so the window closes only after this command has returned to its caller.
        PostMessage(window, WM_CLOSE, 0, 0);
        break;
    case kLogin: return run_login_command(s);
    case kNextWindow:
        // While a drag is carrying items, the window keys are ignored and the active window stays.
        if (!s.drag.carrying()) activate_neighbour_window(s, true);
        break;
    case kPreviousWindow:
        if (!s.drag.carrying()) activate_neighbour_window(s, false);
        break;
    // Comes back through this function as kCmdOpenHelp once the present message is done.
    case kHelpMenu: PostMessage(window, WM_COMMAND, kCmdOpenHelp, 0); break;
    case kCmdHelpTopic: post_help_topic(s, lparam); break;
    case kCmdHelpContextAgain: post_window_topic(s, window); break;
    case kCmdOpenHelp: open_help_window(s); break;
    default: run_start_command(s, window, id); break;
    }
    return 0;
}

} // namespace ordano::desktop
