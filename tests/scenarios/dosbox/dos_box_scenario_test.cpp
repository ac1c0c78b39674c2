// DOS programs in DOS boxes, driven as a person would: typed keys, keys
// passed through KESTDKEY from RUN, the box closing with its program, a
// hang-up asked for and a program that ignores it, floods of output.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "host/system_installation.h"
#include "host/system_modules.h"
#include "outside/kestdkey/key_passer.h"
#include "tests/support/scenario_machine.h"
#include "tests/support/scratch_dir.h"
#include "winsys/windows.h"

namespace {

using ordano::testing::ScenarioMachine;
using ordano::testing::ScenarioOptions;

// Options for a machine with the system modules installed. The key passer is left out unless asked
// for, so that a test can also see RUN without it.
ScenarioOptions dos_box_machine(bool key_passer) {
    ScenarioOptions options{
        .stubs_folder = ORDANO_STUBS,
        .additions = {ordano::host::system_installation()},
        .add_programs = [](winsys::modules::ModuleRegistry& registry, ordano::testing::Journal&) {
            ordano::host::add_system_modules(registry);
        }};
    if (key_passer) {
        // KESTDKEY stays resident, so AUTOEXEC.BAT runs it before WIN; its definition supplies the
        // code behind the .COM name.
        options.autoexec = "@ECHO OFF\r\nC:\\ORDANO\\KESTDKEY.COM\r\nWIN\r\n";
        options.resident_programs = {ordano::outside::kestdkey::key_passer_definition()};
    }
    return options;
}

// One machine for each test, with helpers that look at a DOS box from outside: the files its
// program leaves on drive C, the text on its screen and whether its window is still there.
class DosBoxScenario : public ::testing::Test {
  protected:
    explicit DosBoxScenario(bool key_passer = false) : m_(dos_box_machine(key_passer)) {}

    winsys::driver::Driver& driver() { return m_.driver(); }
    std::filesystem::path drive_c() const { return m_.folder() / "drive_c"; }

    // The programs are host shell scripts under DOS names. Writing the file does not make it
    // executable, so the owner's permissions are added afterwards.
    void put_program(const std::string& name, const std::string& text) {
        const auto path = drive_c() / "BIN" / name;
        ordano::testing::write_host_file(path, text);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    }
    // A file that is missing reads as an empty string, so comparing with the expected text fails
    // without a separate check.
    std::string read(const std::string& name) const {
        std::ifstream in(drive_c() / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // What the box shows, row by row (ASCII only).
    std::string shown(const char* title) {
        // A title without a DOS box gives a message in place of the screen, which then shows up in
        // the failed comparison. Each row ends with a newline, and characters beyond ASCII become
        // '?'.
        const winsys::dosbox::DosBox* box = m_.machine().dos_boxes().find_window(m_.window(title));
        if (box == nullptr) return "(no DOS box " + std::string(title) + ")";
        std::string text;
        for (int row = 0; row < winsys::dosbox::kScreenRows; ++row) {
            for (char32_t c : box->screen().row_text(row)) text += c < 0x80 ? static_cast<char>(c) : '?';
            text += '\n';
        }
        return text;
    }
    // Runs the machine until the window has gone (the box closes with its program).
    bool closes(const char* title, int tries = 50) {
        // The program is a host process and ends in real time, which the virtual clock cannot
        // hurry, hence the real sleeps between tries. 50 tries sleep for about one second at most,
        // 200 for about four. The sleep is skipped once the window has gone.
        for (int i = 0; i < tries && m_.window(title) != 0; ++i) {
            if (!driver().wait_idle().ok()) return false;
            if (m_.window(title) != 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return m_.window(title) == 0;
    }

    ScenarioMachine m_;
};

// Prompts without a newline, waits for a line and writes it to a file, so the file proves that
// both the keys and Enter arrived. The doubled backslash leaves a \n for the shell's printf.
constexpr const char* kReadline =
    "#!/bin/sh\n"
    "printf 'Your name? '\n"
    "read name\n"
    "printf 'Hello %s\\n' \"$name\" > GREETING.TXT\n";

TEST_F(DosBoxScenario, TypedKeysReachTheProgramAndTheBoxClosesWhenItEnds) {
    put_program("READLINE.EXE", kReadline);
    ASSERT_TRUE(driver().start("C:\\BIN\\READLINE.EXE").ok());
    const HWND box = m_.window("READLINE.EXE");
    ASSERT_NE(box, 0);
    EXPECT_EQ(GetMenu(box), HMENU{0});
    char module[80] = {};
    GetModuleFileName(static_cast<HINSTANCE>(GetWindowWord(box, GWW_HINSTANCE)), module, sizeof module);
    EXPECT_STREQ(module, "C:\\BIN\\READLINE.EXE");
    // The prompt ends in a blank but the row is read without it: "Your name?" is 10 characters and
    // the newline makes 11.
    EXPECT_EQ(shown("READLINE.EXE").substr(0, 11), "Your name?\n");

    ASSERT_TRUE(driver().type("Ann Lee").ok());
    EXPECT_NE(shown("READLINE.EXE").find("Your name? Ann Lee"), std::string::npos); // echoed by the terminal
    ASSERT_TRUE(driver().key("enter").ok());
    EXPECT_TRUE(closes("READLINE.EXE"));
    EXPECT_EQ(read("GREETING.TXT"), "Hello Ann Lee\n");
}

TEST_F(DosBoxScenario, ARealEditorRunsInItsBox) {
    // The test needs the host's own editor and is skipped where there is none.
    if (!std::filesystem::exists("/usr/bin/ed")) GTEST_SKIP() << "no /usr/bin/ed on this machine";
    // copy_file does not create missing folders, so BIN has to be there first.
    std::filesystem::create_directories(drive_c() / "BIN");
    std::filesystem::copy_file("/usr/bin/ed", drive_c() / "BIN" / "ED.EXE");
    // -p* gives ed the prompt "*". The file does not exist yet; its DOS path has to reach ed as
    // one the host can open, or the w below would not leave NOTE.TXT on drive C.
    ASSERT_TRUE(driver().start("C:\\BIN\\ED.EXE -p* C:\\NOTE.TXT").ok());
    ASSERT_NE(m_.window("ED.EXE"), 0);
    // In ed's terms: "a" starts appending, the line is the text, "." alone ends it, "w" saves and
    // "q" quits, which closes the box.
    for (const char* line : {"a", "Signed in the DOS box", ".", "w", "q"}) {
        ASSERT_TRUE(driver().type(line).ok());
        ASSERT_TRUE(driver().key("enter").ok());
    }
    EXPECT_TRUE(closes("ED.EXE"));
    EXPECT_EQ(read("NOTE.TXT"), "Signed in the DOS box\n");
}

// Answering No must leave the program as it was, still waiting in its read. Answering Yes ends it
// there, so the line after the read never runs and GREETING.TXT is not written.
TEST_F(DosBoxScenario, ClosingWhileItRunsAsksAndYesHangsItUp) {
    put_program("READLINE.EXE", kReadline);
    ASSERT_TRUE(driver().start("C:\\BIN\\READLINE.EXE").ok());
    ASSERT_TRUE(driver().menu("READLINE.EXE", {"System", "Close"}).ok());
    ASSERT_TRUE(driver().expect_message("READLINE.EXE is still running.").ok());
    ASSERT_TRUE(driver().press("No").ok());
    EXPECT_NE(m_.window("READLINE.EXE"), 0);
    // The session may not end while it runs.
    EXPECT_FALSE(driver().exit_windows());
    EXPECT_FALSE(driver().session_over());
    EXPECT_NE(m_.window("READLINE.EXE"), 0);

    ASSERT_TRUE(driver().menu("READLINE.EXE", {"System", "Close"}).ok());
    ASSERT_TRUE(driver().press("Yes").ok());
    EXPECT_TRUE(closes("READLINE.EXE"));
    EXPECT_FALSE(std::filesystem::exists(drive_c() / "GREETING.TXT"));
}

TEST_F(DosBoxScenario, AProgramIgnoringTheHangUpIsKilledFiveSecondsLater) {
    // The empty trap makes the shell ignore SIGHUP, and the sleeps it starts inherit that. The
    // endless loop means the program does not end by itself either.
    put_program("STUBBORN.EXE", "#!/bin/sh\ntrap '' HUP\necho stubborn\nwhile :; do sleep 1; done\n");
    ASSERT_TRUE(driver().start("C:\\BIN\\STUBBORN.EXE").ok());
    ASSERT_TRUE(driver().menu("STUBBORN.EXE", {"System", "Close"}).ok());
    ASSERT_TRUE(driver().press("Yes").ok());
    // The two steps stand on either side of the limit on the virtual clock: 4900 ms is short of
    // 5000, and 200 more make 5100.
    ASSERT_TRUE(driver().advance(4900).ok());
    EXPECT_NE(m_.window("STUBBORN.EXE"), 0); // still there: it ignores the hang-up
    ASSERT_TRUE(driver().advance(200).ok());
    EXPECT_TRUE(closes("STUBBORN.EXE"));
}

TEST_F(DosBoxScenario, FloodsOfOutputAndBinaryBytesLeaveTheWindowsResponsive) {
    // First four million random bytes, which hold control codes and broken characters of all
    // sorts, then lines without end.
    put_program("FLOOD.EXE", "#!/bin/sh\nhead -c 4000000 /dev/urandom\nwhile :; do echo flood; done\n");
    // RUN is started before the flood so that there is another window to question during it.
    ASSERT_TRUE(driver().start("C:\\ORDANO\\RUN.EXE").ok());
    // On success WinExec returns the instance handle, which is 32 or more; smaller values are
    // error codes. The handle is kept to end this very program below.
    const UINT started = WinExec("C:\\BIN\\FLOOD.EXE", SW_SHOW);
    ASSERT_GE(started, 32u);
    // The flood never settles, so no wait-idle: the host's turns go on and
    // the other windows still answer meanwhile.
    for (int i = 0; i < 20; ++i) {
        // Each turn does by hand a bounded piece of the host's work: wake the tasks whose timers
        // are due, then let the tasks run.
        m_.machine().windows().wake_tasks_with_due_timers();
        m_.machine().scheduler().run_until_idle();
    }
    const HWND run = m_.window("Run");
    ASSERT_NE(run, 0);
    // The answer comes from RUN's own window procedure; a length other than 0 shows that it
    // handled the message.
    EXPECT_NE(SendMessage(run, WM_GETTEXTLENGTH, 0, 0), 0);
    ASSERT_NE(m_.window("FLOOD.EXE"), 0);
    // The program would go on for ever, so it is ended through its instance. More tries are
    // allowed here than elsewhere, as output may still be under way.
    EXPECT_TRUE(m_.machine().launcher().end_program(static_cast<HINSTANCE>(started)));
    EXPECT_TRUE(closes("FLOOD.EXE", 200));
}

TEST_F(DosBoxScenario, BadInputStartsNothing) {
    ordano::testing::write_host_file(drive_c() / "BIN" / "TEXT.EXE", "just text, no program\n");
    // WinExec's own error codes: 11 for a file that is no valid program, 2 for a file not found.
    EXPECT_EQ(WinExec("C:\\BIN\\TEXT.EXE", SW_SHOW), 11u);
    EXPECT_EQ(WinExec("C:\\BIN\\NOSUCH.EXE", SW_SHOW), 2u);
    ASSERT_TRUE(driver().wait_idle().ok());
    for (const auto& window : driver().windows()) EXPECT_NE(window.class_name, "DosBox");
}

TEST_F(DosBoxScenario, ABatchFileShowsEchoWaitsAtPauseTakesSetAndEndsAtExit) {
    put_program("SHOWENV.EXE", "#!/bin/sh\nprintf '%s %s\\n' \"$WHO\" \"$1\" >> ENV.TXT\n");
    // SHOWENV appends to ENV.TXT, so each run leaves a line. PAUSE comes before the first run and
    // EXIT before the second: no file may exist until a key is pressed, and a run after EXIT would
    // add "Ann again".
    ordano::testing::write_host_file(drive_c() / "BIN" / "GREET.BAT",
                                     "@ECHO OFF\r\nREM a greeting\r\nSET WHO=Ann\r\nECHO Hello %WHO%, and %1\r\n"
                                     "PAUSE\r\nC:\\BIN\\SHOWENV.EXE %1\r\nEXIT\r\nC:\\BIN\\SHOWENV.EXE again\r\n");
    ASSERT_TRUE(driver().start("C:\\BIN\\GREET.BAT Lee").ok());
    ASSERT_NE(m_.window("GREET.BAT"), 0);
    const std::string screen = shown("GREET.BAT");
    // Rows below the text are empty, so the first "\n\n" marks where the text ends.
    EXPECT_EQ(screen.substr(0, screen.find("\n\n")), "Hello Ann, and Lee\nPress any key to continue . . .");
    EXPECT_FALSE(std::filesystem::exists(drive_c() / "ENV.TXT"));
    ASSERT_TRUE(driver().key("space").ok());
    EXPECT_TRUE(closes("GREET.BAT"));
    // "Ann" came through the environment from SET, "Lee" from the batch file's %1.
    EXPECT_EQ(read("ENV.TXT"), "Ann Lee\n");
}

TEST_F(DosBoxScenario, ABatchFileStopsWithAMessageAtACommandItDoesNotRun) {
    put_program("SHOWENV.EXE", "#!/bin/sh\necho ran >> ENV.TXT\n");
    ordano::testing::write_host_file(drive_c() / "BIN" / "LOOP.BAT",
                                     "ECHO before\r\n:top\r\nGOTO top\r\nC:\\BIN\\SHOWENV.EXE\r\n");
    ASSERT_TRUE(driver().start("C:\\BIN\\LOOP.BAT").ok());
    EXPECT_NE(shown("LOOP.BAT").find("before\nBatch file stopped at line 3: GOTO is not run in a batch file here\n"
                                     "Press any key to continue . . ."),
              std::string::npos)
        << shown("LOOP.BAT");
    ASSERT_TRUE(driver().key("enter").ok());
    EXPECT_TRUE(closes("LOOP.BAT"));
    EXPECT_FALSE(std::filesystem::exists(drive_c() / "ENV.TXT"));
}

// The inner block ends the machine's life before the last check, while the process number is kept
// outside it.
TEST(DosBoxSession, NoHostProcessOutlivesTheSession) {
    pid_t process = -1;
    {
        ScenarioMachine m(dos_box_machine(false));
        const auto path = m.folder() / "drive_c" / "SLEEPER.EXE";
        // exec puts sleep in the shell's place under the same process number, and ignored signals
        // stay ignored across it. HUP and TERM therefore do nothing, and the session has to kill
        // it outright.
        ordano::testing::write_host_file(path, "#!/bin/sh\ntrap '' HUP TERM\nexec sleep 300\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        const UINT started = WinExec("C:\\SLEEPER.EXE", SW_SHOW);
        ASSERT_GE(started, 32u);
        ASSERT_TRUE(m.driver().wait_idle().ok());
        process = m.machine().launcher().running_process(static_cast<HINSTANCE>(started));
        ASSERT_GT(process, 0);
        // Signal 0 sends nothing and tells whether the process exists. One that has ended but is
        // not yet reaped still counts as existing, so the last check covers both.
        ASSERT_EQ(::kill(process, 0), 0);
        m.driver().quit();
    }
    EXPECT_NE(::kill(process, 0), 0); // gone, and reaped
}

// The machine is built in the base constructor, so the choice of the key passer has to be made
// there and not in the test.
class PassedKeys : public DosBoxScenario {
  protected:
    PassedKeys() : DosBoxScenario(true) {}
};

TEST_F(PassedKeys, RunPassesKeysThroughTheKeyPasserOneBeforeAPause) {
    put_program("TWOLINES.EXE",
                "#!/bin/sh\nread first\nread second\nprintf '%s|%s\\n' \"$first\" \"$second\" > KEYS.TXT\n");
    ASSERT_TRUE(driver().start("C:\\ORDANO\\RUN.EXE").ok());
    ASSERT_TRUE(driver().click_in("Run", 120, 16).ok());
    // What follows $K is meant for the program, not its command line. The first {Enter} ends "ab",
    // and "cd" must wait for {Pause}.
    ASSERT_TRUE(driver().type("C:\\BIN\\TWOLINES.EXE $Kab{Enter}{Pause}cd{Enter}").ok());
    ASSERT_TRUE(driver().press("Run").ok());
    ASSERT_NE(m_.window("TWOLINES.EXE"), 0);
    // 220 ms bring the keys before the pause. At 4220 ms "cd" must still be missing, and by 5720
    // ms it must have come, so the end of the pause is pinned between the two.
    ASSERT_TRUE(driver().advance(55 * 4).ok());
    EXPECT_NE(shown("TWOLINES.EXE").find("ab"), std::string::npos);
    ASSERT_TRUE(driver().advance(4000).ok()); // within the pause: nothing more
    EXPECT_EQ(shown("TWOLINES.EXE").find("cd"), std::string::npos);
    ASSERT_TRUE(driver().advance(1500).ok());
    EXPECT_TRUE(closes("TWOLINES.EXE"));
    EXPECT_EQ(read("KEYS.TXT"), "ab|cd\n");
}

// This fixture leaves the key passer out, so the same kind of command line must bring RUN's
// message.
TEST_F(DosBoxScenario, RunTellsWhenTheKeyPasserWasNotStarted) {
    put_program("TWOLINES.EXE", "#!/bin/sh\nread first\n");
    ASSERT_TRUE(driver().start("C:\\ORDANO\\RUN.EXE").ok());
    ASSERT_TRUE(driver().click_in("Run", 120, 16).ok());
    ASSERT_TRUE(driver().type("C:\\BIN\\TWOLINES.EXE $Kab{Enter}").ok());
    ASSERT_TRUE(driver().press("Run").ok());
    EXPECT_TRUE(driver().expect_message("The program KESTDKEY has not been started").ok());
}

} // namespace
