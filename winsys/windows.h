// What the system's code includes to see the platform: the Win16 types and
// every platform call, each area declared in its own folder. The C runtime of
// the platform is separate: winsys/dos/crt/.
#pragma once

#include "winsys/win16_types.h"

#include "winsys/dos/kernel_file_api.h"
#include "winsys/gdi/gdi_api.h"
#include "winsys/gdi/rect_api.h"
#include "winsys/gdi/screen_present_api.h"
#include "winsys/base/charset/string_api.h"
#include "winsys/kernel/memory/memory_api.h"
#include "winsys/kernel/modules/module_api.h"
#include "winsys/kernel/profiles/profile_api.h"
#include "winsys/kernel/programs/environment_api.h"
#include "winsys/kernel/programs/program_api.h"
#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/kernel/tasks/notify_api.h"
#include "winsys/kernel/tasks/task_api.h"
#include "winsys/user/controls/control_api.h"
#include "winsys/user/controls/control_messages.h"
#include "winsys/user/dialogs/dialog_api.h"
#include "winsys/user/hooks/hook_api.h"
#include "winsys/user/menus/menu_api.h"
#include "winsys/user/msgbox/message_box_api.h"
#include "winsys/user/system_parameters_api.h"
#include "winsys/user/user_api.h"
