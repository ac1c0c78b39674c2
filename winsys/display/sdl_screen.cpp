/*
 * Shows the framebuffer in an SDL window and turns SDL events into the layer's input events.
 * open() brings up the video subsystem, window, renderer and texture in that order, each needing
 * the ones before it. After that, upload() copies an area of the framebuffer into the texture and
 * lays the cursor over it, and render() draws the whole texture into the window. The cursor is
 * added in the texture alone; the framebuffer is only read.
 */
#include "winsys/display/sdl_screen.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string_view>

#include "winsys/display/virtual_keys.h"

namespace winsys::display {

// Owns the SDL objects and one reference on the video subsystem. It is created only after
// SDL_InitSubSystem has succeeded, so the quit in its destructor pairs with that call, also when
// open() gives up halfway.
struct SdlScreen::Handles {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::optional<CursorOverlay> cursor;
    ~Handles() {
        // Freed in reverse order of creation: destroying a renderer frees its textures too, so the
        // texture must go first.
        if (texture != nullptr) SDL_DestroyTexture(texture);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_WasInit(0) == 0) SDL_Quit(); // the library's own state, once nothing else uses it
    }
};

namespace {

// Works from scancodes, which name a key's position, so the host's keyboard layout does not
// matter. The four ranges rely on PhysicalKey listing those keys in SDL's order without gaps.
std::optional<PhysicalKey> physical_key(SDL_Scancode code) {
    using K = PhysicalKey;
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<K>(static_cast<int>(K::a) + (code - SDL_SCANCODE_A));
    // SDL places 0 after 9, so the 0 key lands on digit1 + 9.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0)
        return static_cast<K>(static_cast<int>(K::digit1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<K>(static_cast<int>(K::f1) + (code - SDL_SCANCODE_F1));
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_0)
        return static_cast<K>(static_cast<int>(K::keypad1) + (code - SDL_SCANCODE_KP_1));
    switch (code) {
    case SDL_SCANCODE_RETURN: return K::enter;
    case SDL_SCANCODE_ESCAPE: return K::escape;
    case SDL_SCANCODE_BACKSPACE: return K::backspace;
    case SDL_SCANCODE_TAB: return K::tab;
    case SDL_SCANCODE_SPACE: return K::space;
    case SDL_SCANCODE_MINUS: return K::minus;
    case SDL_SCANCODE_EQUALS: return K::equals;
    case SDL_SCANCODE_LEFTBRACKET: return K::left_bracket;
    case SDL_SCANCODE_RIGHTBRACKET: return K::right_bracket;
    case SDL_SCANCODE_BACKSLASH: return K::backslash;
    case SDL_SCANCODE_SEMICOLON: return K::semicolon;
    case SDL_SCANCODE_APOSTROPHE: return K::apostrophe;
    case SDL_SCANCODE_GRAVE: return K::grave;
    case SDL_SCANCODE_COMMA: return K::comma;
    case SDL_SCANCODE_PERIOD: return K::period;
    case SDL_SCANCODE_SLASH: return K::slash;
    case SDL_SCANCODE_CAPSLOCK: return K::caps_lock;
    case SDL_SCANCODE_INSERT: return K::insert;
    case SDL_SCANCODE_HOME: return K::home;
    case SDL_SCANCODE_PAGEUP: return K::page_up;
    case SDL_SCANCODE_DELETE: return K::delete_key;
    case SDL_SCANCODE_END: return K::end;
    case SDL_SCANCODE_PAGEDOWN: return K::page_down;
    case SDL_SCANCODE_RIGHT: return K::right;
    case SDL_SCANCODE_LEFT: return K::left;
    case SDL_SCANCODE_DOWN: return K::down;
    case SDL_SCANCODE_UP: return K::up;
    case SDL_SCANCODE_NUMLOCKCLEAR: return K::num_lock;
    case SDL_SCANCODE_SCROLLLOCK: return K::scroll_lock;
    case SDL_SCANCODE_PAUSE: return K::pause;
    case SDL_SCANCODE_KP_DIVIDE: return K::keypad_divide;
    case SDL_SCANCODE_KP_MULTIPLY: return K::keypad_multiply;
    case SDL_SCANCODE_KP_MINUS: return K::keypad_minus;
    case SDL_SCANCODE_KP_PLUS: return K::keypad_plus;
    case SDL_SCANCODE_KP_ENTER: return K::keypad_enter;
    case SDL_SCANCODE_KP_PERIOD: return K::keypad_period;
    case SDL_SCANCODE_LCTRL: return K::left_control;
    case SDL_SCANCODE_LSHIFT: return K::left_shift;
    case SDL_SCANCODE_LALT: return K::left_alt;
    case SDL_SCANCODE_RCTRL: return K::right_control;
    case SDL_SCANCODE_RSHIFT: return K::right_shift;
    case SDL_SCANCODE_RALT: return K::right_alt;
    default: return std::nullopt;
    }
}

std::optional<MouseButton> mouse_button(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::left;
    case SDL_BUTTON_RIGHT: return MouseButton::right;
    case SDL_BUTTON_MIDDLE: return MouseButton::middle;
    default: return std::nullopt;
    }
}

std::string sdl_error(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

} // namespace

namespace {

bool draws_nowhere(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// An unset variable and an empty one look the same to the callers.
std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

// Answers from the environment alone, without starting SDL. A driver named there settles the
// matter and the display variables are not looked at; with none named, either an X11 or a Wayland
// display is enough.
std::optional<std::string> missing_display() {
    const std::string_view driver = environment("SDL_VIDEODRIVER");
    if (draws_nowhere(driver)) return "SDL_VIDEODRIVER=" + std::string(driver) + " shows no window";
    if (!driver.empty()) return std::nullopt;
    if (environment("DISPLAY").empty() && environment("WAYLAND_DISPLAY").empty())
        return std::string("neither DISPLAY nor WAYLAND_DISPLAY is set");
    return std::nullopt;
}

Result<std::unique_ptr<SdlScreen>, std::string> SdlScreen::open(int width, int height, const std::string& title,
                                                                bool visible) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(sdl_error("no display for the screen"));
    // A screen that need not be visible may run on a windowless driver. No Handles exists yet at
    // this point, so the subsystem is released by hand.
    if (const char* driver = SDL_GetCurrentVideoDriver(); visible && (driver == nullptr || draws_nowhere(driver))) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_WasInit(0) == 0) SDL_Quit();
        return fail("SDL found no display (its " + std::string(driver != nullptr ? driver : "missing") +
                    " video driver shows no window)");
    }
    auto handles = std::make_unique<Handles>();
    handles->width = width;
    handles->height = height;
    // Flags 0 give a window that cannot be resized. The texture has the same size, so a mouse
    // position in the window is a position in the picture without scaling.
    handles->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (handles->window == nullptr) return fail(sdl_error("cannot open the screen window"));
    handles->renderer = SDL_CreateRenderer(handles->window, -1, SDL_RENDERER_SOFTWARE);
    if (handles->renderer == nullptr) return fail(sdl_error("cannot draw into the screen window"));
    handles->texture = SDL_CreateTexture(handles->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         width, height);
    if (handles->texture == nullptr) return fail(sdl_error("cannot make the screen texture"));
    // The platform's cursor is drawn in the picture; the host's would hide it.
    SDL_ShowCursor(SDL_DISABLE);
    return std::unique_ptr<SdlScreen>(new SdlScreen(std::move(handles)));
}

SdlScreen::SdlScreen(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

// Defined here, where Handles is a complete type, because unique_ptr needs that to delete it.
SdlScreen::~SdlScreen() = default;

// Copies the plain pixels first, then the cursor's share of the same box on top. The second step
// is needed because the first has just wiped the cursor from that part of the texture.
void SdlScreen::upload(const gdi::Framebuffer& framebuffer, const gdi::Box& area) {
    // Cut to the texture as well as the framebuffer, since nothing here makes their sizes equal.
    const gdi::Box box = area.intersection(framebuffer.bounds())
                             .intersection(gdi::Box{0, 0, handles_->width, handles_->height});
    if (box.empty()) return;
    SDL_Rect rect{box.left, box.top, box.width(), box.height()};
    const gdi::Pixel* first = framebuffer.row(box.top).data() + box.left;
    // The pitch is a whole framebuffer row, not the box's: at width 640 the rows start 640 * 4 =
    // 2560 bytes apart, though only box.width() pixels are taken from each.
    SDL_UpdateTexture(handles_->texture, &rect, first, framebuffer.width() * 4);
    if (!handles_->cursor) return;
    const gdi::Box under = box.intersection(handles_->cursor->box());
    if (under.empty()) return;
    // The box already lies inside the framebuffer, so compose_cursor() cuts nothing more and its
    // rows are exactly under.width() pixels long, as the pitch below assumes.
    const std::vector<gdi::Pixel> composed = compose_cursor(framebuffer, under, *handles_->cursor);
    SDL_Rect cursor_rect{under.left, under.top, under.width(), under.height()};
    SDL_UpdateTexture(handles_->texture, &cursor_rect, composed.data(), under.width() * 4);
}

void SdlScreen::render() {
    SDL_RenderCopy(handles_->renderer, handles_->texture, nullptr, nullptr);
    SDL_RenderPresent(handles_->renderer);
}

void SdlScreen::present(const gdi::Framebuffer& framebuffer, const gdi::Box& area) {
    upload(framebuffer, area);
    render();
}

void SdlScreen::show_cursor(const gdi::Framebuffer& framebuffer, const std::optional<CursorOverlay>& cursor) {
    // Compares handle and position only, so a cursor that stands still costs no upload or render.
    if (cursor == handles_->cursor) return;
    const std::optional<gdi::Box> left = handles_->cursor ? std::optional(handles_->cursor->box()) : std::nullopt;
    // Must come before the uploads, which overlay the current cursor: the old box then gets its
    // plain pixels back, except where the new cursor covers it. A single render() after both keeps
    // the state in between off the window.
    handles_->cursor = cursor;
    if (left) upload(framebuffer, *left);
    if (cursor) upload(framebuffer, cursor->box());
    render();
}

void SdlScreen::poll_input(InputSink& sink) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT: sink.deliver(CloseRequest{}); break;
        case SDL_MOUSEMOTION: sink.deliver(MouseMove{event.motion.x, event.motion.y}); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (auto button = mouse_button(event.button.button))
                sink.deliver(MouseButtonEvent{*button, event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Two look-ups, from scancode to physical key and from there to the virtual key and
            // scan code. A key missing from either gives no event. Host autorepeat arrives as
            // further down events, since the repeat flag is not consulted.
            if (auto key = physical_key(event.key.keysym.scancode))
                if (auto mapping = map_key(*key))
                    sink.deliver(KeyEvent{mapping->virtual_key, mapping->scan_code, mapping->extended,
                                          event.type == SDL_KEYDOWN});
            break;
        default: break;
        }
    }
}

// Returns what the texture holds, cursor included, in rows of exactly the window's width. Nothing
// is presented, so the window does not change.
Result<std::vector<gdi::Pixel>, std::string> SdlScreen::read_back() const {
    std::vector<gdi::Pixel> pixels(static_cast<std::size_t>(handles_->width) * static_cast<std::size_t>(handles_->height));
    // The back buffer is undefined after a present: draw the texture again first.
    SDL_RenderCopy(handles_->renderer, handles_->texture, nullptr, nullptr);
    if (SDL_RenderReadPixels(handles_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), handles_->width * 4) != 0)
        return fail(sdl_error("cannot read the screen window"));
    return pixels;
}

} // namespace winsys::display
