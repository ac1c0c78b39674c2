/*
 * Checks the two steps of taking a command line apart: split_program cuts off the program name,
 * and split_dos_arguments breaks text into words.
 */
#include "winsys/kernel/programs/command_line.h"

#include <gtest/gtest.h>

namespace {

using winsys::programs::split_dos_arguments;
using winsys::programs::split_program;

TEST(CommandLine, ProgramIsTheFirstWordAndTheRestStaysAsGiven) {
    // Blanks around the name go, but those inside and after the arguments stay.
    const auto parts = split_program("  EDIT.EXE   C:\\A.TXT  \"x  y\" ");
    EXPECT_EQ(parts.program, "EDIT.EXE");
    EXPECT_EQ(parts.arguments, "C:\\A.TXT  \"x  y\" ");
    EXPECT_EQ(split_program("\tCLOCK").program, "CLOCK");
    EXPECT_EQ(split_program("").program, "");
}

TEST(CommandLine, DosArgumentsSplitOnBlanksAndQuotesGroup) {
    // Quotes group without ending a word, an empty pair still makes a word, and shell characters
    // are plain text.
    const struct {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {" \t ", {}},
        {"a b\tc", {"a", "b", "c"}},
        {"\"two words\" x", {"two words", "x"}},
        {"pre\"quoted part\"post", {"prequoted partpost"}},
        {"\"\" x", {"", "x"}},
        {"\"unclosed tail", {"unclosed tail"}},
        {"a;b $(rm -rf x) |c", {"a;b", "$(rm", "-rf", "x)", "|c"}},
    };
    for (const auto& c : cases) EXPECT_EQ(split_dos_arguments(c.text), c.words) << c.text;
}

} // namespace
