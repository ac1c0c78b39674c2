// A screen shows the machine's framebuffer and hands the user's input to
// the window layer: mouse moves and buttons in screen coordinates, keys as
// virtual key plus set-1 scan code, and the request to close the session.
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "winsys/display/cursor_overlay.h"
#include "winsys/gdi/framebuffer.h"
#include "winsys/win16_types.h"

namespace winsys::display {

enum class MouseButton { left, right, middle };

struct MouseMove {
    int x = 0;
    int y = 0;
};

struct MouseButtonEvent {
    MouseButton button = MouseButton::left;
    bool down = true;
    int x = 0;
    int y = 0;
};

struct KeyEvent {
    UINT virtual_key = 0;
    WORD scan_code = 0;   // set 1, make code
    bool extended = false; // E0-prefixed keys (arrows, Insert/Delete, right Ctrl/Alt...)
    bool down = true;
};

// The screen's window was closed: the session ends as ExitWindows would end it.
struct CloseRequest {};

using InputEvent = std::variant<MouseMove, MouseButtonEvent, KeyEvent, CloseRequest>;

class InputSink {
  public:
    virtual ~InputSink() = default;
    virtual void deliver(const InputEvent& event) = 0;
};

class Screen {
  public:
    virtual ~Screen() = default;
    // Shows `area` (screen coordinates) of the framebuffer as it is now.
    virtual void present(const gdi::Framebuffer& framebuffer, const gdi::Box& area) = 0;
    // Hands every pending input event to `sink`; never waits.
    virtual void poll_input(InputSink& sink) = 0;
    virtual std::string_view kind() const = 0;
    // Whether a person sees it: waits meant for the eye (PresentScreen's) are
    // made only on such a screen.
    virtual bool visible() const { return false; }
    // The cursor to show over the framebuffer from now on (none: no cursor);
    // a screen nobody sees ignores it.
    virtual void show_cursor(const gdi::Framebuffer& framebuffer, const std::optional<CursorOverlay>& cursor) {}
};

// Presents what changed since the last call, if anything.
void present_changes(Screen& screen, gdi::Framebuffer& framebuffer);

} // namespace winsys::display
