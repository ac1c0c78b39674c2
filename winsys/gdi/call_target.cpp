/*
 * Finds the calling task's graphics system and the DC behind a handle, then resolves the objects
 * selected into that DC; the selection helpers dereference both pointers, so a Target must test
 * true first.
 */
#include "winsys/gdi/call_target.h"

#include "winsys/base/context/task_context.h"

namespace winsys::gdi {

GraphicsSystem* calling_graphics() {
    auto* context = kernel::try_current_context();
    return context != nullptr ? context->gdi : nullptr;
}

Target target(HDC hdc) {
    GraphicsSystem* system = calling_graphics();
    if (system == nullptr) return {};
    return {system, system->dc(hdc)};
}

RealizedFont& selected_font(const Target& t) {
    const auto* font = t.graphics->objects().find_as<FontObject>(t.dc->state.font);
    return t.graphics->fonts().realize(font != nullptr ? font->logfont : system_logfont());
}

// A handle that finds no pen yields a default PenObject, so callers have no missing pen to handle.
PenObject selected_pen(const Target& t) {
    const auto* pen = t.graphics->objects().find_as<PenObject>(t.dc->state.pen);
    return pen != nullptr ? *pen : PenObject{};
}

std::optional<BrushObject> selected_brush(const Target& t) {
    auto brush = t.graphics->resolve_brush(t.dc->state.brush);
    if (brush && brush->style == BS_NULL) return std::nullopt;
    return brush;
}

} // namespace winsys::gdi
