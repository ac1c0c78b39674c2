// The machine's window classes: one record per class name (compared without
// regard to case), shared by every task, so a class word set through one
// window is seen by every window of the class.
#pragma once

#include "winsys/user/user_types.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace winsys::user {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    std::string menu_name;      // empty: none
    WORD menu_id = 0;           // a numeric menu name
    int window_extra_bytes = 0;
    std::vector<BYTE> extra;    // the class extra bytes
    int window_count = 0;       // live windows of the class
    // The program module that registered it: its classes go when the last
    // copy of that program ends. Empty for the window layer's own, for
    // libraries' and for the host's, which stay.
    std::string program_module;
};

enum class ClassError { exists, invalid, not_found, in_use };

class ClassTable {
  public:
    // Null when the name is taken, the procedure missing or a size negative.
    WindowClass* register_class(const WNDCLASS& definition);
    // A class of the window layer itself, global to every module; the one
    // of that name already there is kept.
    WindowClass* register_system_class(LPCSTR name, WNDPROC procedure, UINT style);
    // The name also matches "#atom" when given as MAKEINTRESOURCE(atom).
    WindowClass* find(LPCSTR name) const;
    WindowClass* find(std::string_view name) const;
    WindowClass* find_atom(ATOM atom) const;
    bool unregister_class(LPCSTR name);
    // Drops the classes a program registered once no copy of it runs; one
    // with windows left (made by another task) stays.
    void drop_program_classes(std::string_view program_module);

  private:
    std::vector<std::unique_ptr<WindowClass>> classes_;
    ATOM next_atom_ = 0xC000;
};

// Reads or writes a WORD or LONG of a record's extra bytes; false when
// the bytes at `offset` lie outside them.
bool read_extra(const std::vector<BYTE>& bytes, int offset, int size, LONG& value);
bool write_extra(std::vector<BYTE>& bytes, int offset, int size, LONG value);

} // namespace winsys::user
