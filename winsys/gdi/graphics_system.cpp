/*
 * Owns the device contexts and ties them to the screen, the GDI objects and the colours. Both ways
 * of making a DC end in add_dc, which issues a handle, selects the default objects and cuts the
 * clip to the screen. DCs and objects draw their handles from one pool, so a value names one or
 * the other, and releasing a DC gives its handle back there.
 */
#include "winsys/gdi/graphics_system.h"

#include "winsys/gdi/font_engine.h"

namespace winsys::gdi {

namespace {

// Even values well above the system-colour brushes (1..21).
constexpr HandleRange kGdiHandles{0x4002, 2, 0x7FFE, 0};

} // namespace

// Members are built in the order the header declares them: objects_ keeps a reference to handles_
// and metrics_ reads the framebuffer, so those two must stay declared first.
GraphicsSystem::GraphicsSystem(int screen_width, int screen_height)
    : framebuffer_(screen_width, screen_height, to_pixel(RGB(0, 0, 0))),
      handles_(kGdiHandles),
      objects_(handles_),
      metrics_(framebuffer_.width(), framebuffer_.height()),
      fonts_(std::make_unique<FontEngine>()) {}

// Defined here because the header only forward-declares FontEngine, and unique_ptr needs the
// complete type to delete it.
GraphicsSystem::~GraphicsSystem() = default;

HDC GraphicsSystem::add_dc(DeviceContext context) {
    auto handle = handles_.issue();
    if (!handle) return 0;
    // Stock objects are never removed, so these defaults cannot dangle.
    context.state.pen = objects_.stock(BLACK_PEN);
    context.state.brush = objects_.stock(WHITE_BRUSH);
    context.state.font = objects_.stock(SYSTEM_FONT);
    context.clip.intersect(framebuffer_.bounds());
    dcs_.emplace(*handle, std::move(context));
    return *handle;
}

HDC GraphicsSystem::create_window_dc(POINT origin, const Region& clip, HWND owner) {
    DeviceContext context;
    context.owner = owner;
    context.origin = origin;
    context.clip = clip;
    return add_dc(std::move(context));
}

HDC GraphicsSystem::create_screen_dc() {
    DeviceContext context;
    context.screen = true;
    context.clip = Region(framebuffer_.bounds());
    return add_dc(std::move(context));
}

bool GraphicsSystem::set_dc_clip(HDC handle, const Region& clip) {
    DeviceContext* context = dc(handle);
    if (context == nullptr) return false;
    context->clip = clip;
    context->clip.intersect(framebuffer_.bounds());
    return true;
}

bool GraphicsSystem::set_dc_origin(HDC handle, POINT origin) {
    DeviceContext* context = dc(handle);
    if (context == nullptr) return false;
    context->origin = origin;
    return true;
}

bool GraphicsSystem::release_dc(HDC handle) {
    // Erasing comes first as the check: the handle of a pen or brush fails here and is not retired
    // by mistake.
    if (dcs_.erase(handle) == 0) return false;
    handles_.retire(handle);
    return true;
}

void GraphicsSystem::scroll_pixels(const Box& source, int dx, int dy, const Region& clip) {
    framebuffer_.move_pixels(source, dx, dy, clip);
}

// The pointer stays valid while other DCs come and go, as map nodes do not move, but ends with
// release_dc for this handle.
DeviceContext* GraphicsSystem::dc(HDC handle) {
    auto found = dcs_.find(handle);
    return found == dcs_.end() ? nullptr : &found->second;
}

const DeviceContext* GraphicsSystem::dc(HDC handle) const {
    auto found = dcs_.find(handle);
    return found == dcs_.end() ? nullptr : &found->second;
}

bool GraphicsSystem::is_selected_anywhere(HGDIOBJ object) const {
    auto holds = [object](const DrawingState& state) {
        return state.pen == object || state.brush == object || state.font == object;
    };
    for (const auto& [handle, context] : dcs_) {
        if (holds(context.state)) return true;
        // Restoring a saved state would bring its objects back into use, so those count as
        // selected too.
        for (const DrawingState& saved : context.saved)
            if (holds(saved)) return true;
    }
    return false;
}

std::optional<BrushObject> GraphicsSystem::resolve_brush(HBRUSH brush) const {
    // Colour brushes are no table entries; they are looked up at each call, so a changed system
    // colour shows at once.
    if (is_system_colour_brush(brush)) return BrushObject{BS_SOLID, colours_.get(brush - 1), 0};
    if (const auto* object = objects_.find_as<BrushObject>(brush)) return *object;
    return std::nullopt;
}

} // namespace winsys::gdi
