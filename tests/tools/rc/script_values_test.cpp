// What the compiler makes of values: expressions, styles, texts, keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/rc/cpp_emitter.h"
#include "tools/rc/script_compiler.h"
#include "winsys/base/charset/code_pages.h"
#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/kernel/resources/resource_table.h"

namespace {

using namespace winsys::resources;

// Compiles and loads; the blob is kept alive beside the table.
struct Compiled {
    std::vector<std::uint8_t> blob;
    ResourceTable table;
};

Compiled compile(const std::string& script) {
    auto out = ordano::rc::compile_script(script);
    EXPECT_TRUE(out.ok()) << (out.errors.empty() ? "" : out.errors[0].message);
    // The blob is moved to its final owner before the table is loaded from it. Returning the
    // struct keeps the bytes at the same address, since moving a vector hands over its buffer;
    // copying a Compiled would not give the copied table a blob of its own.
    Compiled c{std::move(out.blob), {}};
    auto loaded = ResourceTable::load(c.blob);
    EXPECT_TRUE(loaded.ok());
    // The EXPECT above lets the test go on, so a failed load leaves an empty table here instead of
    // reading a missing value.
    if (loaded) c.table = *loaded;
    return c;
}

// Copies out the bytes of an RCDATA resource. A missing one gives an empty vector, so the caller's
// comparison fails instead of the helper.
std::vector<std::uint8_t> raw(const Compiled& c, WORD id) {
    auto index = c.table.find(ResourceName(type_id::rcdata), ResourceName(id));
    if (!index) return {};
    auto bytes = c.table.bytes(*index);
    return {bytes.begin(), bytes.end()};
}

TEST(ScriptValues, Expressions) {
    auto c = compile(
        "#define BASE 0x10\n"
        "#define NEXT BASE + 1   // a comment\n"
        "# a comment line\n"
        "1 RCDATA { 1 | 2, NEXT (3), -1+2 ~0xFFFFFFFE BASE-1 \"#//\" }\n");
    // Worked out in order: 1 | 2 is 3, NEXT is 0x10 + 1 = 17, then (3), -1 + 2 = 1, ~0xFFFFFFFE =
    // 1 and 0x10 - 1 = 15. Blanks separate values as well as commas do, and inside quotes # and //
    // are plain characters, not a comment.
    EXPECT_EQ(raw(c, 1), (std::vector<std::uint8_t>{3, 17, 3, 1, 1, 15, '#', '/', '/'}));
}

TEST(ScriptValues, StylesAddDefaultsAndNotRemovesBits) {
    auto c = compile(
        "1 DIALOG 0, 0, 10, 10\nCAPTION \"Plain\"\n{\n"
        "  EDITTEXT 1, 0, 0, 1, 1, NOT WS_TABSTOP | NOT WS_BORDER | ES_READONLY\n"
        "  PUSHBUTTON \"b\", 2, 0, 0, 1, 1, NOT WS_VISIBLE\n"
        "  CONTROL \"c\", 3, \"MyClass\", 0x4 | NOT WS_VISIBLE | WS_BORDER, 1, 2, 3, 4\n"
        "}\n");
    auto dialog = c.table.dialog(1);
    ASSERT_TRUE(dialog);
    // The script gives no STYLE, so these bits are the default together with what CAPTION adds.
    EXPECT_EQ(dialog->style, WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION);
    ASSERT_EQ(dialog->controls.size(), 3u);
    // NOT takes bits out of the defaults of the control type: here the tab stop and border go,
    // while ES_READONLY is added to what remains.
    EXPECT_EQ(dialog->controls[0].style, WS_CHILD | WS_VISIBLE | ES_LEFT | ES_READONLY);
    EXPECT_EQ(dialog->controls[1].style, WS_CHILD | BS_PUSHBUTTON | WS_TABSTOP);
    // A generic CONTROL also starts as a visible child, but gets no tab stop by default. The order
    // of NOT and the plain bits within the expression does not matter.
    EXPECT_EQ(dialog->controls[2].style, WS_CHILD | WS_BORDER | 0x4u);
    EXPECT_EQ(dialog->controls[2].class_name, "MyClass");
    EXPECT_EQ(dialog->controls[2].cy, 4);
}

TEST(ScriptValues, EveryAnsiCharacterSurvivesUtf8) {
    std::string expected;
    for (int b = 0x20; b <= 0xFF; ++b) {
        char16_t code = winsys::charset::ansi_to_unicode(static_cast<std::uint8_t>(b));
        // Quote and backslash have a meaning inside script text, and control characters, including
        // codes 0x80 to 0x9F, must be written as escapes, so none of them can stand raw in the
        // string.
        if (b == '"' || b == '\\' || b == 0x7F || (code >= 0x80 && code <= 0x9F)) continue;
        expected.push_back(static_cast<char>(b));
    }
    std::string utf8;
    for (char b : expected) {
        char32_t code = winsys::charset::ansi_to_unicode(static_cast<std::uint8_t>(b));
        // Encodes by hand as UTF-8 in one, two or three bytes: 0xE9 becomes C3 A9, and the euro
        // sign U+20AC becomes E2 82 AC. Three bytes are enough because ansi_to_unicode returns a
        // single 16-bit code.
        if (code < 0x80) {
            utf8.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            utf8.push_back(static_cast<char>(0xC0 | (code >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            utf8.push_back(static_cast<char>(0xE0 | (code >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    auto c = compile("STRINGTABLE { 1 \"" + utf8 + "\" 2 \"\\x80\\x81\\xff\\x7\\x41B\" }\n");
    EXPECT_EQ(c.table.string(1), expected);
    // \x takes at most two digits, so \x41B is "A" followed by "B", and \x7 gets by with one. The
    // C++ literal is split because its own \x would swallow the A and B.
    EXPECT_EQ(c.table.string(2), std::string("\x80\x81\xff\x07" "AB"));
}

TEST(ScriptValues, BracesAndBeginEndAreTheSame) {
    auto braces = ordano::rc::compile_script("1 MENU { POPUP \"p\" { MENUITEM \"a\", 1 } }");
    auto words = ordano::rc::compile_script("1 MENU\nBEGIN\n POPUP \"p\"\n BEGIN\n  MENUITEM \"a\" 1\n END\nEND\n");
    // Without this check two failed compilations would compare equal through their empty blobs.
    ASSERT_TRUE(braces.ok());
    EXPECT_EQ(braces.blob, words.blob);
}

TEST(ScriptValues, AcceleratorKeys) {
    auto c = compile("1 ACCELERATORS {\n \"a\", 1, VIRTKEY\n \"^z\", 2\n 0x2E 3 VIRTKEY\n 65 4\n \"\xC3\xA9\" 5\n}\n");
    auto table = c.table.accelerators(1);
    ASSERT_TRUE(table);
    // With VIRTKEY the letter is stored as its capital key code; "^z" becomes control code 26, the
    // place of z in the alphabet. A bare 65 stays a character code, and the UTF-8 é ends up as its
    // ANSI byte 0xE9.
    const Accelerator expected[] = {
        {FVIRTKEY, 'A', 1}, {0, 26, 2}, {FVIRTKEY, VK_DELETE, 3}, {0, 'A', 4}, {0, 0xE9, 5},
    };
    ASSERT_EQ(table->entries.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(table->entries[i], expected[i]) << i;
}

TEST(ScriptValues, NamesOfEveryKindResolveThroughTheNameTable) {
    auto c = compile(
        "#define IDD_ENTRY 1006\n"
        "IDD_ENTRY DIALOG 0 0 1 1 { }\n"
        "\"Quoted Name\" RCDATA { 9 }\n"
        "NAMES DIALOG { Entry IDD_ENTRY }\n"
        "NAMES RCDATA { \"other name\" 7 }\n"
        "7 RCDATA { 8 }\n");
    EXPECT_TRUE(c.table.dialog("ENTRY"));
    EXPECT_TRUE(c.table.dialog(1006));
    EXPECT_FALSE(c.table.dialog("IDD_ENTRY")); // a defined name is its number, not a name
    // The name for 7 was given before 7 was defined, so names must be checked only once the whole
    // script has been read.
    EXPECT_EQ(raw(c, 7), std::vector<std::uint8_t>{8});
    auto quoted = c.table.find(ResourceName(type_id::rcdata), ResourceName("quoted name"));
    ASSERT_TRUE(quoted);
    auto other = c.table.find(ResourceName(type_id::rcdata), ResourceName("OTHER NAME"));
    // Resource 7 is known to exist from the check above, so this equality cannot come from two
    // failed lookups.
    EXPECT_EQ(other, c.table.find(ResourceName(type_id::rcdata), ResourceName(7)));
}

TEST(CppEmitter, SymbolsMustBeIdentifiers) {
    for (const char* good : {"blob", "_b1", "ns::blob", "a::b::c"}) EXPECT_TRUE(ordano::rc::is_valid_symbol(good)) << good;
    for (const char* bad : {"", "1blob", "a-b", "a::", "::a", "a:b", "a;int x", "a b", "a::1"})
        EXPECT_FALSE(ordano::rc::is_valid_symbol(bad)) << bad;
}

TEST(CppEmitter, WritesTheBytesInTheSymbolsNamespace) {
    std::vector<std::uint8_t> blob{0x00, 0x7F, 0xFF};
    std::string source = ordano::rc::emit_cpp(blob, "outer::inner::data", "a\nb.rc");
    EXPECT_NE(source.find("namespace outer {\nnamespace inner {\n"), std::string::npos);
    EXPECT_NE(source.find("const unsigned char data[] = {\n    0x00, 0x7f, 0xff,\n};"), std::string::npos);
    EXPECT_NE(source.find("const std::size_t data_size = sizeof(data);"), std::string::npos);
    // The newline in the source name would end the generated comment line and turn the rest into
    // code, hence the question mark in its place.
    EXPECT_NE(source.find("from a?b.rc;"), std::string::npos); // no line break escapes the comment
}

} // namespace

namespace {

TEST(ScriptValues, DeepestMenuTheCompilerTakesTheReaderTakes) {
    std::string script = "1 MENU {\n";
    // The menu itself counts as one level, so one popup fewer than the limit reaches exactly
    // kMaxMenuDepth; the second loop closes the popups and the menu.
    for (int i = 0; i < winsys::resources::kMaxMenuDepth - 1; ++i) script += "POPUP \"p\" {\n";
    script += "MENUITEM \"leaf\", 1\n";
    for (int i = 0; i < winsys::resources::kMaxMenuDepth; ++i) script += "}\n";
    auto c = compile(script);
    auto menu = c.table.menu(1);
    ASSERT_TRUE(menu);
    // Follows the first child down through each popup to the item that has no children.
    const winsys::resources::MenuItem* item = &menu->items.at(0);
    while (!item->children.empty()) item = &item->children[0];
    EXPECT_EQ(item->text, "leaf");
}

} // namespace
