/*
 * Checks that parse_script turns a script into a list of commands, or into one error text that
 * starts with the number of the offending line. Each command carries its kind and line, and its
 * arguments land in text, window, numbers or items depending on the kind. Key names, typed
 * characters, times and screen positions are checked during parsing too, so these tests need no
 * running machine.
 */
#include "winsys/driver/script_command.h"

#include <gtest/gtest.h>

namespace winsys::driver {
namespace {

TEST(ScriptParse, ReadsEveryCommandWithItsArguments) {
    // The mix is deliberate: a comment, an empty line, a CRLF ending, an indented command, and
    // window titles with and without quotes.
    auto parsed = parse_script(
        "# a comment\n"
        "\n"
        "start CLOCK /x\r\n"
        "  click 10 5\n"
        "drag 1 2 3 4\n"
        "click-in Clock - 10:00 5 6\n"
        "double-click-in \"Program Manager\" 7 8\n"
        "type  two  blanks # kept\n"
        "key ctrl+Insert alt+f\n"
        "menu File Manager > File > Open\n"
        "screenshot \"out dir/a.png\" Clock\n"
        "screenshot all.png\n"
        "advance 0\n"
        "exit-windows\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const auto& c = *parsed;
    // Of the fourteen script lines, the comment and the empty line yield no command, which leaves
    // twelve.
    ASSERT_EQ(c.size(), 12u);
    EXPECT_EQ(c[0].kind, CommandKind::start);
    EXPECT_EQ(c[0].text, "CLOCK /x");
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].numbers, (std::vector<int>{10, 5}));
    EXPECT_EQ(c[2].numbers, (std::vector<int>{1, 2, 3, 4}));
    // An unquoted title runs up to the last two words, which are the coordinates. That is how
    // "10:00" stays in the title while 5 and 6 become numbers.
    EXPECT_EQ(c[3].window, "Clock - 10:00");
    EXPECT_EQ(c[3].numbers, (std::vector<int>{5, 6}));
    EXPECT_EQ(c[4].window, "Program Manager");
    // Just one blank after the command word is taken as the separator. The second blank belongs to
    // the text, and a # inside the text starts no comment.
    EXPECT_EQ(c[5].text, " two  blanks # kept");
    EXPECT_EQ(c[6].text, "ctrl+Insert alt+f");
    // The part before the first > is the window and the rest are menu items, each without its
    // surrounding blanks.
    EXPECT_EQ(c[7].window, "File Manager");
    EXPECT_EQ(c[7].items, (std::vector<std::string>{"File", "Open"}));
    EXPECT_EQ(c[8].text, "out dir/a.png");
    EXPECT_EQ(c[8].window, "Clock");
    // Without a title after the file name the window stays empty.
    EXPECT_EQ(c[9].window, "");
    EXPECT_EQ(c[10].numbers, (std::vector<int>{0}));
    EXPECT_EQ(c[11].kind, CommandKind::exit_windows);
}

TEST(ScriptParse, RefusesMalformedLinesNamingTheLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    // The expected texts are compared whole, so a change of wording in the parser must be made
    // here too. In "click-in 3 4" the two words are used up as coordinates, which leaves no window
    // and gives the usage message; "menu Clock > " fails like a menu without an item because the
    // item is empty.
    const Case cases[] = {
        {"wait-idle\nclik 1 2\n", "2: unknown command \"clik\""},
        {"Click 1 2\n", "1: unknown command \"Click\""}, // spelled exactly
        {"click 1\n", "1: usage: click X Y"},
        {"click 1 2 3\n", "1: usage: click X Y"},
        {"click 1 y\n", "1: not a whole number: y"},
        {"click 1 99999999999\n", "1: 99999999999 is too large"},
        {"advance -5\n", "1: advance takes a time of 0 or more milliseconds"},
        {"click-in 3 4\n", "1: usage: click-in WINDOW X Y"},
        {"start\n", "1: usage: start COMMAND LINE"},
        {"type\n", "1: usage: type TEXT"},
        {"menu Clock\n", "1: usage: menu WINDOW > ITEM [> ITEM ...]"},
        {"menu Clock > \n", "1: usage: menu WINDOW > ITEM [> ITEM ...]"},
        {"screenshot \"a.png\n", "1: the file name's quote is not closed"},
        {"quit now\n", "1: quit takes nothing after it"},
        {"beeps 2\n", "1: beeps takes nothing after it"},
        {"message box\n", "1: message takes nothing after it"},
        {"expect-message \n", "1: usage: expect-message TEXT"},
        {"press\n", "1: usage: press TEXT"},
    };
    for (const auto& c : cases) {
        auto parsed = parse_script(c.script);
        ASSERT_FALSE(parsed.ok()) << c.script;
        EXPECT_EQ(parsed.error(), c.error) << c.script;
    }
}

// What could only fail when the line runs is found when the script is read.
TEST(ScriptParse, RefusesArgumentsThatCouldNotRunNamingTheLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    // Limits are probed from just outside: 1024 and 768 are one past the last column and row, and
    // 2147483648 is one more than the largest 32-bit signed int. Positions in a window may be
    // negative, but -800 exceeds the 767 allowed either way. The byte number in the last case
    // counts from the start of the typed text, not of the line.
    const Case cases[] = {
        {"wait-idle\nkey ctrl+nosuchkey\n", "2: unknown key \"nosuchkey\""},
        {"key alt+f x+y\n", "1: only shift, ctrl and alt may be held with another key"},
        {"advance 99999999999999\n", "1: advance: 99999999999999 is too large (at most 2147483647 ms)"},
        {"advance 2147483648\n", "1: advance: 2147483648 is too large (at most 2147483647 ms)"},
        {"click 1024 5\n", "1: 1024 is outside the screen (0 to 1023)"},
        {"double-click 5 768\n", "1: 768 is outside the screen (0 to 767)"},
        {"drag 10 10 -1 10\n", "1: -1 is outside the screen (0 to 1023)"},
        {"click-in Clock 5 -800\n", "1: -800 is outside the screen (within 767)"},
        {"type ab \xE4\xB8\xAD\n", "1: no key types the character \"\xE4\xB8\xAD\" (U+4E2D)"},
        {"type \xFF\n", "1: the text is not UTF-8 at byte 1"},
    };
    for (const auto& c : cases) {
        auto parsed = parse_script(c.script);
        ASSERT_FALSE(parsed.ok()) << c.script;
        EXPECT_EQ(parsed.error(), c.error) << c.script;
    }
    // The screen is the machine's.
    EXPECT_TRUE(parse_script("click 1279 1023\n", {1280, 1024}).ok());
    // Without a size argument the 1024 by 768 screen applies, so the position accepted above is
    // refused.
    EXPECT_FALSE(parse_script("click 1279 1023\n").ok());
    // Both are accepted: a point left of and above the window's origin, and the longest time
    // allowed.
    EXPECT_TRUE(parse_script("click-in Clock -5 -5\nadvance 2147483647\n").ok());
    EXPECT_TRUE(parse_script("type caf\xC3\xA9 \xE2\x82\xAC 5\n").ok()); // café € 5: in the ANSI set
}

TEST(ScriptParse, ReadsTheMenuAndMessageBoxCommands) {
    auto parsed = parse_script("menu \"Sample App\" > File > Save As...\n"
                               "menu App > System > Close\n"
                               "press  &No \n"
                               "message\n"
                               "expect-message Save changes to  A.TXT?\n"
                               "beeps\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const auto& c = *parsed;
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0].window, "Sample App");
    EXPECT_EQ(c[0].items, (std::vector<std::string>{"File", "Save As..."}));
    EXPECT_EQ(c[1].items, (std::vector<std::string>{"System", "Close"}));
    EXPECT_EQ(c[2].kind, CommandKind::press);
    // Unlike type, press drops the blanks on both sides; the & stays in the text.
    EXPECT_EQ(c[2].text, "&No");
    EXPECT_EQ(c[3].kind, CommandKind::message);
    EXPECT_EQ(c[4].kind, CommandKind::expect_message);
    EXPECT_EQ(c[4].text, "Save changes to  A.TXT?"); // inner blanks kept
    EXPECT_EQ(c[5].kind, CommandKind::beeps);
    EXPECT_EQ(command_name(CommandKind::beeps), "beeps");
}

} // namespace
} // namespace winsys::driver
