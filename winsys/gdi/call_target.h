// What a GDI call works on: the calling task's graphics system, the DC
// behind a handle, and the pen, brush and font selected into it. For the
// *_api.cpp files of this folder only.
#pragma once

#include "winsys/gdi/font_engine.h"
#include "winsys/gdi/graphics_system.h"
#include "winsys/gdi/region.h"

#include <optional>

namespace winsys::gdi {

// The calling task's graphics, or null outside a machine with one.
GraphicsSystem* calling_graphics();

// The graphics and the DC behind a handle, or nothing.
struct Target {
    GraphicsSystem* graphics = nullptr;
    DeviceContext* dc = nullptr;
    explicit operator bool() const { return dc != nullptr; }
};

Target target(HDC hdc);

RealizedFont& selected_font(const Target& t);
PenObject selected_pen(const Target& t);
// Empty for the null brush.
std::optional<BrushObject> selected_brush(const Target& t);

inline Box box_of(LPCRECT rect) {
    return Box::from_rect(*rect);
}

} // namespace winsys::gdi
