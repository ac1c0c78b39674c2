// RUN.EXE driven as a person would, proving the chain the desktop will use:
// the parser checks and expands a command, the program starts, the hook
// library follows its window and plays the keys into it.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/scenarios/run/run_machine.h"

namespace ordano::scenarios {
namespace {

constexpr char kNote[] = "First line\r\n";

class RunScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        r.write_file("NOTE.TXT", kNote);
        r.start_run();
    }
    void run(std::string_view command) {
        r.type_command(command);
        ASSERT_TRUE(r.driver().press("Run").ok());
    }
    RunMachine r;
};

// {Ctrl+End}, both cases, {Alt+F} and a pause that waits for the Save As
// dialog: the saved file holds the typed text.
TEST_F(RunScenario, KeysArePlayedIntoNotepadAndTheSavedFileHoldsThem) {
    run("notepad c:\\note.txt $K{Ctrl+End}Signed ada LOVELACE{Enter}{Alt+F}a{Pause}{Home}{Shift+End}c:\\saved.txt{Enter}");
    EXPECT_EQ(r.status(), "NOTEPAD.EXE running");
    ASSERT_TRUE(r.run_until([&] { return r.read_file("SAVED.TXT").has_value(); }))
        << r.driver().describe_windows() << r.box_text();
    EXPECT_EQ(r.read_file("SAVED.TXT"), std::string(kNote) + "Signed ada LOVELACE\r\n");
    EXPECT_EQ(r.read_file("NOTE.TXT"), kNote);
    EXPECT_EQ(r.machine().window("Save As"), 0);
    EXPECT_NE(r.machine().window("Notepad - SAVED.TXT"), 0);
}

TEST_F(RunScenario, TheStatusFollowsTheProgramsWindow) {
    run("notepad");
    EXPECT_EQ(r.status(), "NOTEPAD.EXE running");
    ASSERT_TRUE(r.driver().menu("Notepad", {"File", "Exit"}).ok());
    EXPECT_EQ(r.status(), "NOTEPAD.EXE ended");
    EXPECT_EQ(r.machine().window("Notepad"), 0);
}

TEST_F(RunScenario, AMinimizedProgramIsShownSo) {
    run("notepad");
    ASSERT_TRUE(r.driver().menu("Notepad", {"System", "Minimize"}).ok());
    EXPECT_EQ(r.status(), "NOTEPAD.EXE minimized");
    ASSERT_TRUE(r.driver().advance(1000).ok());
    EXPECT_EQ(r.status(), "NOTEPAD.EXE minimized");
}

TEST_F(RunScenario, ABadCommandShowsTheParsersMessageAndTheCaretGoesToTheFault) {
    run("notepad $K{Ctrl+Hyper}");
    EXPECT_EQ(r.box_text(), "Name of this key not recognized.");
    ASSERT_TRUE(r.driver().press("OK").ok());
    ASSERT_TRUE(r.driver().type("Q").ok());
    EXPECT_EQ(r.command_text(), "notepad $K{Ctrl+QHyper}") << "the caret stood at the fault";
    EXPECT_EQ(r.machine().window("Notepad"), 0) << "nothing started";
}

TEST_F(RunScenario, AProgramThatIsNotThereStartsNothing) {
    run("nosuch.exe");
    EXPECT_NE(r.box_text(), "");
    ASSERT_TRUE(r.driver().press("OK").ok());
    EXPECT_EQ(r.status(), "");
}

TEST_F(RunScenario, APromptAsksInABoxAndItsAnswerGoesIn) {
    run("notepad ?File to open?");
    ASSERT_NE(r.machine().window("NOTEPAD.EXE"), 0) << "the prompt box, captioned with the program";
    const std::filesystem::path shots = ORDANO_ARTIFACTS;
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(r.driver().screenshot(shots / "run_prompt.png").ok());
    ASSERT_TRUE(r.driver().type("c:\\note.txt").ok());
    ASSERT_TRUE(r.driver().press("OK").ok());
    EXPECT_NE(r.machine().window("Notepad - NOTE.TXT"), 0);
    EXPECT_EQ(r.status(), "NOTEPAD.EXE running");
}

TEST_F(RunScenario, CancellingThePromptStartsNothingAndSaysNothing) {
    run("notepad ?File to open?");
    ASSERT_TRUE(r.driver().press("Cancel").ok());
    EXPECT_EQ(r.machine().window("Notepad"), 0);
    EXPECT_EQ(r.box_text(), "");
    EXPECT_EQ(r.status(), "");
}

TEST_F(RunScenario, F1InNotepadBringsRunForwardWithTheSyntax) {
    run("notepad");
    ASSERT_TRUE(r.driver().click_in("Notepad", 40, 40).ok());
    ASSERT_TRUE(r.driver().key("F1").ok());
    EXPECT_EQ(r.box_caption(), "Command syntax");
    EXPECT_NE(r.box_text().find("$K"), std::string::npos);
    ASSERT_TRUE(r.driver().key("F1").ok()); // once is enough
    ASSERT_TRUE(r.driver().press("OK").ok());
    EXPECT_EQ(r.box_text(), "");
}

// ORDOS2 is not on the machine: RUN says so and does not start.
TEST(RunInOs2Mode, WithoutTheOs2PlatformLibraryRunStopsAtStart) {
    RunMachine r(true);
    std::filesystem::remove(r.machine().folder() / "drive_c" / "ORDANO" / "ORDOS2.DLL");
    ASSERT_TRUE(r.driver().start("C:\\ORDANO\\RUN.EXE").ok());
    EXPECT_EQ(r.box_text(), "System error during startup.");
    ASSERT_TRUE(r.driver().press("OK").ok());
    EXPECT_EQ(r.machine().window("Run"), 0);
}

// The same chain in OS/2 mode, through ORDOS2 as the desktop will use it:
// NOTEPAD is a session, its keys played by ORDOS2, its end seen in the
// session queue, F1 in it brought to RUN by ORDOS2's input hook.
class RunInOs2ModeScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        r.write_file("NOTE.TXT", kNote);
        r.start_run();
    }
    void run(std::string_view command) {
        r.type_command(command);
        ASSERT_TRUE(r.driver().press("Run").ok());
    }
    RunMachine r{true};
};

TEST_F(RunInOs2ModeScenario, KeysArePlayedIntoNotepadAndTheSavedFileHoldsThem) {
    run("notepad c:\\note.txt $K{Ctrl+End}Signed ada LOVELACE{Enter}{Alt+F}a{Pause}{Home}{Shift+End}c:\\saved.txt{Enter}");
    EXPECT_EQ(r.status(), "NOTEPAD.EXE running");
    ASSERT_TRUE(r.run_until([&] { return r.read_file("SAVED.TXT").has_value(); }))
        << r.driver().describe_windows() << r.box_text();
    EXPECT_EQ(r.read_file("SAVED.TXT"), std::string(kNote) + "Signed ada LOVELACE\r\n");
    EXPECT_EQ(r.read_file("NOTE.TXT"), kNote);
    EXPECT_EQ(r.machine().window("Save As"), 0);
    EXPECT_NE(r.machine().window("Notepad - SAVED.TXT"), 0);
}

TEST_F(RunInOs2ModeScenario, TheSessionsEndIsSeen) {
    run("notepad");
    EXPECT_EQ(r.status(), "NOTEPAD.EXE running");
    ASSERT_TRUE(r.driver().menu("Notepad", {"File", "Exit"}).ok());
    ASSERT_TRUE(r.run_until([&] { return r.status() == "NOTEPAD.EXE ended"; }, 1000)) << r.status();
}

// A DOS program in OS/2 mode is a DOS box session: no key passer is asked,
// ORDOS2 plays the keys in, and the session's end is seen.
TEST_F(RunInOs2ModeScenario, ADosProgramGetsItsKeysInItsDosBox) {
    r.write_file("TWOLINES.EXE", "#!/bin/sh\nread first\nread second\nprintf '%s|%s\\n' \"$first\" \"$second\" > KEYS.TXT\n");
    std::filesystem::permissions(r.machine().folder() / "drive_c" / "TWOLINES.EXE", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    run("C:\\TWOLINES.EXE $Kab{Enter}cd{Enter}");
    EXPECT_EQ(r.box_text(), "") << "no word of the key passer in OS/2 mode";
    EXPECT_EQ(r.status(), "TWOLINES.EXE running");
    ASSERT_TRUE(r.run_until([&] { return r.status() == "TWOLINES.EXE ended"; })) << r.driver().describe_windows();
    EXPECT_EQ(r.read_file("KEYS.TXT"), "ab|cd\n");
}

TEST_F(RunInOs2ModeScenario, F1InNotepadBringsRunForwardWithTheSyntax) {
    run("notepad");
    ASSERT_TRUE(r.driver().click_in("Notepad", 40, 40).ok());
    ASSERT_TRUE(r.driver().key("F1").ok());
    EXPECT_EQ(r.box_caption(), "Command syntax");
    ASSERT_TRUE(r.driver().press("OK").ok());
    EXPECT_EQ(r.box_text(), "");
}

} // namespace
} // namespace ordano::scenarios
