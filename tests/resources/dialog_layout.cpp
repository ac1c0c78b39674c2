/*
 * Measures a dialog template without opening the dialog and returns what is wrong with its layout
 * as lines of text. The dialog's font is made first, because its average character width and
 * height turn dialog units into pixels. One pass over the controls then checks the edges, the
 * overlaps, the mnemonics and the room for the text, in that order. Edges and overlaps are
 * compared in dialog units, and only texts are compared in pixels. Small predicates on class and
 * style decide which checks a control takes part in.
 */
#include "tests/resources/dialog_layout.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>

#include "winsys/user/dialogs/dialog_units.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using winsys::resources::DialogControl;
using winsys::resources::DialogTemplate;
using winsys::user::dialogs::BaseUnits;

// The low four bits of these styles hold one type number and not separate flags, so they are
// masked out and compared whole.
constexpr DWORD kStaticType = 0x0F;
constexpr DWORD kButtonType = 0x0F;
// A closed drop-down combo box is one edit line high, whatever height its
// template gives the list.
constexpr int kComboFieldHeight = 12;
// The box of a check box or radio button and the gap after it; the inner
// margin of a push button; the frame of an edit field.
constexpr int kCheckBoxPixels = 16;
constexpr int kButtonMarginPixels = 4;

bool is(const DialogControl& c, const char* class_name) { return c.class_name == class_name; }

// Group boxes, static frames and rectangles, and icon places may lie under or
// over other controls.
bool may_overlap(const DialogControl& c) {
    if (is(c, "button")) return (c.style & kButtonType) == BS_GROUPBOX;
    if (!is(c, "static")) return false;
    DWORD type = c.style & kStaticType;
    // The three filled rectangles and the three frames have consecutive numbers, so one range
    // covers all six.
    return type == SS_ICON || (type >= SS_BLACKRECT && type <= SS_WHITEFRAME);
}

bool is_text_static(const DialogControl& c) {
    if (!is(c, "static")) return false;
    DWORD type = c.style & kStaticType;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

int height_of(const DialogControl& c) {
    // The low two bits tell the kind of combo box. A simple one keeps its list open and counts in
    // full; a drop-down with cy 80 counts as 12.
    if (is(c, "combobox") && (c.style & 0x03) != CBS_SIMPLE) return std::min<int>(c.cy, kComboFieldHeight);
    return c.cy;
}

// Gives the text as it is drawn, since the marking "&" takes no room: "&Close" becomes "Close" and
// "&&Co" becomes "&Co". An "&" at the very end stays.
std::string shown_text(const std::string& text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown.push_back(text[i]);
    }
    return shown;
}

// The id is read as signed, so that 0xFFFF, the usual id of plain labels, appears as -1.
std::string name(const DialogControl& c) {
    std::string label = c.text.is_id() ? std::string() : c.text.name();
    return "control " + std::to_string(static_cast<int>(static_cast<std::int16_t>(c.id))) +
           (label.empty() ? "" : " \"" + label + "\"");
}

// Owns a screen device context with the dialog's font selected in it. Copying is barred because
// two owners would release the same handles.
class Font {
  public:
    explicit Font(const DialogTemplate& dialog) {
        dc_ = GetDC(0);
        font_ = CreateFont(winsys::user::dialogs::font_height_for_points(dialog.font_size), 0, 0, 0, FW_BOLD, 0, 0, 0,
                           ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, dialog.font_face.c_str());
        old_ = SelectObject(dc_, font_);
        TEXTMETRIC tm{};
        GetTextMetrics(dc_, &tm);
        units_ = {tm.tmAveCharWidth, tm.tmHeight};
    }
    ~Font() {
        // The former font goes back first, because a font must not be deleted while a device
        // context has it selected.
        SelectObject(dc_, old_);
        DeleteObject(font_);
        ReleaseDC(0, dc_);
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool ok() const { return dc_ != 0 && font_ != 0 && units_.x > 0; }
    BaseUnits units() const { return units_; }
    int width(const std::string& text) const {
        // The extent packs the width in the low word and the height in the high word.
        return LOWORD(GetTextExtent(dc_, text.c_str(), static_cast<int>(text.size())));
    }

  private:
    HDC dc_ = 0;
    HFONT font_ = 0;
    HGDIOBJ old_ = 0;
    BaseUnits units_;
};

} // namespace

char mnemonic_of(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        // Both characters of a doubled "&" are passed over, so the second one cannot be taken for
        // a marker: "A && &b" gives 'B'.
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

std::vector<std::string> dialog_layout_faults(const DialogTemplate& dialog) {
    std::vector<std::string> faults;
    Font font(dialog);
    // Every pixel measure below needs the font, so this fault is returned alone.
    if (!font.ok()) return {"the dialog's font \"" + dialog.font_face + "\" cannot be measured"};
    const BaseUnits units = font.units();

    std::map<char, std::string> mnemonics;
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
        const DialogControl& c = dialog.controls[i];
        const int h = height_of(c);
        if (c.x < 0 || c.y < 0 || c.x + c.cx > dialog.cx || c.y + h > dialog.cy)
            faults.push_back(name(c) + " reaches outside the dialog");
        if (!may_overlap(c)) {
            // Starting after i reports each pair once. Edges that touch count as apart: a control
            // from x 0 to 40 is clear of one that begins at 40.
            for (std::size_t j = i + 1; j < dialog.controls.size(); ++j) {
                const DialogControl& d = dialog.controls[j];
                if (may_overlap(d)) continue;
                bool apart = c.x + c.cx <= d.x || d.x + d.cx <= c.x || c.y + h <= d.y || d.y + height_of(d) <= c.y;
                if (!apart) faults.push_back(name(c) + " overlaps " + name(d));
            }
        }

        const std::string text = c.text.is_id() ? std::string() : c.text.name();
        // The text of an icon static names the icon and is never drawn, so it has neither a
        // mnemonic nor a width.
        if (text.empty() || (is(c, "static") && (c.style & kStaticType) == SS_ICON)) continue;
        if (char m = mnemonic_of(text)) {
            // emplace keeps the first holder of a letter, so a third control with the same letter
            // is also reported against the first.
            auto [it, added] = mnemonics.emplace(m, name(c));
            if (!added) faults.push_back(name(c) + " repeats the mnemonic " + std::string(1, m) + " of " + it->second);
        }
        int room = winsys::user::dialogs::dialog_x_to_pixels(c.cx, units);
        // Whole lines only: a height of one and a half lines counts as 1 and is measured as a
        // single line. A result of 0 goes on to the last check.
        int lines = winsys::user::dialogs::dialog_y_to_pixels(h, units) / units.y;
        if (is(c, "button")) {
            DWORD type = c.style & kButtonType;
            // What the button draws around its text comes off the room. A push button 80 pixels
            // wide has 80 - 2 * 4 = 72 left, a check box of that width 80 - 16 = 64.
            if (type == BS_GROUPBOX) room -= 2 * units.x;
            else if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) room -= 2 * kButtonMarginPixels;
            else room -= kCheckBoxPixels;
            lines = 1;
        } else if (!is_text_static(c)) {
            continue;
        }
        // A text of several lines wraps; only one-line texts are measured.
        if (lines > 1) continue;
        int needed = font.width(shown_text(text));
        if (needed > room)
            faults.push_back(name(c) + " needs " + std::to_string(needed) + " pixels, has " + std::to_string(room));
        if (winsys::user::dialogs::dialog_y_to_pixels(h, units) < units.y)
            faults.push_back(name(c) + " is lower than a line of its font");
    }
    return faults;
}

} // namespace ordano::testing
