// The machine's graphics: the screen surface, the GDI objects (pens,
// brushes, fonts; 16-bit handles, machine-wide), the fonts and the device
// contexts. The window layer makes DCs for windows through the narrow
// interface below (it knows what is visible; GDI knows how to draw).
// Called under the run token, so it takes no lock of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "winsys/gdi/device_context.h"
#include "winsys/gdi/framebuffer.h"
#include "winsys/gdi/gdi_objects.h"
#include "winsys/gdi/region.h"
#include "winsys/gdi/system_colours.h"
#include "winsys/gdi/system_metrics.h"
#include "winsys/base/handles/handle_pool.h"

namespace winsys::gdi {

class FontEngine;

class GraphicsSystem {
  public:
    GraphicsSystem(int screen_width, int screen_height);
    ~GraphicsSystem();
    GraphicsSystem(const GraphicsSystem&) = delete;
    GraphicsSystem& operator=(const GraphicsSystem&) = delete;

    Framebuffer& framebuffer() { return framebuffer_; }
    const Framebuffer& framebuffer() const { return framebuffer_; }
    int screen_width() const { return framebuffer_.width(); }
    int screen_height() const { return framebuffer_.height(); }

    // --- For the window layer ------------------------------------------
    // A fresh DC (default state, the system font) drawing through `origin`
    // (screen position of the owner's client or window origin) into `clip`
    // (screen coordinates: the visible part, intersected with the update
    // region for BeginPaint). 0 when no handle is left.
    HDC create_window_dc(POINT origin, const Region& clip, HWND owner);
    // GetDC(NULL): the whole screen, above every window.
    HDC create_screen_dc();
    // The window moved or what is visible of it changed while the DC is out.
    bool set_dc_clip(HDC dc, const Region& clip);
    bool set_dc_origin(HDC dc, POINT origin);
    // FALSE for a handle that is no DC.
    bool release_dc(HDC dc);
    // ScrollWindow's pixels: moves `source` (screen) by (dx, dy) where the
    // destination lies in `clip` (screen).
    void scroll_pixels(const Box& source, int dx, int dy, const Region& clip);

    // --- For the GDI calls ---------------------------------------------
    DeviceContext* dc(HDC handle);
    const DeviceContext* dc(HDC handle) const;
    ObjectTable& objects() { return objects_; }
    const ObjectTable& objects() const { return objects_; }
    SystemColours& colours() { return colours_; }
    const SystemColours& colours() const { return colours_; }
    SystemMetrics& metrics() { return metrics_; }
    const SystemMetrics& metrics() const { return metrics_; }
    FontEngine& fonts() { return *fonts_; }

    // --- For the host ----------------------------------------------------
    // Shows what changed in the framebuffer at once and, on a screen a
    // person sees, then waits `wait_ms` of host time. Runs on the host's
    // thread. Set by whoever drives the screen; empty without one.
    using ScreenPresenter = std::function<void(std::uint32_t wait_ms)>;
    void set_presenter(ScreenPresenter presenter) { presenter_ = std::move(presenter); }
    const ScreenPresenter& presenter() const { return presenter_; }

    // An object selected into any DC (or a saved state of one) may not be deleted.
    bool is_selected_anywhere(HGDIOBJ object) const;
    // What a brush handle paints with: an object, or a system colour (COLOR_x + 1).
    std::optional<BrushObject> resolve_brush(HBRUSH brush) const;

  private:
    HDC add_dc(DeviceContext context);

    Framebuffer framebuffer_;
    HandlePool handles_; // objects and DCs share one range
    ObjectTable objects_;
    SystemColours colours_;
    SystemMetrics metrics_;
    std::unique_ptr<FontEngine> fonts_;
    std::map<HDC, DeviceContext> dcs_;
    ScreenPresenter presenter_;
};

} // namespace winsys::gdi
