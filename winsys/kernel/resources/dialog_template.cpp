/*
 * Converts a dialog template to a flat byte record and back. Encoder and decoder visit the fields
 * in the same order through paired helpers for names and rectangles, so a change to one side needs
 * the same change on the other. Decoding stops at the first error and hands back a template only
 * when the whole record has been consumed.
 */
#include "winsys/kernel/resources/dialog_template.h"

namespace winsys::resources {
namespace {

// These values are stored in the records, so renumbering them would make existing records
// unreadable.
enum : std::uint8_t { kNone = 0, kId = 1, kName = 2 };

void encode_name(ByteWriter& out, const std::optional<ResourceName>& name) {
    if (!name) {
        out.u8(kNone);
    } else if (name->is_id()) {
        out.u8(kId);
        out.u16(name->id());
    } else {
        out.u8(kName);
        out.text16(name->name());
    }
}

// False when the kind byte is unknown.
bool decode_name(ByteReader& in, std::optional<ResourceName>& name) {
    // A read past the end yields 0, which looks like kNone and returns true; callers must
    // therefore also check in.failed().
    switch (in.u8()) {
    case kNone: name.reset(); return true;
    case kId: name = ResourceName(in.u16()); return true;
    case kName: name = ResourceName(in.text16()); return true;
    default: return false;
    }
}

void encode_rect(ByteWriter& out, INT x, INT y, INT cx, INT cy) {
    out.i16(x);
    out.i16(y);
    out.i16(cx);
    out.i16(cy);
}

void decode_rect(ByteReader& in, INT& x, INT& y, INT& cx, INT& cy) {
    x = in.i16();
    y = in.i16();
    cx = in.i16();
    cy = in.i16();
}

// The smallest encoded control: style, rectangle, id, empty class, kind byte.
constexpr std::size_t kMinControlSize = 4 + 8 + 2 + 2 + 1;

} // namespace

// Writes without validating; the rules on control class and text are enforced by decode_dialog.
std::vector<std::uint8_t> encode_dialog(const DialogTemplate& dialog) {
    ByteWriter out;
    out.u32(dialog.style);
    encode_rect(out, dialog.x, dialog.y, dialog.cx, dialog.cy);
    encode_name(out, dialog.menu);
    out.text16(dialog.class_name);
    out.text16(dialog.caption);
    out.u16(dialog.font_size);
    out.text16(dialog.font_face);
    out.u16(static_cast<std::uint16_t>(dialog.controls.size()));
    for (const DialogControl& control : dialog.controls) {
        out.u32(control.style);
        encode_rect(out, control.x, control.y, control.cx, control.cy);
        out.u16(control.id);
        out.text16(control.class_name);
        // The text is not optional in DialogControl, so the kind byte written here is 1 or 2,
        // never 0.
        encode_name(out, control.text);
    }
    return out.take();
}

Result<DialogTemplate, FormatError> decode_dialog(std::span<const std::uint8_t> record) {
    ByteReader in(record);
    DialogTemplate dialog;
    dialog.style = in.u32();
    decode_rect(in, dialog.x, dialog.y, dialog.cx, dialog.cy);
    if (!decode_name(in, dialog.menu)) return fail(FormatError::bad_record);
    dialog.class_name = in.text16();
    dialog.caption = in.text16();
    dialog.font_size = in.u16();
    dialog.font_face = in.text16();
    std::size_t count = in.u16();
    if (in.failed()) return fail(FormatError::truncated);
    // Bounds the count before reserving memory: with 40 bytes left and 17 per control at least, a
    // count of 3 is refused.
    if (count > in.remaining() / kMinControlSize) return fail(FormatError::truncated);
    dialog.controls.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        DialogControl control;
        control.style = in.u32();
        decode_rect(in, control.x, control.y, control.cx, control.cy);
        control.id = in.u16();
        control.class_name = in.text16();
        std::optional<ResourceName> text;
        if (!decode_name(in, text)) return fail(FormatError::bad_record);
        // Must come before the text check, or a cut-off record would be reported as bad_record.
        if (in.failed()) return fail(FormatError::truncated);
        // A control always has a text, empty at least.
        if (!text) return fail(FormatError::bad_record);
        // Unlike the dialog's own class, a control's class has no default to fall back on.
        if (control.class_name.empty()) return fail(FormatError::bad_record);
        control.text = std::move(*text);
        dialog.controls.push_back(std::move(control));
    }
    if (!in.at_end()) return fail(FormatError::trailing_bytes);
    return dialog;
}

} // namespace winsys::resources
