/*
 * Feeds whole AUTOEXEC.BAT texts to read_autoexec and checks the plan that comes back: variables,
 * resident programs, the WIN line and warnings. Lines take effect in order, so a SET sees the
 * values left by earlier lines, and reading ends at the WIN line. The second argument is the file
 * name used in warnings, and the third lists the resident names to look for.
 */
#include "winsys/machine/autoexec.h"

#include <gtest/gtest.h>

namespace winsys {
namespace {

TEST(Autoexec, EnvironmentKeyPasserAndFirstProgram) {
    BootPlan plan = read_autoexec("@ECHO OFF\r\n"
                                  "REM set up\r\n"
                                  "PROMPT $P$G\r\n"
                                  "path c:\\windows;c:\\dos\r\n"
                                  "SET temp=C:\\TEMP\r\n"
                                  "SET PATH=%PATH%;C:\\ORDANO\r\n"
                                  "SET Greeting=100%% sure\r\n"
                                  "LH C:\\ORDANO\\KESTDKEY.COM\r\n"
                                  "C:\\WINDOWS\\WIN.COM /3 ORDANO.EXE SCHMIDT\r\n"
                                  "SET AFTER=not read\r\n",
                                  "AUTOEXEC.BAT", {"MOUSE", "KESTDKEY"});
    EXPECT_TRUE(plan.warnings.empty());
    ASSERT_NE(plan.variable("PATH"), nullptr);
    // The PATH command stores its value in upper case, and %PATH% in the later SET puts that value
    // in front of the new folder.
    EXPECT_EQ(*plan.variable("PATH"), "C:\\WINDOWS;C:\\DOS;C:\\ORDANO");
    EXPECT_EQ(*plan.variable("TEMP"), "C:\\TEMP");
    EXPECT_EQ(*plan.variable("GREETING"), "100% sure");
    EXPECT_EQ(plan.variable("AFTER"), nullptr);
    // The LH prefix, the folder and the extension are all dropped before the name is compared with
    // the list. MOUSE is on the list but has no line, so it is not resident.
    EXPECT_EQ(plan.resident, std::vector<std::string>{"KESTDKEY"});
    EXPECT_TRUE(plan.is_resident("KESTDKEY"));
    EXPECT_FALSE(plan.is_resident("MOUSE"));
    EXPECT_TRUE(plan.win_line);
    // The /3 switch is skipped; the first word after it is the program and the rest are its
    // arguments.
    EXPECT_EQ(plan.first_program, "ORDANO.EXE");
    EXPECT_EQ(plan.first_program_arguments, "SCHMIDT");
    EXPECT_EQ(environment_strings(plan).front(), "PATH=C:\\WINDOWS;C:\\DOS;C:\\ORDANO");
}

// Here KESTDKEY occurs in a remark and on a line after WIN, and neither makes it resident.
TEST(Autoexec, WinAloneNamesNoProgramAndAResidentProgramNeedsItsOwnLineBeforeWin) {
    BootPlan plan =
        read_autoexec("REM KESTDKEY is mentioned only\nWIN\nKESTDKEY\n", "A.BAT", {"KESTDKEY"});
    EXPECT_TRUE(plan.win_line);
    EXPECT_FALSE(plan.first_program);
    EXPECT_TRUE(plan.resident.empty());

    BootPlan none = read_autoexec("PATH C:\\DOS\n", "A.BAT");
    EXPECT_FALSE(none.win_line);
}

TEST(Autoexec, SetAndPathEdits) {
    // An empty SET and a lone semicolon after PATH both remove the variable. In %B%%B% the middle
    // %% closes one reference and opens the next, so the result is 22 and not an escaped percent
    // sign.
    BootPlan plan = read_autoexec("SET A=1\nSET B=2\nSET A=\nPATH=c:\\x\nPATH ;\nSET C=%B%%B%\n",
                                  "A.BAT");
    EXPECT_EQ(plan.variable("A"), nullptr);
    EXPECT_EQ(plan.variable("PATH"), nullptr);
    EXPECT_EQ(*plan.variable("C"), "22");
    EXPECT_EQ(environment_strings(plan), (std::vector<std::string>{"B=2", "C=22"}));
}

TEST(Autoexec, MalformedLinesAreReportedWithFileAndLineAndSkipped) {
    std::string text = "SET BROKEN\n"
                       "SET =X\n"
                       "SET " + std::string(200, 'V') + "=1\n" +
                       std::string("SET NUL=a\0b\n", 12) +
                       "\xff\xfe garbage\n"
                       "SET OK=1\n";
    BootPlan plan = read_autoexec(text, "C:\\AUTOEXEC.BAT");
    ASSERT_EQ(plan.warnings.size(), 4u);
    int lines[] = {1, 2, 3, 4};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(plan.warnings[i].line, lines[i]);
        EXPECT_EQ(plan.warnings[i].text().rfind("C:\\AUTOEXEC.BAT:" + std::to_string(lines[i]), 0),
                  0u);
    }
    EXPECT_EQ(*plan.variable("OK"), "1");
}

} // namespace
} // namespace winsys
