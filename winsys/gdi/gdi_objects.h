// The GDI objects behind pen, brush and font handles, and the table that
// hands out their 16-bit handles. Stock objects are made once per machine
// and never go away.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <variant>

#include "winsys/gdi/gdi_types.h"
#include "winsys/base/handles/handle_pool.h"

namespace winsys::gdi {

struct PenObject {
    UINT style = PS_SOLID;
    int width = 1;
    COLORREF colour = RGB(0, 0, 0);
};

struct BrushObject {
    UINT style = BS_SOLID;
    COLORREF colour = RGB(255, 255, 255);
    int hatch = HS_HORIZONTAL;
};

struct FontObject {
    LOGFONT logfont{};
};

using GdiObject = std::variant<PenObject, BrushObject, FontObject>;

// Handles of system-colour brushes: (HBRUSH)(COLOR_x + 1).
constexpr bool is_system_colour_brush(HBRUSH brush) { return brush >= 1 && brush <= COLOR_ENDCOLORS + 1; }

// The LOGFONT of the system font and of the other stock fonts.
LOGFONT system_logfont();
LOGFONT stock_logfont(int stock_index);

class ObjectTable {
  public:
    explicit ObjectTable(HandlePool& handles);

    // 0 when no handle is left.
    HGDIOBJ create(GdiObject object);
    bool remove(HGDIOBJ handle); // false for stock objects and unknown handles

    const GdiObject* find(HGDIOBJ handle) const;
    template <typename T>
    const T* find_as(HGDIOBJ handle) const {
        const GdiObject* object = find(handle);
        return object ? std::get_if<T>(object) : nullptr;
    }

    HGDIOBJ stock(int index) const; // 0 for an index that names no stock object
    bool is_stock(HGDIOBJ handle) const;

  private:
    HandlePool& handles_;
    std::map<HGDIOBJ, GdiObject> objects_;
    std::array<HGDIOBJ, SYSTEM_FIXED_FONT + 1> stock_{};
};

} // namespace winsys::gdi
