// The cursor as the driver reads and shows it: its name for the `cursor`
// line, its picture over the screen and in screenshots taken with it.
#include "winsys/display/screenshot.h"
#include "winsys/driver/driver.h"
#include "winsys/kernel/modules/module_resources.h"

namespace winsys::driver {

std::string Driver::cursor() const {
    const user::InputRouter& input = machine_.windows().input();
    if (input.cursor_show_count() < 0) return "hidden";
    if (input.cursor() == 0) return "none";
    return modules::cursor_name(machine_.modules(), input.cursor()).value_or("unknown handle");
}

std::optional<display::CursorOverlay> Driver::cursor_overlay() {
    const user::InputRouter& input = machine_.windows().input();
    const HCURSOR handle = input.cursor();
    if (input.cursor_show_count() < 0 || handle == 0) return std::nullopt;
    if (handle != picture_of_) {
        picture_ = modules::cursor_image(machine_.modules(), handle);
        picture_of_ = handle;
    }
    if (!picture_) return std::nullopt;
    return display::CursorOverlay{handle, *picture_, input.state().cursor_pos()};
}

Outcome Driver::screenshot_with_cursor(const std::filesystem::path& file, std::string_view window) {
    gdi::Framebuffer shown = machine_.graphics().framebuffer();
    if (const auto overlay = cursor_overlay()) display::draw_cursor(shown, *overlay);
    return write_screen(shown, file, window);
}

} // namespace winsys::driver
