#include "winsys/host/host_options.h"

#include <gtest/gtest.h>

namespace winsys::host {
namespace {

using Args = std::vector<std::string>;

TEST(HostOptions, BootWithMachineScriptAndProgram) {
    auto o = parse_host_options(
        {"--machine", "/m", "--headless", "--script", "s.txt", "NOTEPAD.EXE", "--machine", "X"});
    ASSERT_TRUE(o) << o.error();
    EXPECT_EQ(o->action, HostOptions::Action::boot);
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
    EXPECT_EQ(parse_host_options({})->action, HostOptions::Action::boot);
}

TEST(HostOptions, RefusesWhatItCannotDo) {
    for (const Args& args : {Args{"--machine"}, Args{"--script", ""}, Args{"--frobnicate"},
                             Args{"--with-system"}, Args{"--new-machine", "m", "PROG.EXE"}}) {
        auto o = parse_host_options(args);
        EXPECT_FALSE(o) << args.front();
    }
    EXPECT_EQ(parse_host_options({"--frobnicate"}).error(), "unknown option --frobnicate");
}

TEST(HostOptions, DefaultMachineLivesInTheXdgDataHome) {
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(default_machine_folder("app"), "/data/app/machine");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(default_machine_folder("app"), "/home/u/.local/share/app/machine");
}

} // namespace
} // namespace winsys::host
