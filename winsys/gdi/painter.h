// The drawing primitives of one DC: logical coordinates through the DC's
// origin, every pixel clipped to the DC's clip region. The GDI calls are
// thin shells over these.
#pragma once

#include <optional>
#include <string_view>

#include "winsys/gdi/device_context.h"
#include "winsys/gdi/gdi_objects.h"
#include "winsys/gdi/raster_ops.h"
#include "winsys/kernel/resources/resource_image.h"

namespace winsys::gdi {

class GraphicsSystem;
class RealizedFont;

class Painter {
  public:
    Painter(GraphicsSystem& graphics, const DeviceContext& context);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Further limits drawing to a logical rectangle (DrawText without DT_NOCLIP).
    void restrict_to(const Box& logical);

    // Areas: a brush through a binary raster operation.
    void fill(const Box& logical, const BrushObject& brush, int rop2);
    void fill_colour(const Box& logical, COLORREF colour, int rop2);
    void frame(const Box& logical, const BrushObject& brush, int thickness);
    // Rectangle and Ellipse: outline with the pen, inside with the brush, both through the DC's ROP2.
    void rectangle(const Box& logical, const PenObject& pen, const std::optional<BrushObject>& brush);
    void ellipse(const Box& logical, const PenObject& pen, const std::optional<BrushObject>& brush);
    // From `from` to `to`, the end point not drawn.
    void line(POINT from, POINT to, const PenObject& pen);
    void set_pixel(int x, int y, COLORREF colour);
    std::optional<COLORREF> get_pixel(int x, int y) const;
    void icon(int x, int y, const resources::IconImage& image);
    // One line of text with its cell's top-left at (x, top); returns its width.
    int text(int x, int top, std::string_view text, RealizedFont& font);
    // A one-pixel underline below the baseline of a line of text at `top`.
    void underline(int x, int top, int width, RealizedFont& font);

  private:
    Box to_screen(const Box& logical) const { return logical.offset(context_.origin.x, context_.origin.y); }
    template <typename PixelFunction>
    void for_each_pixel(const Box& screen, PixelFunction&& function);
    void plot(int sx, int sy, Pixel colour, int rop2);
    void pen_point(int sx, int sy, const PenObject& pen, int width, bool ink);

    GraphicsSystem& graphics_;
    Framebuffer& framebuffer_;
    const DeviceContext& context_;
    Region clip_; // screen
    Box touched_; // screen, for the dirty mark
};

} // namespace winsys::gdi
