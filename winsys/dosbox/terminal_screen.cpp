/*
 * Wraps a libvterm terminal of fixed size and keeps beside it what a painter and an input pipe
 * need. Program output enters through feed(); libvterm then calls back into TerminalCallbacks,
 * which widens one span of damaged rows and tracks the cursor. Keys take the other way: libvterm
 * encodes them and its output callback appends the bytes to input_, where type_raw() also adds its
 * own. take_damage() and take_input() each hand over what has gathered and leave it empty. Cell
 * contents are not stored here but read from libvterm on demand and reduced to CGA colour numbers.
 */
#include "winsys/dosbox/terminal_screen.h"

#include <vterm.h>

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace winsys::dosbox {

namespace {

struct Rgb {
    int red, green, blue;
};

// The CGA text colours by number.
constexpr std::array<Rgb, 16> kCgaColours{{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// ANSI colour order (black, red, green, yellow, blue, magenta, cyan, white)
// to CGA's (black, blue, green, cyan, red, magenta, brown, grey).
constexpr std::array<std::uint8_t, 8> kAnsiToCga{0, 4, 2, 6, 1, 5, 3, 7};

// Takes the smallest squared distance over red, green and blue. For (128,128,128), dark grey 8 is
// 3*43*43 = 5547 away and light grey 7 is 3*42*42 = 5292, so 7 wins; on a tie the lower number
// stays.
std::uint8_t nearest_cga(int red, int green, int blue) {
    std::uint8_t best = 0;
    int best_distance = std::numeric_limits<int>::max();
    for (std::uint8_t i = 0; i < kCgaColours.size(); ++i) {
        const Rgb& c = kCgaColours[i];
        const int distance = (c.red - red) * (c.red - red) + (c.green - green) * (c.green - green) +
                             (c.blue - blue) * (c.blue - blue);
        if (distance < best_distance) {
            best_distance = distance;
            best = i;
        }
    }
    return best;
}

// The colour is taken by value because the conversion to RGB overwrites it in place. Default
// colours return the fallback before that, so they never go through the nearest-colour search.
std::uint8_t cga_of(const VTermScreen* screen, VTermColor colour, std::uint8_t fallback) {
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) return fallback;
    if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16) {
        const std::uint8_t index = colour.indexed.idx;
        // The low three bits pick the hue and bit 3 the brightness, which both numberings share:
        // ANSI 9, bright red, has hue 1, becomes 4, and with 8 put back gives CGA 12.
        return static_cast<std::uint8_t>(kAnsiToCga[index & 7] | (index & 8));
    }
    vterm_screen_convert_color_to_rgb(screen, &colour);
    return nearest_cga(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
}

VTermModifier modifier_of(KeyModifiers modifiers) {
    int mod = VTERM_MOD_NONE;
    if (modifiers.shift) mod |= VTERM_MOD_SHIFT;
    if (modifiers.ctrl) mod |= VTERM_MOD_CTRL;
    if (modifiers.alt) mod |= VTERM_MOD_ALT;
    return static_cast<VTermModifier>(mod);
}

} // namespace

// Stands outside the unnamed namespace because the header's friend declaration names this very
// type; inside it, the private members would be out of reach.
struct TerminalCallbacks {
    static int damage(VTermRect rect, void* user) {
        return TerminalScreen::on_damage(rect.start_row, rect.end_row, user);
    }
    static int move_cursor(VTermPos position, VTermPos, int visible, void* user) {
        auto* self = static_cast<TerminalScreen*>(user);
        // The cursor is painted as part of its row, so both the row it leaves and the row it
        // enters must be damaged. The old row has to be marked before cursor_row_ is overwritten.
        TerminalScreen::on_damage(self->cursor_row_, self->cursor_row_ + 1, user);
        self->cursor_row_ = position.row;
        self->cursor_column_ = position.col;
        self->cursor_visible_ = visible != 0;
        return TerminalScreen::on_damage(position.row, position.row + 1, user);
    }
    static int set_property(VTermProp property, VTermValue* value, void* user) {
        auto* self = static_cast<TerminalScreen*>(user);
        if (property == VTERM_PROP_CURSORVISIBLE) {
            self->cursor_visible_ = value->boolean != 0;
            TerminalScreen::on_damage(self->cursor_row_, self->cursor_row_ + 1, user);
        }
        return 1;
    }
    static void output(const char* bytes, size_t length, void* user) {
        // Besides encoded keys, libvterm's replies to the program's own queries arrive here, so
        // feed() can add input too.
        static_cast<TerminalScreen*>(user)->input_.append(bytes, length);
    }
};

namespace {
// libvterm keeps the pointer to this table, not a copy, so it must live as long as the screens do.
// Without a moverect handler, scrolled areas are reported as damage.
const VTermScreenCallbacks kScreenCallbacks{
    .damage = &TerminalCallbacks::damage,
    .moverect = nullptr,
    .movecursor = &TerminalCallbacks::move_cursor,
    .settermprop = &TerminalCallbacks::set_property,
    .bell = nullptr,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};
} // namespace

TerminalScreen::TerminalScreen() : vterm_(vterm_new(kScreenRows, kScreenColumns)) {
    vterm_set_utf8(vterm_, 1);
    vterm_output_set_callback(vterm_, &TerminalCallbacks::output, this);
    screen_ = vterm_obtain_screen(vterm_);
    vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
    // Damage comes a row at a time at most; the box repaints whole rows anyway.
    vterm_screen_set_damage_merge(screen_, VTERM_DAMAGE_ROW);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
    // Nothing has been painted yet, so the first take_damage() must report all rows, 0 to 24.
    damage_ = DamagedRows{0, kScreenRows - 1};
}

TerminalScreen::~TerminalScreen() { vterm_free(vterm_); }

void TerminalScreen::feed(std::span<const char> output) {
    if (output.empty()) return;
    vterm_input_write(vterm_, output.data(), output.size());
    // Merged damage stays pending inside libvterm; without the flush, the last rows changed would
    // be missing from the next take_damage().
    vterm_screen_flush_damage(screen_);
}

// end_row is exclusive, while DamagedRows::last is inclusive: rows 3 to 5 widen the span to 3..4.
// The clamps keep at least one row, within the screen. Separate changes join into one span, so
// untouched rows between them count as damaged.
int TerminalScreen::on_damage(int start_row, int end_row, void* user) {
    auto* self = static_cast<TerminalScreen*>(user);
    start_row = std::clamp(start_row, 0, kScreenRows - 1);
    end_row = std::clamp(end_row, start_row + 1, kScreenRows);
    self->damage_.first = std::min(self->damage_.first, start_row);
    self->damage_.last = std::max(self->damage_.last, end_row - 1);
    return 1;
}

DamagedRows TerminalScreen::take_damage() { return std::exchange(damage_, DamagedRows{}); }

TextCell TerminalScreen::cell(int row, int column) const {
    TextCell out;
    VTermScreenCell cell{};
    if (vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell) == 0) return out;
    out.character = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
    out.foreground = cga_of(screen_, cell.fg, 7);
    out.background = cga_of(screen_, cell.bg, 0);
    // Bold brightens the eight dark colours, as on a CGA text screen.
    if (cell.attrs.bold && out.foreground < 8) out.foreground = static_cast<std::uint8_t>(out.foreground + 8);
    // Comes after the bold step, so bold brightens the text colour before it becomes the
    // background: bold reversed default text ends as 0 on 15.
    if (cell.attrs.reverse) std::swap(out.foreground, out.background);
    return out;
}

std::u32string TerminalScreen::row_text(int row) const {
    std::u32string text;
    for (int column = 0; column < kScreenColumns; ++column) text += cell(row, column).character;
    while (!text.empty() && text.back() == U' ') text.pop_back();
    return text;
}

void TerminalScreen::type_character(char32_t character, KeyModifiers modifiers) {
    vterm_keyboard_unichar(vterm_, static_cast<uint32_t>(character), modifier_of(modifiers));
}

void TerminalScreen::type_key(TerminalKey key, KeyModifiers modifiers, int function_number) {
    VTermKey vkey = VTERM_KEY_NONE;
    switch (key) {
    case TerminalKey::up: vkey = VTERM_KEY_UP; break;
    case TerminalKey::down: vkey = VTERM_KEY_DOWN; break;
    case TerminalKey::left: vkey = VTERM_KEY_LEFT; break;
    case TerminalKey::right: vkey = VTERM_KEY_RIGHT; break;
    case TerminalKey::home: vkey = VTERM_KEY_HOME; break;
    case TerminalKey::end: vkey = VTERM_KEY_END; break;
    case TerminalKey::page_up: vkey = VTERM_KEY_PAGEUP; break;
    case TerminalKey::page_down: vkey = VTERM_KEY_PAGEDOWN; break;
    case TerminalKey::insert: vkey = VTERM_KEY_INS; break;
    case TerminalKey::del: vkey = VTERM_KEY_DEL; break;
    case TerminalKey::enter: vkey = VTERM_KEY_ENTER; break;
    case TerminalKey::escape: vkey = VTERM_KEY_ESCAPE; break;
    case TerminalKey::tab: vkey = VTERM_KEY_TAB; break;
    case TerminalKey::backspace: vkey = VTERM_KEY_BACKSPACE; break;
    case TerminalKey::function:
        // A number out of range sends nothing, rather than some other key that libvterm numbers
        // nearby.
        if (function_number < 1 || function_number > 12) return;
        vkey = static_cast<VTermKey>(VTERM_KEY_FUNCTION(function_number));
        break;
    }
    vterm_keyboard_key(vterm_, vkey, modifier_of(modifiers));
}

std::string TerminalScreen::take_input() { return std::exchange(input_, {}); }

} // namespace winsys::dosbox
