// The resources of module instances by instance handle, as the resource
// calls reach them: any module's code may read any loaded instance's
// resources. A NULL instance names the system's icons and cursors.
#pragma once

#include "winsys/kernel/modules/module_table.h"
#include "winsys/kernel/resources/resource_table.h"

#include <optional>
#include <span>
#include <string>

// System icons and cursors (LoadIcon / LoadCursor with a NULL instance).
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)

namespace winsys::modules {

int load_string(const ModuleTable& table, HINSTANCE instance, UINT id, LPSTR buffer, int size);
HICON load_icon(ModuleTable& table, HINSTANCE instance, LPCSTR name);
HCURSOR load_cursor(ModuleTable& table, HINSTANCE instance, LPCSTR name);
HMENU load_menu(ModuleTable& table, HINSTANCE instance, LPCSTR name);
HACCEL load_accelerators(ModuleTable& table, HINSTANCE instance, LPCSTR name);
HRSRC find_resource(ModuleTable& table, HINSTANCE instance, LPCSTR name, LPCSTR type);
HGLOBAL load_resource(ModuleTable& table, HINSTANCE instance, HRSRC resource);
void* lock_resource(ModuleTable& table, HGLOBAL loaded);
// FALSE when the handle was freed (the platform's convention), TRUE when it is no loaded resource.
BOOL free_resource(ModuleTable& table, HGLOBAL loaded);
DWORD sizeof_resource(ModuleTable& table, HINSTANCE instance, HRSRC resource);

// For the window layer: what a handle stands for.
std::optional<resources::IconImage> icon_image(ModuleTable& table, HICON icon);
std::optional<resources::IconImage> cursor_image(ModuleTable& table, HCURSOR cursor);
// The id (IDI_*, IDC_* value) of a system icon or cursor handle.
std::optional<WORD> system_icon_id(ModuleTable& table, HICON icon);
std::optional<WORD> system_cursor_id(ModuleTable& table, HCURSOR cursor);
// How a cursor handle was loaded: "IDC_ARROW" for a system cursor, else the
// module and the resource's id or name ("NOTEPAD 10"); nullopt for a handle
// that is no cursor (or whose module went).
std::optional<std::string> cursor_name(ModuleTable& table, HCURSOR cursor);
std::optional<resources::MenuTemplate> menu_template(ModuleTable& table, HMENU menu);
std::optional<resources::AcceleratorTable> accelerator_table(ModuleTable& table, HACCEL accelerators);
std::optional<resources::DialogTemplate> dialog_template(ModuleTable& table, HINSTANCE instance,
                                                         LPCSTR name);

} // namespace winsys::modules
