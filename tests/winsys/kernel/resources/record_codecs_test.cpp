// Typed records: what is written reads back, and damaged records are refused.
#include <gtest/gtest.h>

#include "winsys/kernel/resources/accelerator_table.h"
#include "winsys/kernel/resources/dialog_template.h"
#include "winsys/kernel/resources/menu_template.h"
#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/kernel/resources/resource_image.h"
#include "winsys/kernel/resources/string_bundle.h"

namespace {

using namespace winsys::resources;

// Feeds the decoder each proper prefix of a good record, the empty one included, then the record
// with one zero byte added. The longer record must fail with trailing_bytes and no other error, so
// a decoder has to use up exactly the bytes it is given. Being a template, it takes decoders with
// different result types.
template <typename Decode>
void expect_every_truncation_refused(const std::vector<std::uint8_t>& record, Decode decode) {
    // The loop stops one short of the full size, because the whole record is valid and would
    // decode.
    for (std::size_t size = 0; size < record.size(); ++size)
        EXPECT_FALSE(decode(std::span(record).first(size)).ok()) << size;
    auto longer = record;
    longer.push_back(0);
    auto result = decode(longer);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), FormatError::trailing_bytes);
}

// Builds the chain from the inside out: each pass wraps what exists so far in a new popup. A depth
// of 2 gives p1 holding p0 holding the leaf, which is three levels of items.
MenuTemplate nested_menu(int depth) {
    MenuTemplate menu;
    MenuItem leaf{"leaf", 5, MF_CHECKED, {}};
    for (int i = 0; i < depth; ++i) leaf = MenuItem{"p" + std::to_string(i), 0, MF_POPUP, {leaf}};
    menu.items.push_back(leaf);
    return menu;
}

TEST(MenuRecord, RoundTripAndDepthLimit) {
    // One less than the limit, because the leaf adds a level of its own: this is the deepest menu
    // that still decodes. The same builder with kMaxMenuDepth goes one level too far below.
    MenuTemplate menu = nested_menu(kMaxMenuDepth - 1);
    menu.items.push_back({"", 0, MF_SEPARATOR, {}});
    menu.items.push_back({"&Help", 1152, MF_HELP, {}});
    auto record = encode_menu(menu);
    auto back = decode_menu(record);
    ASSERT_TRUE(back.ok());
    // Comparing the encoded bytes covers every field the encoder writes, at all levels, without a
    // comparison for menu items.
    EXPECT_EQ(encode_menu(*back), record);
    EXPECT_EQ(back->items[2].id, 1152);
    expect_every_truncation_refused(record, decode_menu);

    // encode_menu writes the over-deep menu without complaint, so the limit is enforced when
    // decoding.
    auto too_deep = decode_menu(encode_menu(nested_menu(kMaxMenuDepth)));
    ASSERT_FALSE(too_deep.ok());
    EXPECT_EQ(too_deep.error(), FormatError::bad_record);

    MenuTemplate strange;
    strange.items.push_back({"x", 1, 0x0100, {}}); // owner-draw is not a script flag
    EXPECT_FALSE(decode_menu(encode_menu(strange)).ok());
    // A huge item count on a short record is refused without reserving for it.
    EXPECT_FALSE(decode_menu(std::vector<std::uint8_t>{0xFF, 0xFF, 0, 0}).ok());
}

TEST(DialogRecord, RoundTripAndRefusals) {
    DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    // A negative coordinate shows that the sign survives the trip through the record.
    dialog.x = -5;
    dialog.cx = 200;
    dialog.menu = ResourceName("Menu");
    dialog.caption = "Caption";
    dialog.font_size = 8;
    dialog.font_face = "HELV";
    // A control's text can be a number as well as a string. This one carries the number 7 and the
    // next the string "OK", so both forms pass through the codec.
    dialog.controls.push_back({"static", ResourceName(WORD{7}), 1003, 1, 2, 3, 4, WS_CHILD | SS_ICON});
    dialog.controls.push_back({"button", ResourceName("OK"), 1, 5, 6, 7, 8, WS_CHILD});
    auto record = encode_dialog(dialog);
    auto back = decode_dialog(record);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(encode_dialog(*back), record);
    EXPECT_EQ(back->x, -5);
    EXPECT_EQ(back->controls[0].text, ResourceName(WORD{7}));
    expect_every_truncation_refused(record, decode_dialog);

    auto bad_kind = record;
    bad_kind[12] = 3; // the menu's name-or-id kind
    EXPECT_FALSE(decode_dialog(bad_kind).ok());
    // The encoder accepts a control without a class and the decoder refuses it. The dialog is
    // encoded afresh here, so the damaged kind byte above plays no part.
    dialog.controls[1].class_name.clear();
    EXPECT_FALSE(decode_dialog(encode_dialog(dialog)).ok());
}

TEST(AcceleratorRecord, RoundTripAndUnknownFlags) {
    // One entry is a virtual key with a modifier, the other a plain character with no flags at
    // all.
    AcceleratorTable table{{{FVIRTKEY | FSHIFT, VK_F5, 1117}, {0, 'a', 2}}};
    auto record = encode_accelerators(table);
    auto back = decode_accelerators(record);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->entries, table.entries);
    expect_every_truncation_refused(record, decode_accelerators);
    // This edits the record in place, so it has to come after the checks that need the good bytes.
    record[2] = 0x80;
    EXPECT_FALSE(decode_accelerators(record).ok());
}

TEST(ImageRecord, RoundTripColoursAndRefusals) {
    // Three columns by two rows with the hotspot at (2, 1), the last valid column and row. The
    // pixels mix ordinary palette indexes with the two special values.
    IndexedImage image{3, 2, 2, 1, {0, 7, 8, 12, kPixelTransparent, kPixelInvert}};
    auto record = encode_image(image);
    auto back = decode_image(record);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->pixels, image.pixels);
    expect_every_truncation_refused(record, decode_image);

    IconImage icon = to_icon_image(*back);
    // Palette colours come out with full alpha. The transparent and the inverting pixel both
    // become 0 here, so only the invert mask checked next tells them apart.
    EXPECT_EQ(icon.argb, (std::vector<std::uint32_t>{0xFF000000, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0, 0}));
    EXPECT_EQ(icon.invert, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(icon.hotspot_x, 2);

    // Each case has exactly width times height pixels, so a refusal can't be put down to a wrong
    // pixel count. In the last one the hotspot x is 2 while the valid columns are 0 and 1.
    struct Bad {
        const char* what;
        IndexedImage image;
    };
    const Bad bads[] = {
        {"index past the palette", {1, 1, 0, 0, {18}}},
        {"no width", {0, 1, 0, 0, {}}},
        {"too high", {1, 65, 0, 0, std::vector<std::uint8_t>(65, 0)}},
        {"hotspot outside", {2, 2, 2, 0, {0, 0, 0, 0}}},
    };
    for (const Bad& bad : bads) EXPECT_FALSE(decode_image(encode_image(bad.image)).ok()) << bad.what;
}

TEST(StringBundleRecord, RoundTrip) {
    // Fills the first and the last of the 16 slots and leaves those between empty, so the empty
    // ones must keep their places. The 300 characters need a length that doesn't fit in one byte.
    StringBundle bundle;
    bundle.texts[0] = "zero";
    bundle.texts[15] = std::string(300, 'x');
    auto record = encode_string_bundle(bundle);
    auto back = decode_string_bundle(record);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->texts, bundle.texts);
    expect_every_truncation_refused(record, decode_string_bundle);
    // Bundles are numbered from 1 and hold 16 strings each: the bundle is id / 16 + 1 and the slot
    // is id % 16. For 65535 that is 4095 + 1 = 4096, and 4001 = 250 * 16 + 1 lands in slot 1.
    EXPECT_EQ(bundle_of_string(0), 1);
    EXPECT_EQ(bundle_of_string(15), 1);
    EXPECT_EQ(bundle_of_string(16), 2);
    EXPECT_EQ(bundle_of_string(65535), 4096);
    EXPECT_EQ(slot_of_string(4001), 1u);
}

} // namespace
