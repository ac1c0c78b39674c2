// The layout of every dialog of every module, measured in its own font as
// the dialog manager makes it: every control inside its dialog, none over
// another (group boxes and icon places aside), every text fitting its
// control, and no mnemonic twice in one dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "host/system_modules.h"
#include "tests/support/system_machine.h"
#include "winsys/kernel/resources/resource_table.h"
#include "winsys/user/dialogs/dialog_units.h"
#include "winsys/windows.h"

namespace {

namespace res = winsys::resources;
using winsys::user::dialogs::BaseUnits;

// A check box's square and the gap before its text, and the room a push
// button or a group box's title keeps round its text, in pixels.
constexpr int kCheckRoom = 13 + 4;
constexpr int kButtonRoom = 6;
constexpr int kGroupTitleRoom = 16;

DWORD low_kind(DWORD style) { return style & 0x0F; }

bool is_group_box(const res::DialogControl& c) { return c.class_name == "button" && low_kind(c.style) == BS_GROUPBOX; }

bool is_icon_place(const res::DialogControl& c) {
    if (c.class_name != "static") return false;
    const DWORD kind = low_kind(c.style);
    return kind == SS_ICON || kind == SS_BLACKFRAME || kind == SS_GRAYFRAME || kind == SS_WHITEFRAME;
}

std::string shown_text(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// The letter after a single "&", 0 when there is none.
char mnemonic(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

struct Measure {
    HDC dc = 0;
    BaseUnits units;

    int x(int dialog_units) const { return winsys::user::dialogs::dialog_x_to_pixels(dialog_units, units); }
    int y(int dialog_units) const { return winsys::user::dialogs::dialog_y_to_pixels(dialog_units, units); }
    SIZE extent(const std::string& text) const {
        const DWORD e = GetTextExtent(dc, text.c_str(), static_cast<int>(text.size()));
        return SIZE{static_cast<INT>(LOWORD(e)), static_cast<INT>(HIWORD(e))};
    }
    // The height DrawText needs for the text wrapped at `width` pixels.
    int wrapped_height(const std::string& text, int width) const {
        RECT r{0, 0, static_cast<INT>(width), 0};
        DrawText(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_LEFT);
        return r.bottom - r.top;
    }
};

// What does not fit, "" when it fits.
std::string misfit(const res::DialogControl& c, const Measure& m) {
    if (c.text.is_id() || c.text.name().empty() || is_icon_place(c)) return {};
    const std::string text = shown_text(c.text.name());
    const SIZE size = m.extent(text);
    const int width = m.x(c.cx);
    const int height = m.y(c.cy);
    int needed_width = size.cx;
    int needed_height = size.cy;
    if (c.class_name == "button") {
        switch (low_kind(c.style)) {
        case BS_GROUPBOX: needed_width += kGroupTitleRoom; break;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: needed_width += kCheckRoom; break;
        default: needed_width += 2 * kButtonRoom; needed_height += 4; break;
        }
    } else if (c.class_name == "static") {
        const DWORD kind = low_kind(c.style);
        if (kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT) {
            needed_width = 0; // wraps
            needed_height = m.wrapped_height(text, width);
        }
    } else {
        return {};
    }
    if (needed_width <= width && needed_height <= height) return {};
    return "\"" + text + "\" needs " + std::to_string(needed_width) + "x" + std::to_string(needed_height) +
           " pixels, has " + std::to_string(width) + "x" + std::to_string(height);
}

// A drop-down combo box's height counts its list; closed it is a field.
constexpr int kClosedComboHeight = 12;

int shown_height(const res::DialogControl& c) {
    const DWORD kind = c.style & 0x03;
    if (c.class_name == "combobox" && (kind == CBS_DROPDOWN || kind == CBS_DROPDOWNLIST))
        return std::min<int>(c.cy, kClosedComboHeight);
    return c.cy;
}

bool overlap(const res::DialogControl& a, const res::DialogControl& b) {
    return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + shown_height(b) && b.y < a.y + shown_height(a);
}

std::string label(const res::DialogControl& c) {
    return std::to_string(static_cast<short>(c.id)) + " \"" + (c.text.is_id() ? std::string("#") : c.text.name()) + "\"";
}

TEST(DialogLayout, EveryDialogOfEveryModuleFitsItsFont) {
    ordano::testing::SystemMachine machine;
    winsys::modules::ModuleRegistry registry;
    ordano::host::add_system_modules(registry);
    HDC dc = GetDC(0);
    ASSERT_NE(dc, 0);
    int dialogs = 0;
    for (const auto* module : registry.all()) {
        if (module->resources.empty()) continue;
        auto table = res::ResourceTable::load(module->resources);
        ASSERT_TRUE(table.ok()) << module->name;
        for (const auto& entry : table->entries()) {
            if (entry.type != res::ResourceName(res::type_id::dialog)) continue;
            const auto dialog = table->dialog(entry.name);
            ASSERT_TRUE(dialog.has_value());
            const std::string where = module->file_name + " dialog " +
                                      (entry.name.is_id() ? std::to_string(entry.name.id()) : entry.name.name());
            SCOPED_TRACE(where);
            ++dialogs;
            ASSERT_FALSE(dialog->font_face.empty()) << "no font";
            HFONT font = CreateFont(winsys::user::dialogs::font_height_for_points(dialog->font_size), 0, 0, 0, FW_BOLD,
                                    0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                                    dialog->font_face.c_str());
            ASSERT_NE(font, 0);
            HGDIOBJ old = SelectObject(dc, font);
            TEXTMETRIC tm{};
            GetTextMetrics(dc, &tm);
            const Measure m{dc, BaseUnits{tm.tmAveCharWidth, tm.tmHeight}};

            std::map<char, std::string> mnemonics;
            const auto& controls = dialog->controls;
            for (std::size_t i = 0; i < controls.size(); ++i) {
                const auto& c = controls[i];
                EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.cx <= dialog->cx && c.y + shown_height(c) <= dialog->cy)
                    << label(c) << " lies outside the dialog";
                const std::string problem = misfit(c, m);
                EXPECT_TRUE(problem.empty()) << label(c) << ": " << problem;
                if (!c.text.is_id()) {
                    if (const char letter = mnemonic(c.text.name())) {
                        const auto [at, fresh] = mnemonics.emplace(letter, label(c));
                        EXPECT_TRUE(fresh) << "mnemonic " << letter << " of " << label(c) << " and " << at->second;
                    }
                }
                if (is_group_box(c) || is_icon_place(c)) continue;
                for (std::size_t j = i + 1; j < controls.size(); ++j) {
                    const auto& other = controls[j];
                    if (is_group_box(other) || is_icon_place(other)) continue;
                    EXPECT_FALSE(overlap(c, other)) << label(c) << " overlaps " << label(other);
                }
            }
            SelectObject(dc, old);
            DeleteObject(font);
        }
    }
    ReleaseDC(0, dc);
    EXPECT_GE(dialogs, 22);
}

} // namespace
