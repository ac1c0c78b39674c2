/*
 * Checks the host program's command line, its help texts and the default place of a machine.
 * parse_host_options turns a list of arguments into one action with its settings, or into an error
 * text. A single HelpText value is rendered twice, by as_help for the terminal and by as_roff for
 * the manual page. The last test changes the process environment to see which folder is chosen.
 */
#include "winsys/host/host_options.h"

#include <gtest/gtest.h>

#include "winsys/host/help_text.h"

namespace winsys::host {
namespace {

using Args = std::vector<std::string>;

TEST(HostOptions, BootWithMachineScriptAndProgram) {
    auto o = parse_host_options(
        {"--machine", "/m", "--headless", "--script", "s.txt", "NOTEPAD.EXE", "--machine", "X"});
    ASSERT_TRUE(o) << o.error();
    EXPECT_EQ(o->action, HostOptions::Action::boot);
    // The second --machine follows the program name, so it must not replace /m.
    EXPECT_EQ(o->machine, "/m");
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->script, "s.txt");
    // Everything after the program is its own command line.
    EXPECT_EQ(o->program, (Args{"NOTEPAD.EXE", "--machine", "X"}));
}

TEST(HostOptions, NewMachineAndHelp) {
    auto made = parse_host_options({"--new-machine", "/tmp/m", "--with-system"});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->action, HostOptions::Action::new_machine);
    EXPECT_EQ(made->new_machine, "/tmp/m");
    EXPECT_TRUE(made->with_system);
    EXPECT_EQ(parse_host_options({"--help"})->action, HostOptions::Action::help);
    // No arguments at all is a plain boot, not an error.
    EXPECT_EQ(parse_host_options({})->action, HostOptions::Action::boot);
}

TEST(HostOptions, RefusesWhatItCannotDo) {
    // In turn: a missing value, an empty value, an unknown option, --with-system without
    // --new-machine, and a program given along with --new-machine.
    for (const Args& args : {Args{"--machine"}, Args{"--script", ""}, Args{"--frobnicate"},
                             Args{"--with-system"}, Args{"--new-machine", "m", "PROG.EXE"}}) {
        auto o = parse_host_options(args);
        EXPECT_FALSE(o) << args.front();
    }
    EXPECT_EQ(parse_host_options({"-x"}).error(),
              "unknown option -x (the options are --machine, --new-machine, --with-system, --headless, --script, "
              "--verbose, --version, --help)");
}

TEST(HostOptions, VersionVerboseAndHelpWinningOverTheRest) {
    auto verbose = parse_host_options({"--verbose", "--headless"});
    ASSERT_TRUE(verbose);
    EXPECT_TRUE(verbose->verbose);
    EXPECT_EQ(parse_host_options({"--version"})->action, HostOptions::Action::version);
    // Help wins whether it comes after the other option, as here, or before it, as in the next
    // line.
    EXPECT_EQ(parse_host_options({"--version", "--help"})->action, HostOptions::Action::help);
    EXPECT_EQ(parse_host_options({"--help", "--new-machine", "m"})->action, HostOptions::Action::help);
}

// The help and the manual page come from one text: every option in both,
// the manual's text escaped for roff.
TEST(HelpText, HelpAndManualPageSayTheSame) {
    const HelpText help{.program = "tool",
                        .summary = "does things",
                        .usage = {"tool [--flag] PATH"},
                        .description = "First paragraph, long enough to be wrapped by the help text at the width of "
                                       "a terminal line, which is seventy-nine columns.\n\n.Second starts with a dot.",
                        .sections = {{"Options", {{"--flag", "a C:\\PATH in it"}, {"-a-very-long-term-that-wraps-XX", "x"}}}}};
    const std::string text = as_help(help);
    EXPECT_EQ(text.rfind("usage: tool [--flag] PATH\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nOptions:\n  --flag  a C:\\PATH in it\n"), std::string::npos) << text;
    // This term is too wide for the column, so its line ends right after it and the explanation
    // must go elsewhere.
    EXPECT_NE(text.find("  -a-very-long-term-that-wraps-XX\n"), std::string::npos) << text;
    // Each pass measures one line without its newline, from start to the next newline.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 79u) << text.substr(start, end - start);

    const std::string roff = as_roff(help, "1.2");
    // The title is the program name in capitals, in section 1 of the manual.
    EXPECT_EQ(roff.rfind(".TH TOOL 1 \"\" \"tool 1.2\"", 0), 0u) << roff;
    EXPECT_NE(roff.find(".SH NAME\ntool \\- does things\n"), std::string::npos) << roff;
    // In roff a backslash starts an escape, so the one in the path is written as \e, and the
    // option's dashes as \- to print as real minus signs.
    EXPECT_NE(roff.find(".TP\n.B \\-\\-flag\na C:\\ePATH in it\n"), std::string::npos) << roff;
    // A line that starts with a dot would be taken as a roff request and vanish from the page; the
    // zero-width \& before it prevents that.
    EXPECT_NE(roff.find("\n\\&.Second starts"), std::string::npos) << roff;
}

TEST(HostOptions, DefaultMachineLivesInTheXdgDataHome) {
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(default_machine_folder("app"), "/data/app/machine");
    // The variable must be gone before the fallback to HOME can be seen, since it takes precedence
    // when set.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(default_machine_folder("app"), "/home/u/.local/share/app/machine");
}

} // namespace
} // namespace winsys::host
