/*
 * Parses a script's dialog statement into a DialogTemplate, encodes it and adds it as a resource.
 * dialog() reads the position, the options and then the block, calling control() for each entry.
 * control() looks its keyword up in a table that supplies the class, the default style and the
 * kind of leading argument. Icons shown by controls are only noted here, since whether they exist
 * can be checked only once the whole script is read.
 */
#include "tools/rc/script_parser.h"

#include <array>
#include <cctype>
#include <optional>

#include "winsys/kernel/resources/resource_constants.h"

namespace ordano::rc {
namespace {

using winsys::resources::DialogControl;
using winsys::resources::DialogTemplate;

// Both the short forms and CONTROL start from this style.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// What stands before the control's id: a text, nothing, or the name or id of an icon.
enum class Form { text, no_text, icon };

struct ShortForm {
    std::string_view keyword;
    std::string_view class_name;
    DWORD style;
    Form form;
};

// Class names are in lower case here because shown_icon() compares them exactly.
constexpr std::array<ShortForm, 18> kShortForms = {{
    {"LTEXT", "static", SS_LEFT | WS_GROUP, Form::text},
    {"CTEXT", "static", SS_CENTER | WS_GROUP, Form::text},
    {"RTEXT", "static", SS_RIGHT | WS_GROUP, Form::text},
    {"PUSHBUTTON", "button", BS_PUSHBUTTON | WS_TABSTOP, Form::text},
    {"DEFPUSHBUTTON", "button", BS_DEFPUSHBUTTON | WS_TABSTOP, Form::text},
    {"CHECKBOX", "button", BS_CHECKBOX | WS_TABSTOP, Form::text},
    {"AUTOCHECKBOX", "button", BS_AUTOCHECKBOX | WS_TABSTOP, Form::text},
    {"RADIOBUTTON", "button", BS_RADIOBUTTON, Form::text},
    {"AUTORADIOBUTTON", "button", BS_AUTORADIOBUTTON, Form::text},
    {"STATE3", "button", BS_3STATE | WS_TABSTOP, Form::text},
    {"AUTO3STATE", "button", BS_AUTO3STATE | WS_TABSTOP, Form::text},
    {"GROUPBOX", "button", BS_GROUPBOX, Form::text},
    {"EDITTEXT", "edit", ES_LEFT | WS_BORDER | WS_TABSTOP, Form::no_text},
    {"LISTBOX", "listbox", LBS_NOTIFY | WS_BORDER, Form::no_text},
    {"COMBOBOX", "combobox", CBS_SIMPLE | WS_TABSTOP, Form::no_text},
    {"SCROLLBAR", "scrollbar", SBS_HORZ, Form::no_text},
    {"ICON", "static", SS_ICON, Form::icon},
    {"CONTROL", "", 0, Form::text}, // the general form, read apart
}};

// The platform's predefined classes, by the names a script may give them.
std::string class_name_of(std::string name) {
    // "BUTTON" becomes "button", while a name outside the list, such as "MyGrid", comes back with
    // its case as written.
    std::string lower;
    for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (std::string_view known : {"button", "edit", "static", "listbox", "combobox", "scrollbar"})
        if (lower == known) return lower;
    return name;
}

// The icon a static icon control shows, if it names one.
std::optional<ResourceName> shown_icon(const DialogControl& control) {
    // The low four bits of a static control's style hold its kind, so the window style bits must
    // be masked off first: 0x50000003 & 0x0F gives 3, which is SS_ICON.
    if (control.class_name != "static" || (control.style & 0x0F) != SS_ICON) return std::nullopt;
    if (control.text.is_id()) return control.text;
    if (control.text.name().empty()) return std::nullopt;
    return ResourceName::from_win16(control.text.name().c_str());
}

} // namespace

// Options may come in any order, and a repeated one replaces the earlier value. The style bits
// that follow from other options are therefore added only after the loop.
void ScriptParser::dialog(ResourceName key, int line) {
    DialogTemplate dialog;
    dialog.x = coordinate();
    optional_comma();
    dialog.y = coordinate();
    optional_comma();
    dialog.cx = coordinate();
    optional_comma();
    dialog.cy = coordinate();

    bool styled = false;
    while (!peek().is("{") && peek().kind != TokenKind::end) {
        const Token& option = peek();
        if (option.is_word("STYLE")) {
            next();
            dialog.style = style(0);
            styled = true;
        } else if (option.is_word("CAPTION")) {
            next();
            dialog.caption = text("the caption");
        } else if (option.is_word("FONT")) {
            next();
            // The size is at least 1, so a font_size of 0 later means that no FONT was given.
            dialog.font_size = static_cast<WORD>(ranged(1, 255, "font size"));
            optional_comma();
            dialog.font_face = text("the font's face name");
            if (dialog.font_face.empty()) error(option, "the font needs a face name");
        } else if (option.is_word("CLASS")) {
            next();
            if (peek().kind == TokenKind::identifier)
                dialog.class_name = next().text;
            else
                dialog.class_name = text("the class name");
        } else if (option.is_word("MENU")) {
            next();
            dialog.menu = name_or_id("the menu");
        } else {
            // No token has been consumed on this path, so the loop depends on error_on() not
            // returning.
            error_on(option, "expected STYLE, CAPTION, FONT, CLASS, MENU or the controls' block");
        }
    }
    // A flag records STYLE because an explicit style of 0 must not bring in the default. The
    // caption and font bits are added to either one; set inside the loop, they would be lost to a
    // STYLE that comes after CAPTION or FONT.
    if (!styled) dialog.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    if (!dialog.caption.empty()) dialog.style |= WS_CAPTION;
    if (dialog.font_size != 0) dialog.style |= DS_SETFONT;

    block([&] {
        // Tested before the control is added, so 65,535 controls pass and the next one is an
        // error.
        if (dialog.controls.size() >= 0xFFFF) error_here("too many controls");
        // Taken before control() consumes tokens, so that an icon error points to where the
        // control starts, even if it spans several lines.
        int control_line = peek().line;
        dialog.controls.push_back(control());
        if (auto icon = shown_icon(dialog.controls.back())) out_.icon_references.push_back({*icon, key, control_line});
    });
    // The key is moved only now, as the block above copies it into each icon reference.
    add_resource(ResourceName(winsys::resources::type_id::dialog), std::move(key),
                 winsys::resources::encode_dialog(dialog), line);
}

// Reads one control. CONTROL gives text, id, class, style and rectangle, with the style required.
// The short forms give the leading argument their table row asks for, then id, rectangle and an
// optional style.
DialogControl ScriptParser::control() {
    const Token& keyword = peek();
    const ShortForm* form = nullptr;
    if (keyword.kind == TokenKind::identifier)
        for (const ShortForm& f : kShortForms)
            if (keyword.text == f.keyword) form = &f;
    // form is dereferenced below, so this too needs error_on() not to return.
    if (form == nullptr) error_on(keyword, "expected a control (CONTROL, PUSHBUTTON, LTEXT, EDITTEXT, ...)");
    next();

    DialogControl control;
    // With size_optional, the rectangle may end after x and y, and cx and cy then keep their
    // initial values. An ICON that gives a style must therefore give both sizes first, or the
    // style would be read as a width.
    auto rectangle = [&](bool size_optional) {
        control.x = coordinate();
        optional_comma();
        control.y = coordinate();
        if (size_optional && !more_arguments()) return;
        if (!size_optional) optional_comma();
        control.cx = coordinate();
        optional_comma();
        control.cy = coordinate();
    };

    if (form->keyword == "CONTROL") {
        // A quoted string is kept as text; anything else is read as a name or an id.
        control.text = peek().kind == TokenKind::string ? ResourceName(text("the control's text"))
                                                        : name_or_id("the control's text");
        optional_comma();
        control.id = command_id();
        optional_comma();
        if (peek().kind == TokenKind::identifier)
            control.class_name = class_name_of(next().text);
        else
            control.class_name = class_name_of(text("the control's class"));
        if (control.class_name.empty()) error(keyword, "the control needs a class");
        optional_comma();
        control.style = style(kChild);
        optional_comma();
        rectangle(false);
        return control;
    }

    // An LTEXT, for example, starts as WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP, which is
    // 0x50020000.
    control.class_name = std::string(form->class_name);
    control.style = kChild | form->style;
    switch (form->form) {
    case Form::text:
        control.text = ResourceName(text("the control's text"));
        optional_comma();
        break;
    case Form::icon:
        // The text names the icon to show.
        control.text = name_or_id("the icon");
        optional_comma();
        break;
    case Form::no_text: control.text = ResourceName(std::string()); break;
    }
    control.id = command_id();
    optional_comma();
    rectangle(form->form == Form::icon);
    // The style built so far is passed in, so the table's defaults are at hand when the script's
    // own style is read.
    if (more_arguments()) control.style = style(control.style);
    return control;
}

} // namespace ordano::rc
