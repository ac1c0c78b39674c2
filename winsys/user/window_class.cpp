/*
 * Keeps the class records and reads and writes the extra bytes attached to classes and windows.
 * The table owns each record through its own allocation, so a pointer handed out by registration
 * or lookup stays good while other classes come and go. Windows hold such pointers, so both ways
 * of removing a class first check that its window count is zero.
 */
#include "winsys/user/window_class.h"

#include "winsys/base/charset/code_pages.h"
#include "winsys/user/window_constants.h"

#include <cstring>

namespace winsys::user {

namespace {

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (winsys::charset::ansi_upper(x) != winsys::charset::ansi_upper(y)) return false;
    }
    return true;
}

} // namespace

WindowClass* ClassTable::register_class(const WNDCLASS& definition) {
    // The numeric-name test must stand before the look at the first character, since such a name
    // does not point to text.
    if (definition.lpfnWndProc == nullptr || definition.lpszClassName == nullptr ||
        IS_INTRESOURCE(definition.lpszClassName) || definition.lpszClassName[0] == '\0' ||
        definition.cbClsExtra < 0 || definition.cbWndExtra < 0)
        return nullptr;
    // The string_view is spelled out to search by name alone; the other overload would first test
    // for an atom.
    if (find(std::string_view(definition.lpszClassName)) != nullptr) return nullptr;
    auto cls = std::make_unique<WindowClass>();
    cls->name = definition.lpszClassName;
    // The counter moves only for a class that passed the checks, and it never goes back when one
    // is removed. The first class gets 0xC000, the next 0xC001.
    cls->atom = next_atom_++;
    cls->style = definition.style;
    cls->procedure = definition.lpfnWndProc;
    cls->instance = definition.hInstance;
    cls->icon = definition.hIcon;
    cls->cursor = definition.hCursor;
    cls->background = definition.hbrBackground;
    if (definition.lpszMenuName != nullptr) {
        // A menu name made with MAKEINTRESOURCE(7) is kept as menu_id 7 and leaves menu_name
        // empty.
        if (IS_INTRESOURCE(definition.lpszMenuName))
            cls->menu_id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(definition.lpszMenuName));
        else
            cls->menu_name = definition.lpszMenuName;
    }
    cls->window_extra_bytes = definition.cbWndExtra;
    cls->extra.assign(static_cast<std::size_t>(definition.cbClsExtra), 0);
    classes_.push_back(std::move(cls));
    return classes_.back().get();
}

WindowClass* ClassTable::register_system_class(LPCSTR name, WNDPROC procedure, UINT style) {
    // An existing class is returned as it is, and the procedure and style passed in are then
    // ignored.
    if (WindowClass* existing = find(std::string_view(name))) return existing;
    WNDCLASS definition{};
    definition.style = style | CS_GLOBALCLASS;
    definition.lpfnWndProc = procedure;
    definition.lpszClassName = name;
    return register_class(definition);
}

WindowClass* ClassTable::find(std::string_view name) const {
    for (const auto& cls : classes_)
        if (same_name(cls->name, name)) return cls.get();
    return nullptr;
}

WindowClass* ClassTable::find(LPCSTR name) const {
    if (name == nullptr) return nullptr;
    if (IS_INTRESOURCE(name)) return find_atom(static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name)));
    // Without the explicit string_view this would call itself without end.
    return find(std::string_view(name));
}

WindowClass* ClassTable::find_atom(ATOM atom) const {
    for (const auto& cls : classes_)
        if (cls->atom == atom) return cls.get();
    return nullptr;
}

bool ClassTable::unregister_class(LPCSTR name) {
    WindowClass* cls = find(name);
    if (cls == nullptr || cls->window_count > 0) return false;
    std::erase_if(classes_, [&](const auto& c) { return c.get() == cls; });
    return true;
}

void ClassTable::drop_program_classes(std::string_view program_module) {
    // Classes that belong to no program have an empty module name, so an empty argument would
    // match them and drop them.
    if (program_module.empty()) return;
    std::erase_if(classes_, [&](const auto& c) {
        return c->window_count == 0 && same_name(c->program_module, program_module);
    });
}

// Bytes are stored low byte first, so the loop starts at the highest. The bytes 34 12 read as
// 0x1234. On failure the value is left untouched.
bool read_extra(const std::vector<BYTE>& bytes, int offset, int size, LONG& value) {
    if (offset < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(size) > bytes.size())
        return false;
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | bytes[static_cast<std::size_t>(offset + i)];
    // A word is widened without its sign: FF FF gives 65535, not -1.
    value = size == 2 ? static_cast<LONG>(static_cast<WORD>(v)) : static_cast<LONG>(v);
    return true;
}

// The counterpart of read_extra, with the same range check and byte order. With 4 extra bytes, a
// word fits at offset 2 but not at 3, and nothing is written when it does not fit.
bool write_extra(std::vector<BYTE>& bytes, int offset, int size, LONG value) {
    if (offset < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(size) > bytes.size())
        return false;
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < size; ++i) bytes[static_cast<std::size_t>(offset + i)] = static_cast<BYTE>(v >> (8 * i));
    return true;
}

} // namespace winsys::user
