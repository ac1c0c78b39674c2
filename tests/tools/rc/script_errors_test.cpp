// Malformed scripts: every error is reported, on the right line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/rc/script_compiler.h"

namespace {

using ordano::rc::compile_script;

// One malformed script and what the compiler must say about it. The line list is compared as a
// whole, while the message needs to match only a part of the first error, so wording around that
// part may change freely.
struct BadScript {
    const char* what;
    std::string script;
    std::vector<int> lines;   // the line of each error, in order
    const char* message;      // part of the first error's text
};

// Reduces the errors to their line numbers in the order they were reported, so a single comparison
// checks count, order and position.
std::vector<int> lines_of(const ordano::rc::CompileOutput& out) {
    std::vector<int> lines;
    for (const auto& e : out.errors) lines.push_back(e.line);
    return lines;
}

// An icon or cursor row of eight pixels, columns 0 to 7. The hotspot case uses it as the only row,
// so a hotspot of 8, 1 lies just past the last column and the last row.
const std::string kRow(8, '0');

TEST(ScriptErrors, ReportedWithTheirLines) {
    const BadScript cases[] = {
        {"unterminated text", "STRINGTABLE {\n 1 \"abc\n}\n", {2}, "unterminated"},
        {"unknown escape", "STRINGTABLE {\n 1 \"a\\qb\"\n}\n", {2}, "unknown escape"},
        {"\\x without digits", "STRINGTABLE {\n\n 1 \"a\\xg\"\n}\n", {3}, "\\x needs"},
        {"character outside the ANSI set", "STRINGTABLE {\n 1 \"arrow \xE2\x86\x92\"\n}\n", {2}, "not in the ANSI"},
        {"not UTF-8", "STRINGTABLE {\n 1 \"bad \xC3\x28\"\n}\n", {2}, "not valid UTF-8"},
        {"control character", "STRINGTABLE {\n 1 \"tab\there\"\n}\n", {2}, "escape"},
        {"stray byte", "\n\n@\n", {3}, "unexpected character"},
        {"NUL in a string", "STRINGTABLE {\n 1 \"a\\0b\"\n}\n", {2}, "NUL"},
        {"text expected", "STRINGTABLE {\n 1 \"x\"\n 2 oops\n}\n", {3}, "double quotes"},
        {"unknown name", "1 MENU {\n MENUITEM \"&Open\", IDM_OPEN\n}\n", {2}, "unknown name 'IDM_OPEN'"},
        {"item ends early", "1 MENU {\n MENUITEM \"&Open\"\n MENUITEM \"&Close\", 2\n}\n", {2}, "expected a number"},
        {"popup nesting",
         "1 MENU {\nPOPUP \"1\" {\nPOPUP \"2\" {\nPOPUP \"3\" {\nPOPUP \"4\" {\nPOPUP \"5\" {\nPOPUP \"6\" {\n"
         "POPUP \"7\" {\nPOPUP \"8\" { MENUITEM \"x\", 1 }\n}}}}}}}}\n",
         {9}, "nested too deeply"},
        {"menu junk", "1 MENU {\n ITEM \"x\", 1\n}\n", {2}, "expected POPUP or MENUITEM"},
        {"duplicate string", "STRINGTABLE {\n 5 \"a\"\n 6 \"b\"\n 5 \"c\"\n}\n", {4}, "already defined at line 2"},
        {"duplicate resource", "1 RCDATA { 1 }\n\n1 RCDATA { 2 }\n", {3}, "already defined at line 1"},
        {"duplicate by case", "Abc RCDATA { 1 }\nABC RCDATA { 2 }\n", {2}, "already defined"},
        {"name for nothing", "NAMES MENU {\n Desk 1\n}\n", {2}, "does not define"},
        {"name given twice", "1 RCDATA { 1 }\nNAMES RCDATA {\n a 1\n A 1\n}\n", {4}, "already given"},
        {"name clash", "Desk MENU { MENUITEM \"x\", 1 }\n2 MENU { MENUITEM \"x\", 1 }\nNAMES MENU { DESK 2 }\n", {3},
         "already names"},
        {"rows of two widths", "7 ICON {\n \"000\"\n \"00\"\n}\n", {3}, "this row has 2 pixels"},
        {"bad pixel", "7 ICON {\n \"0x0\"\n}\n", {2}, "not a pixel"},
        {"icon too wide", "7 ICON {\n \"" + std::string(65, '0') + "\"\n}\n", {2}, "at most 64"},
        {"empty icon", "7 ICON\n{\n}\n", {2}, "no pixels"},
        {"cursor without hotspot", "10 CURSOR {\n \"0\"\n}\n", {1}, "HOTSPOT"},
        {"hotspot outside", "10 CURSOR HOTSPOT 8, 1\n{\n \"" + kRow + "\"\n}\n", {1}, "outside"},
        {"icon with hotspot", "7 ICON HOTSPOT 0 0 {\n \"0\"\n}\n", {1}, "only cursors"},
        {"shift on a character", "1 ACCELERATORS {\n \"a\", 1, SHIFT\n}\n", {2}, "need a VIRTKEY"},
        {"control digit", "1 ACCELERATORS {\n\n \"^1\", 1\n}\n", {3}, "followed by a letter"},
        {"two keys", "1 ACCELERATORS {\n \"ab\", 1\n}\n", {2}, "one character"},
        {"control key as virtkey", "1 ACCELERATORS {\n \"^C\", 1, VIRTKEY\n}\n", {2}, "cannot be VIRTKEY"},
        {"virtkey punctuation", "1 ACCELERATORS {\n \"+\", 1, VIRTKEY\n}\n", {2}, "letter or a digit"},
        {"virtkey and ascii", "1 ACCELERATORS {\n VK_F1, 1, ASCII\n}\n", {2}, "either VIRTKEY or ASCII"},
        {"block never closed", "1 RCDATA { 1\n\n2\n", {1}, "never closed"},
        {"stray brace", "1 RCDATA { 1 }\n}\n", {2}, "unexpected '}'"},
        {"include", "#include \"x.h\"\n", {1}, "#include"},
        {"define twice", "#define A 1\n#define A 2\n", {2}, "another value"},
        {"define without value", "#define A\n1 RCDATA { 1 }\n", {1}, "needs a value"},
        {"define a keyword", "#define WS_CHILD 1\n", {1}, "built-in"},
        {"typed custom type", "1 4 { 1 }\n", {1}, "its own statement"},
        {"type zero", "1 0 { 1 }\n", {1}, "out of range"},
        {"NOT outside a style", "1 MENU {\n MENUITEM \"x\", NOT 1\n}\n", {2}, "NOT is only allowed"},
        {"id too large", "1 MENU {\n MENUITEM \"x\", 70000\n}\n", {2}, "out of range"},
        {"resource id zero", "0 RCDATA { 1 }\n", {1}, "out of range"},
        {"byte too large", "1 RCDATA { 256 }\n", {1}, "out of range"},
        {"name with #", "\"#12\" RCDATA { 1 }\n", {1}, "'#'"},
        {"keyword as a name", "MENU MENU { MENUITEM \"x\", 1 }\n", {1}, "keyword"},
        {"no kind", "1\nMENU { MENUITEM \"x\", 1 }\n", {1}, "resource kind"},
        {"bad number", "1 RCDATA { 12ab }\n", {1}, "malformed number"},
        {"huge number", "1 RCDATA { 99999999999 }\n", {1}, "32 bits"},
        {"unknown control", "1 DIALOG 0 0 10 10 {\n BUTTON \"x\", 1, 0, 0, 1, 1\n}\n", {2}, "expected a control"},
        {"dialog option", "1 DIALOG 0 0 10 10\nTITLE \"x\"\n{\n}\n", {2}, "expected STYLE"},
        {"font without face", "1 DIALOG 0 0 10 10\nFONT 8\n{\n}\n", {2}, "double quotes"},
        {"coordinate too large", "1 DIALOG 0 0 40000 10 { }\n", {1}, "out of range"},
        {"backslash inside a help text", "2010 2000 {\n \"Title\\r\\n\\r\\n\"\n \"See C:\\\\ORDANO.\\\\\"\n}\n", {3},
         "backslash inside a help text"},
        {"zero byte inside a help text", "2010 2000 {\n \"Title\"\n 0\n \"Body\\\\\"\n}\n", {3}, "zero byte"},
        {"0x14 inside an instruction text", "510 500 {\n \"Step\\x14\\\\\" 0\n}\n", {2}, "0x14"},
        {"help text without its end", "2010 2000 {\n \"Title\\r\\n\"\n \"Body\"\n}\n", {3}, "must end with a backslash"},
        {"dialog showing a missing icon", "7 ICON { \"0\" }\n1 DIALOG 0 0 90 40 {\n ICON 7, 10, 2, 2\n ICON \"nope\", 11, 30, 2\n}\n",
         {4}, "DIALOG 1 shows ICON \"nope\", which the script does not define"},
        {"control showing a missing icon by number",
         "1 DIALOG 0 0 90 40 {\n CONTROL \"#12\", 10, \"static\", SS_ICON, 2, 2, 16, 16\n}\n", {2}, "ICON 12"},
        {"deep expression", "1 RCDATA { " + std::string(40, '(') + "1" + std::string(40, ')') + " }\n", {1},
         "nested too deeply"},
    };
    for (const BadScript& c : cases) {
        // Adds the case's description to each failure below, since the checks themselves look
        // alike for the whole table.
        SCOPED_TRACE(c.what);
        auto out = compile_script(c.script);
        EXPECT_FALSE(out.ok());
        // A script with errors must yield no partial blob that a caller could write out by
        // mistake.
        EXPECT_TRUE(out.blob.empty());
        // Comparing the full list also catches follow-up errors: a parser that recovers badly
        // after the first mistake would report extra lines and fail here.
        EXPECT_EQ(lines_of(out), c.lines);
        // The EXPECT checks above do not stop the test, so an empty list has to be caught before
        // errors[0] is read.
        if (!out.errors.empty()) {
            EXPECT_NE(out.errors[0].message.find(c.message), std::string::npos) << out.errors[0].message;
        }
    }
}

TEST(ScriptErrors, HelpTextsAndDialogIconsThatAreSound) {
    // The accepted neighbours of the rejected cases. A help text may be followed by zero bytes or
    // a line break once its closing backslash is there, and the same backslash and 0x14 bytes are
    // fine in plain RCDATA. The icon is found by the name tarnicon in another case than it was
    // given, and by number through "#7". The control with an empty text names no icon, so there is
    // nothing to look up.
    auto out = compile_script(
        "2010 2000 { \"Title.\\r\\n\\r\\nOpen C:/ORDANO.\\\\\" 0 0 }\n"
        "2011 2000 { \"Title\\r\\n\\r\\nBody\\\\\\n\" }\n"
        "2012 RCDATA { \"raw \\\\ bytes \\x14 are no help text\" 0 }\n"
        "7 ICON { \"0\" }\nNAMES ICON { TARNICON 7 }\n"
        "1 DIALOG 0 0 90 40 {\n ICON \"tarnicon\", 10, 2, 2\n CONTROL \"#7\", 11, \"static\", SS_ICON, 2, 2, 16, 16\n"
        " CONTROL \"\", 12, \"static\", SS_ICON | SS_BLACKFRAME, 2, 2, 16, 16\n}\n");
    EXPECT_TRUE(out.ok()) << (out.errors.empty() ? "" : out.errors[0].message);
}

TEST(ScriptErrors, EveryErrorOfAScriptIsReported) {
    const std::string script =
        "STRINGTABLE {\n"
        "  1 \"fine\"\n"
        "  2 missing\n"                       // 3
        "  3 \"fine\"\n"
        "}\n"
        "1 MENU {\n"
        "  MENUITEM \"a\", UNKNOWN\n"         // 7
        "  POPUP \"p\" {\n"
        "    MENUITEM \"b\", 2, SHINY\n"      // 9
        "    MENUITEM \"c\", 3\n"
        "  }\n"
        "}\n"
        "1 DIALOG 0 0 x 10\n"                 // 13: a broken header skips its block
        "STYLE WS_POPUP\n"
        "{\n"
        "  BROKEN 1 2 3\n"
        "}\n"
        "2 DIALOG 0 0 10 10 {\n"
        "  LTEXT \"ok\", 1, 0, 0, 1, 1\n"
        "  LTEXT 5, 1, 0, 0, 1, 1\n"         // 20
        "}\n"
        "7 ICON { \"0\" \"00\" }\n";          // 22
    auto out = compile_script(script);
    EXPECT_EQ(lines_of(out), (std::vector<int>{3, 7, 9, 13, 20, 22}));
}

TEST(ScriptErrors, ManyErrorsStopAtTheLimit) {
    std::string script = "STRINGTABLE {\n";
    // Each of the 200 lines lacks the quotes around its text and so gives an error of its own,
    // which is meant to be more than kLimit.
    for (int i = 0; i < 200; ++i) script += std::to_string(i) + " bad\n";
    script += "}\n";
    auto out = compile_script(script);
    // The extra entry is the closing notice that follows the kLimit real errors. ASSERT also
    // guarantees that back() below has an element to return.
    ASSERT_EQ(out.errors.size(), ordano::rc::Diagnostics::kLimit + 1);
    EXPECT_NE(out.errors.back().message.find("too many errors"), std::string::npos);
}

} // namespace

namespace {

using ordano::rc::compile_scripts;

// Like lines_of, but with the file in front, as in "b.rc:3", because a line number alone is
// ambiguous once several files are compiled together.
std::vector<std::string> places_of(const ordano::rc::CompileOutput& out) {
    std::vector<std::string> places;
    for (const auto& e : out.errors) places.push_back(e.file + ":" + std::to_string(e.line));
    return places;
}

TEST(ScriptFiles, ReadInOrderAsOneScript) {
    // The second file depends on the first for IDM_OPEN, so this compiles only if definitions
    // carry over from file to file in the given order.
    auto out = compile_scripts({
        {"ids.rc", "#define IDM_OPEN 100\nSTRINGTABLE { 1 \"one\" }\n"},
        {"menus.rc", "1 MENU {\n MENUITEM \"&Open\", IDM_OPEN\n}\nNAMES MENU { MAIN 1 }\n"},
    });
    EXPECT_TRUE(out.ok()) << (out.errors.empty() ? "" : out.errors[0].message);
    EXPECT_FALSE(out.blob.empty());
}

TEST(ScriptFiles, ErrorsNameTheirFileAndLine) {
    auto out = compile_scripts({
        {"a.rc", "STRINGTABLE {\n 1 \"x\"\n}\n7 ICON { \"0\" }\n"},
        {"b.rc", "\nSTRINGTABLE {\n 1 \"again\"\n 2 oops\n}\n7 ICON { \"0\" }\n"},
    });
    EXPECT_EQ(places_of(out), (std::vector<std::string>{"b.rc:3", "b.rc:4", "b.rc:6"}));
    // The checks below index up to errors[2], so the test must stop here if an error is lacking.
    ASSERT_EQ(out.errors.size(), 3u);
    // A duplicate is located in the later file, and its message has to name the earlier file as
    // well, not just a line.
    EXPECT_NE(out.errors[0].message.find("already defined at a.rc:2"), std::string::npos) << out.errors[0].message;
    EXPECT_NE(out.errors[2].message.find("already defined at a.rc:4"), std::string::npos) << out.errors[2].message;
}

TEST(ScriptFiles, ABlockNeverRunsOnIntoTheNextFile) {
    auto out = compile_scripts({
        {"open.rc", "STRINGTABLE {\n 1 \"x\"\n"},
        {"next.rc", "2 RCDATA { 1 }\n3 RCDATA { oops }\n"},
    });
    EXPECT_EQ(places_of(out), (std::vector<std::string>{"open.rc:1", "next.rc:2"}));
    ASSERT_FALSE(out.errors.empty());
    EXPECT_NE(out.errors[0].message.find("never closed"), std::string::npos) << out.errors[0].message;
}

} // namespace
