// The machine's clipboard: one window at a time has it open; what it holds
// are global memory handles by format, which the clipboard owns from
// SetClipboardData until it is emptied. Text put as CF_TEXT is also offered
// as CF_OEMTEXT, converted when first asked for.
#pragma once

#include "winsys/win16_types.h"

#include <map>

namespace winsys::user::controls {

class Clipboard {
  public:
    bool open(HWND hwnd);
    bool close();
    bool is_open() const { return open_; }
    HWND open_by() const { return open_by_; }
    HWND owner() const { return owner_; }
    // Frees what it holds; the opener becomes the owner.
    bool empty();
    // The handle it now owns, or 0 when it is not open.
    HANDLE set(UINT format, HANDLE data);
    HANDLE get(UINT format);
    bool available(UINT format) const;
    int format_count() const;
    UINT next_format(UINT after) const;

  private:
    bool open_ = false;
    HWND open_by_ = 0;
    HWND owner_ = 0;
    std::map<UINT, HANDLE> data_;
};

} // namespace winsys::user::controls
