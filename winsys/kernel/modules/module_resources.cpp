/*
 * Finds resources in loaded instances and hands out handles for them. A load or find call looks a
 * name up in the instance's resource table and records the kind, the owner's handle and the index
 * under a new or existing handle; later calls go back from handle to owner to data, so a handle
 * whose owner is gone yields no icon, menu or other template. Entries with owner 0 are system
 * icons and cursors, and hold a resource id where the others hold an index. Raw resources take
 * three steps: find, load, which copies the bytes, and lock, which gives the copy's address.
 */
#include "winsys/kernel/modules/module_resources.h"

#include "winsys/kernel/resources/resource_constants.h"

#include <algorithm>
#include <cstring>

namespace winsys::modules {

extern const unsigned char system_resources[];
extern const std::size_t system_resources_size;

namespace {

using resources::ResourceName;

// With a NULL instance only the ids in these two lists get a handle. They match the IDI_* and
// IDC_* macros, so a new macro needs its number here too, and a cursor also needs a name in
// cursor_name.
constexpr WORD kSystemIcons[] = {32512, 32513, 32514, 32515, 32516};
constexpr WORD kSystemCursors[] = {32512, 32513, 32514, 32515, 32516,
                                   32640, 32641, 32642, 32643, 32644, 32645};

// Gives null for an unknown handle and also for a DOS program, which is a valid instance but has
// no definition. Callers can therefore use the definition of what they get without a check.
const ModuleInstance* resource_owner(const ModuleTable& table, HINSTANCE instance) {
    const ModuleInstance* owner = table.find(instance);
    return owner != nullptr && owner->definition != nullptr ? owner : nullptr;
}

std::optional<std::size_t> find_typed(const ModuleTable& table, HINSTANCE instance, WORD type,
                                      LPCSTR name) {
    const ModuleInstance* owner = resource_owner(table, instance);
    if (owner == nullptr || name == nullptr) return std::nullopt;
    return owner->resources.find(ResourceName(type), ResourceName::from_win16(name));
}

// Takes a lookup result as it is: a missing index gives 0, and so does an acquire that yields no
// handle, so callers cannot tell the two apart.
HANDLE handle_for(ModuleTable& table, ResourceHandleKind kind, HINSTANCE owner,
                  std::optional<std::size_t> index) {
    if (!index) return 0;
    return table.resource_handles().acquire(kind, owner, *index).value_or(HANDLE{0});
}

HANDLE system_handle(ModuleTable& table, ResourceHandleKind kind, std::span<const WORD> ids,
                     LPCSTR name) {
    // System resources are named by number alone, so a string name gets 0. For IDC_WAIT the low
    // word of the pointer is 32514, which is in the cursor list, and the entry is made with owner
    // 0 and index 32514.
    if (name == nullptr || !IS_INTRESOURCE(name)) return 0;
    const WORD id = LOWORD(reinterpret_cast<std::uintptr_t>(name));
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) return 0;
    return handle_for(table, kind, 0, id);
}

const ResourceHandleEntry* entry_of(ModuleTable& table, HANDLE handle, ResourceHandleKind kind) {
    return table.resource_handles().find(handle, kind);
}

// The owner and index behind a handle, while the owner is still loaded.
struct Bound {
    const ModuleInstance* owner;
    std::size_t index;
};
// The entry holds only the owner's handle, so the owner is looked up again on each use in case it
// has been freed since. Owner 0 is turned away because its index is a resource id such as 32512,
// which would be misread as a position in a table.
std::optional<Bound> bound(ModuleTable& table, HANDLE handle, ResourceHandleKind kind) {
    const ResourceHandleEntry* entry = entry_of(table, handle, kind);
    if (entry == nullptr || entry->owner == 0) return std::nullopt;
    const ModuleInstance* owner = resource_owner(table, entry->owner);
    if (owner == nullptr) return std::nullopt;
    return Bound{owner, entry->index};
}

// The system's icons, compiled from system_resources.rc; read-only once made.
const resources::ResourceTable& system_resource_table() {
    // Built on first use and kept from then on. If the blob does not load, an empty table is kept
    // in its place and the load is not tried again.
    static const resources::ResourceTable table = [] {
        auto loaded = resources::ResourceTable::load({system_resources, system_resources_size});
        return loaded ? std::move(*loaded) : resources::ResourceTable();
    }();
    return table;
}

std::optional<resources::IconImage> image_of(ModuleTable& table, HANDLE handle, ResourceHandleKind kind) {
    // System handles have to be dealt with before the call to bound, which rejects them. Their
    // index is turned back into an id, while for a module's handle the index leads to an entry
    // whose name selects the image.
    if (const ResourceHandleEntry* entry = entry_of(table, handle, kind); entry != nullptr && entry->owner == 0) {
        const resources::ResourceName id(static_cast<WORD>(entry->index));
        return kind == ResourceHandleKind::icon ? system_resource_table().icon(id) : system_resource_table().cursor(id);
    }
    const auto at = bound(table, handle, kind);
    if (!at) return std::nullopt;
    const auto& entry = at->owner->resources.entry(at->index);
    return kind == ResourceHandleKind::icon ? at->owner->resources.icon(entry.name)
                                            : at->owner->resources.cursor(entry.name);
}

std::optional<WORD> system_id(ModuleTable& table, HANDLE handle, ResourceHandleKind kind) {
    const ResourceHandleEntry* entry = entry_of(table, handle, kind);
    if (entry == nullptr || entry->owner != 0) return std::nullopt;
    return static_cast<WORD>(entry->index);
}

} // namespace

int load_string(const ModuleTable& table, HINSTANCE instance, UINT id, LPSTR buffer, int size) {
    const ModuleInstance* owner = resource_owner(table, instance);
    if (owner == nullptr) {
        // The buffer is emptied on failure too, so a caller that ignores the result still reads a
        // terminated string.
        if (buffer != nullptr && size > 0) buffer[0] = '\0';
        return 0;
    }
    return owner->resources.load_string(id, buffer, size);
}

HICON load_icon(ModuleTable& table, HINSTANCE instance, LPCSTR name) {
    if (instance == 0) return system_handle(table, ResourceHandleKind::icon, kSystemIcons, name);
    return handle_for(table, ResourceHandleKind::icon, instance,
                      find_typed(table, instance, resources::type_id::icon, name));
}

HCURSOR load_cursor(ModuleTable& table, HINSTANCE instance, LPCSTR name) {
    if (instance == 0) return system_handle(table, ResourceHandleKind::cursor, kSystemCursors, name);
    return handle_for(table, ResourceHandleKind::cursor, instance,
                      find_typed(table, instance, resources::type_id::cursor, name));
}

HMENU load_menu(ModuleTable& table, HINSTANCE instance, LPCSTR name) {
    return handle_for(table, ResourceHandleKind::menu, instance,
                      find_typed(table, instance, resources::type_id::menu, name));
}

HACCEL load_accelerators(ModuleTable& table, HINSTANCE instance, LPCSTR name) {
    return handle_for(table, ResourceHandleKind::accelerators, instance,
                      find_typed(table, instance, resources::type_id::accelerator, name));
}

HRSRC find_resource(ModuleTable& table, HINSTANCE instance, LPCSTR name, LPCSTR type) {
    const ModuleInstance* owner = resource_owner(table, instance);
    if (owner == nullptr || name == nullptr || type == nullptr) return 0;
    return handle_for(table, ResourceHandleKind::found, instance,
                      owner->resources.find(ResourceName::from_win16(type), ResourceName::from_win16(name)));
}

HGLOBAL load_resource(ModuleTable& table, HINSTANCE instance, HRSRC resource) {
    const auto at = bound(table, resource, ResourceHandleKind::found);
    // A found handle works only together with the instance it was found in; any other instance
    // gets 0.
    if (!at || at->owner->handle != instance) return 0;
    const HGLOBAL loaded = handle_for(table, ResourceHandleKind::loaded, instance, at->index);
    if (ResourceHandleEntry* entry = table.resource_handles().find(loaded, ResourceHandleKind::loaded)) {
        // The bytes are copied only when the count leaves 0. A further load that reaches the same
        // entry just raises the count, so what the program has written into the block is kept.
        // Those writes go to the copy and not to the static resource data.
        if (entry->loads++ == 0) {
            const auto bytes = at->owner->resources.bytes(at->index);
            entry->data.assign(bytes.begin(), bytes.end());
        }
    }
    return loaded;
}

void* lock_resource(ModuleTable& table, HGLOBAL loaded) {
    ResourceHandleEntry* entry = table.resource_handles().find(loaded, ResourceHandleKind::loaded);
    // Locks are not counted and need no matching unlock here; it is the load count that keeps the
    // block.
    if (entry == nullptr || entry->loads == 0) return nullptr;
    // An empty resource still locks to a valid address.
    if (entry->data.empty()) entry->data.reserve(1);
    return entry->data.data();
}

BOOL free_resource(ModuleTable& table, HGLOBAL loaded) {
    ResourceHandleEntry* entry = table.resource_handles().find(loaded, ResourceHandleKind::loaded);
    if (entry == nullptr) return TRUE;
    // Loads and frees must pair up: after two loads of one entry, the first free leaves a count of
    // 1 and the second releases the handle.
    if (--entry->loads <= 0) table.resource_handles().release(loaded);
    return FALSE;
}

DWORD sizeof_resource(ModuleTable& table, HINSTANCE instance, HRSRC resource) {
    const auto at = bound(table, resource, ResourceHandleKind::found);
    if (!at || at->owner->handle != instance) return 0;
    return static_cast<DWORD>(at->owner->resources.size_of(at->index));
}

std::optional<resources::IconImage> icon_image(ModuleTable& table, HICON icon) {
    return image_of(table, icon, ResourceHandleKind::icon);
}

std::optional<resources::IconImage> cursor_image(ModuleTable& table, HCURSOR cursor) {
    return image_of(table, cursor, ResourceHandleKind::cursor);
}

std::optional<WORD> system_icon_id(ModuleTable& table, HICON icon) {
    return system_id(table, icon, ResourceHandleKind::icon);
}

std::optional<WORD> system_cursor_id(ModuleTable& table, HCURSOR cursor) {
    return system_id(table, cursor, ResourceHandleKind::cursor);
}

std::optional<std::string> cursor_name(ModuleTable& table, HCURSOR cursor) {
    static constexpr std::pair<WORD, const char*> kNames[] = {
        {32512, "IDC_ARROW"},    {32513, "IDC_IBEAM"},    {32514, "IDC_WAIT"},     {32515, "IDC_CROSS"},
        {32516, "IDC_UPARROW"},  {32640, "IDC_SIZE"},     {32641, "IDC_ICON"},     {32642, "IDC_SIZENWSE"},
        {32643, "IDC_SIZENESW"}, {32644, "IDC_SIZEWE"},   {32645, "IDC_SIZENS"},
    };
    if (const auto id = system_cursor_id(table, cursor)) {
        for (const auto& [number, name] : kNames)
            if (number == *id) return std::string(name);
        return std::nullopt;
    }
    const auto at = bound(table, cursor, ResourceHandleKind::cursor);
    if (!at) return std::nullopt;
    const resources::ResourceName& name = at->owner->resources.entry(at->index).name;
    // The definition can be used unchecked because bound returns only owners that have one. A
    // resource with id 7 in MYAPP gives "MYAPP 7"; a named one shows its name instead of the
    // number.
    return at->owner->definition->name + " " + (name.is_id() ? std::to_string(name.id()) : name.name());
}

std::optional<resources::MenuTemplate> menu_template(ModuleTable& table, HMENU menu) {
    const auto at = bound(table, menu, ResourceHandleKind::menu);
    if (!at) return std::nullopt;
    return at->owner->resources.menu(at->owner->resources.entry(at->index).name);
}

std::optional<resources::AcceleratorTable> accelerator_table(ModuleTable& table, HACCEL accelerators) {
    const auto at = bound(table, accelerators, ResourceHandleKind::accelerators);
    if (!at) return std::nullopt;
    return at->owner->resources.accelerators(at->owner->resources.entry(at->index).name);
}

std::optional<resources::DialogTemplate> dialog_template(ModuleTable& table, HINSTANCE instance,
                                                         LPCSTR name) {
    // Dialogs are read straight from the instance by name and get no handle, so the caller has
    // nothing to release.
    const ModuleInstance* owner = resource_owner(table, instance);
    if (owner == nullptr || name == nullptr) return std::nullopt;
    return owner->resources.dialog(ResourceName::from_win16(name));
}

} // namespace winsys::modules
