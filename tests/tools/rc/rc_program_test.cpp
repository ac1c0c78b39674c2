// The ordano-rc program: exit status, error lines, and the output file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/scratch_dir.h"

namespace {

using ordano::testing::read_host_file;
using ordano::testing::ScratchDir;
using ordano::testing::write_host_file;

using RcRun = ordano::testing::ProgramRun;

// The arguments are the test's own paths, quoted for the shell.
RcRun run_rc(const std::string& arguments) {
    // The program path gets its own single quotes, so blanks in it do not split the command; the
    // arguments go through as the caller wrote them.
    return ordano::testing::run_program(std::string("'") + ORDANO_RC_PATH + "' " + arguments);
}

std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

TEST(RcProgram, WritesTheSourceForAGoodScript) {
    ScratchDir dir;
    write_host_file(dir / "good.rc", "STRINGTABLE { 1 \"x\" }\n");
    RcRun run = run_rc(quoted(dir / "good.rc") + " --output " + quoted(dir / "out.cpp") + " --symbol mod::res");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.output.empty());
    std::string source = read_host_file(dir / "out.cpp");
    // The symbol was mod::res, but the array itself carries only the last part.
    EXPECT_NE(source.find("const unsigned char res[]"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.cpp.tmp"));
}

TEST(RcProgram, ReportsErrorsAsFileLineAndLeavesTheOutputAlone) {
    ScratchDir dir;
    write_host_file(dir / "bad.rc", "STRINGTABLE {\n 1 \"x\"\n 2 y\n}\n1 MENU { MENUITEM \"a\", NOPE }\n");
    // The old content is a marker: finding it unchanged after the failed run shows that the output
    // was neither truncated nor replaced.
    write_host_file(dir / "out.cpp", "previous");
    std::string script = (dir / "bad.rc").string();
    RcRun run = run_rc(quoted(dir / "bad.rc") + " --output " + quoted(dir / "out.cpp") + " --symbol res");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(script + ":3: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(script + ":5: unknown name 'NOPE'"), std::string::npos) << run.output;
    EXPECT_EQ(read_host_file(dir / "out.cpp"), "previous");
}

TEST(RcProgram, TakesSeveralFilesAndNamesTheOneInError) {
    ScratchDir dir;
    write_host_file(dir / "strings.rc", "#define ID_OPEN 100\nSTRINGTABLE { 1 \"x\" }\n");
    write_host_file(dir / "menu.rc", "1 MENU { MENUITEM \"&Open\", ID_OPEN }\n");
    write_host_file(dir / "bad.rc", "\n7 ICON { \"0\" \"00\" }\n");
    std::string files = quoted(dir / "strings.rc") + " " + quoted(dir / "menu.rc");
    RcRun good = run_rc(files + " --output " + quoted(dir / "out.cpp") + " --symbol res");
    EXPECT_EQ(good.status, 0) << good.output;
    // menu.rc compiles only because ID_OPEN from strings.rc is still known there. The generated
    // text lists both files without their folder, in argument order.
    EXPECT_NE(read_host_file(dir / "out.cpp").find("from strings.rc, menu.rc;"), std::string::npos);

    RcRun bad = run_rc(files + " " + quoted(dir / "bad.rc") + " --output " + quoted(dir / "out.cpp") + " --symbol res");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find((dir / "bad.rc").string() + ":2: "), std::string::npos) << bad.output;
}

TEST(RcProgram, RefusesBadArguments) {
    ScratchDir dir;
    write_host_file(dir / "good.rc", "1 RCDATA { 1 }\n");
    // In order: a symbol that is no identifier, no --symbol at all, an input that does not exist,
    // no input, and an output folder that does not exist.
    const std::string cases[] = {
        quoted(dir / "good.rc") + " --output " + quoted(dir / "o.cpp") + " --symbol 'a-b'",
        quoted(dir / "good.rc") + " --output " + quoted(dir / "o.cpp"),
        quoted(dir / "missing.rc") + " --output " + quoted(dir / "o.cpp") + " --symbol a",
        "--output " + quoted(dir / "o.cpp") + " --symbol a",
        quoted(dir / "good.rc") + " --output " + quoted(dir / "no" / "such" / "o.cpp") + " --symbol a",
    };
    for (const std::string& arguments : cases) {
        RcRun run = run_rc(arguments);
        EXPECT_EQ(run.status, 1) << arguments;
        EXPECT_FALSE(run.output.empty()) << arguments;
    }
    // One check after the loop covers the cases together, because nothing in the loop deletes an
    // o.cpp that a case might have created.
    EXPECT_FALSE(std::filesystem::exists(dir / "o.cpp"));
}

} // namespace
