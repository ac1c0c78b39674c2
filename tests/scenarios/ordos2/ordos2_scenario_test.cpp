// ORDOS2 in OS/2 mode with real programs, as the desktop will use it:
// NOTEPADs started as sessions, brought to the front, ended in an order the
// queue keeps; keys played into a new and into a running session; F1, F6
// and Shift+F6 in NOTEPAD and the playback's end reaching TRACKER (the
// desktop's stand-in, KESTHOOK's notification window) through KESTHOOK.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "outside/ordos2/ordos2_module.h"
#include "platform/platform_functions.h"
#include "shared/hook_messages.h"
#include "tests/scenarios/hooks/hook_programs.h"
#include "tests/support/scratch_dir.h"
#include "winsys/kernel/modules/ne_stub.h"
#include "winsys/windows.h"

namespace ordano::scenarios {
namespace {

using namespace ordano::platform;
using O = PlatformOrdinal;
using ::testing::ElementsAre;
using ordano::testing::ScenarioMachine;

// Builds on the options of hook_programs, so TRACKER and the hook library's programs stay
// available. The ini text is replaced whole, so whatever this machine needs from it must be
// written out here.
ordano::testing::ScenarioOptions os2_machine() {
    auto options = hook_programs();
    options.machine_ini =
        "[machine]\nwindows = C:\\WINDOWS\nos2 = yes\nclock = virtual 1994-06-01 09:00:00\n\n[drives]\nC = drive_c, fixed\n";
    // The callback already in the options is copied before it is replaced. The new one calls that
    // copy first; without the copy, the programs it adds would be missing from the registry.
    auto add = options.add_programs;
    options.add_programs = [add](winsys::modules::ModuleRegistry& registry, ordano::testing::Journal& journal) {
        add(registry, journal);
        if (!registry.add(ordano::outside::ordos2::ordos2_definition("ORDOS2"))) throw std::runtime_error("ORDOS2 refused");
    };
    return options;
}

class Ordos2Scenario : public ::testing::Test {
  protected:
    Ordos2Scenario() {
        place_hook_library(m);
        // LoadLibrary below is given a path, so a file must be there. The stub is made under the
        // same name, ORDOS2, as the definition added in os2_machine.
        const auto stub = winsys::modules::make_ne_stub(
            {"ORDOS2", winsys::modules::ModuleKind::library, "Platform functions for OS/2"});
        ordano::testing::write_host_file(m.folder() / "drive_c" / "WINDOWS" / "ORDOS2.DLL",
                                         std::string(stub.begin(), stub.end()));
        for (const char* name : {"A.TXT", "B.TXT"}) ordano::testing::write_host_file(m.folder() / "drive_c" / name, "");
        // TRACKER is KESTHOOK's notification window, as the desktop is.
        EXPECT_TRUE(m.driver().start("TRACKER Notepad").ok());
        // Loaded after the stub is written and TRACKER runs. A result below 32 is an error code,
        // not a handle.
        library_ = LoadLibrary("C:\\WINDOWS\\ORDOS2.DLL");
        EXPECT_GE(library_, 32);
        // Lines written while TRACKER started would otherwise count in the tests' journal checks.
        m.clear_journal();
    }
    // The body of a destructor runs before the members go, so the library is released while the
    // machine still exists.
    ~Ordos2Scenario() override { FreeLibrary(library_); }

    // Looks a function up by ordinal, not by name. The cast to F is unchecked: the caller must
    // name the function type that belongs to the ordinal.
    template <typename F>
    F at(O ordinal) const {
        return reinterpret_cast<F>(GetProcAddress(library_, MAKEINTRESOURCE(static_cast<WORD>(ordinal))));
    }
    // A session of NOTEPAD; its number, or 0.
    WORD start_notepad(const char* file, std::vector<BYTE> keys = {}) {
        // Keys are three bytes each with the character in the second, so {0x1E, 'a', 0, 0x30, 'b',
        // 0} is two keys and a length of 6. Without keys the length is 0.
        WORD session = 0, second = 0;
        const WORD result = at<Os2ExecuteProgram>(O::execute_program)(
            "C:\\WINDOWS\\NOTEPAD.EXE", file, 0, keys.data(), static_cast<WORD>(keys.size()), 0, 0, 0, &session,
            &second, 0);
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(m.driver().wait_idle().ok());
        return session;
    }
    // Drains the queue: a result of 0 means a session was taken, anything else ends the loop with
    // the number set to 0. What one call returns is gone for the next, so a test that polls must
    // gather the results itself.
    std::vector<WORD> ended() {
        std::vector<WORD> sessions;
        WORD session = 0;
        while (at<Os2IsQueueEmpty>(O::is_queue_empty)(&session) == 0) sessions.push_back(session);
        EXPECT_EQ(session, 0);
        return sessions;
    }
    std::string active_title() const {
        for (const auto& w : m.driver().windows())
            if (w.active) return w.title;
        return "";
    }
    // Moves the clock in steps of 100 up to 30000, at most 300 steps, looking before each one. The
    // last look comes after the final step, so a condition met by that step still counts. A failed
    // advance gives false at once.
    bool run_until(const std::function<bool()>& done) {
        for (int waited = 0; waited < 30000; waited += 100) {
            if (done()) return true;
            if (!m.driver().advance(100).ok()) return false;
        }
        return done();
    }

    ScenarioMachine m{os2_machine()};
    HINSTANCE library_ = 0;
};

TEST_F(Ordos2Scenario, SessionsAreNumberedSelectedAndQueuedInTheOrderTheyEnd) {
    const WORD a = start_notepad("C:\\A.TXT");
    const WORD b = start_notepad("C:\\B.TXT");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    auto select = at<Os2SelectSession>(O::select_session);
    auto exists = at<Os2SetSession>(O::set_session);
    // B was started last and so has the front; selecting it again is answered with 224, not 0.
    EXPECT_EQ(select(b), 224) << "already in front";
    EXPECT_EQ(select(a), 0);
    ASSERT_TRUE(m.driver().wait_idle().ok());
    EXPECT_EQ(active_title(), "Notepad - A.TXT");
    EXPECT_EQ(select(a), 224);
    EXPECT_EQ(exists(a), 0);
    EXPECT_EQ(exists(b), 0);
    EXPECT_THAT(ended(), ElementsAre());

    // B ends first, then A, with no look in between.
    EXPECT_EQ(select(b), 0);
    ASSERT_TRUE(m.driver().wait_idle().ok());
    // The queue is not read between the two exits, so it has to hold both numbers and hand them
    // out as B, A, the reverse of their starting order.
    for (const char* window : {"Notepad - B.TXT", "Notepad - A.TXT"}) {
        auto closed = m.driver().menu(window, {"File", "Exit"});
        ASSERT_TRUE(closed.ok()) << closed.error() << m.driver().describe_windows();
    }
    EXPECT_THAT(ended(), ElementsAre(b, a));
    EXPECT_NE(exists(a), 0);
    EXPECT_EQ(select(b), 327);
    EXPECT_EQ(start_notepad("C:\\A.TXT"), 3) << "a number is never given twice";
}

TEST_F(Ordos2Scenario, KeysArePlayedIntoANewSessionAndIntoARunningOne) {
    const WORD a = start_notepad("C:\\A.TXT", {0x1E, 'a', 0, 0x30, 'b', 0});
    ASSERT_EQ(a, 1);
    // Playback is still on when start_notepad returns, which lets the next call meet a session
    // whose keys are not finished.
    EXPECT_EQ(at<Os2IsPlaybackFilterSet>(O::is_playback_filter_set)(), 1);
    BYTE again[] = {0x1E, 'x', 0};
    EXPECT_EQ(at<Os2FillEventBuffer>(O::fill_event_buffer)(a, sizeof again, again, 0, 0, 0), -1)
        << "the session's own keys play; nothing is filled over them";
    ASSERT_TRUE(run_until([&] { return at<Os2IsPlaybackFilterSet>(O::is_playback_filter_set)() == 0; }));
    EXPECT_THAT(m.lines("Tracker: playback"), ElementsAre("Tracker: playback ended"));

    // A second session in front; keys into the first bring it forward.
    const WORD b = start_notepad("C:\\B.TXT");
    ASSERT_EQ(active_title(), "Notepad - B.TXT");
    // The number of the running session goes in through `session`, with an empty program name and
    // a last argument of 1, where start_notepad passes 0.
    WORD session = a, second = 0;
    BYTE more[] = {0x2E, 'c', 0};
    EXPECT_EQ(at<Os2ExecuteProgram>(O::execute_program)("", "", 0, more, sizeof more, 0, 0, 0, &session, &second, 1), 0);
    ASSERT_TRUE(run_until([&] { return at<Os2IsPlaybackFilterSet>(O::is_playback_filter_set)() == 0; }));
    EXPECT_EQ(active_title(), "Notepad - A.TXT");
    ASSERT_TRUE(m.driver().menu("Notepad - A.TXT", {"File", "Save"}).ok());
    std::ifstream saved(m.folder() / "drive_c" / "A.TXT", std::ios::binary);
    std::stringstream text;
    text << saved.rdbuf();
    // The a and b came with the start and the c with the later call. An x here would mean the
    // refused buffer had been played after all.
    EXPECT_EQ(text.str(), "abc");
    EXPECT_NE(b, a);
}

TEST_F(Ordos2Scenario, F1F6AndShiftF6InAnyProgramReachTheDesktopThroughTheHookLibrary) {
    EXPECT_EQ(at<Os2SetInputHook>(O::set_input_hook)(), 1);
    start_notepad("C:\\A.TXT");
    ASSERT_TRUE(m.driver().key("F1").ok());
    ASSERT_TRUE(m.driver().key("F6").ok());
    ASSERT_TRUE(m.driver().key("shift+F6").ok());
    EXPECT_THAT(m.lines("Tracker: command"),
                ElementsAre("Tracker: command " + std::to_string(kCmdToggleHelp),
                            "Tracker: command " + std::to_string(kCmdNextWindow),
                            "Tracker: command " + std::to_string(kCmdPreviousWindow)));
    // Set by the search program too, it stays until both released it.
    EXPECT_EQ(at<Os2SetInputHook>(O::set_input_hook)(), 1);
    // Two sets need two releases: after the first, F1 still reaches TRACKER, and after the second
    // it does not. The journal is cleared before each press so that only the new line counts.
    EXPECT_EQ(at<Os2ReleaseInputHook>(O::release_input_hook)(), 1);
    m.clear_journal();
    ASSERT_TRUE(m.driver().key("F1").ok());
    EXPECT_THAT(m.lines("Tracker: command"), ElementsAre("Tracker: command " + std::to_string(kCmdToggleHelp)));
    EXPECT_EQ(at<Os2ReleaseInputHook>(O::release_input_hook)(), 1);
    m.clear_journal();
    ASSERT_TRUE(m.driver().key("F1").ok());
    EXPECT_THAT(m.lines("Tracker: command"), ElementsAre()) << "released, the keys stay in NOTEPAD";
}

// A DOS program is a session in a DOS box: its keys go in as terminal
// input, and its end is queued as a task's is.
TEST_F(Ordos2Scenario, ADosProgramIsASessionInADosBox) {
    const auto program = m.folder() / "drive_c" / "READLINE.EXE";
    // The script waits in `read` for a whole line, so the keys must end with Return. It writes
    // GREETING.TXT by a relative name, and the check below looks for it in drive_c.
    ordano::testing::write_host_file(program, "#!/bin/sh\nread name\nprintf 'Hello %s\\n' \"$name\" > GREETING.TXT\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    // Starts as a letter other than the expected 'D', so the check proves that the call wrote the
    // answer.
    char type = 'U';
    WORD program_type = 0, session = 0, second = 0;
    ASSERT_EQ(at<Os2GetAppType>(O::get_app_type)("C:\\READLINE.EXE", &type, &program_type), 0);
    EXPECT_EQ(type, 'D');
    BYTE keys[] = {0x1E, 'a', 0, 0x31, 'n', 0, 0x31, 'n', 0, 0x1C, VK_RETURN, 8};
    ASSERT_EQ(at<Os2ExecuteProgram>(O::execute_program)("C:\\READLINE.EXE", "", 0, keys, sizeof keys, program_type, 0,
                                                       0, &session, &second, 0),
              0);
    EXPECT_EQ(session, 1);
    ASSERT_NE(m.window("READLINE.EXE"), 0);
    std::vector<WORD> sessions;
    ASSERT_TRUE(run_until([&] {
        // ended() empties the queue at each poll, so the numbers are kept in a list outside the
        // condition.
        for (WORD n : ended()) sessions.push_back(n);
        return !sessions.empty();
    })) << m.driver().describe_windows();
    EXPECT_EQ(sessions, std::vector<WORD>{1});
    std::ifstream greeting(m.folder() / "drive_c" / "GREETING.TXT", std::ios::binary);
    std::stringstream text;
    text << greeting.rdbuf();
    EXPECT_EQ(text.str(), "Hello ann\n");
}

TEST_F(Ordos2Scenario, AFullScreenSessionIsMaximized) {
    char type = 'O';
    WORD program_type = 0, session = 0, second = 0;
    ASSERT_EQ(at<Os2GetAppType>(O::get_app_type)("C:\\WINDOWS\\NOTEPAD.EXE", &type, &program_type), 0);
    // Unlike start_notepad, which passes 0, this hands on the program type obtained for 'O'. No
    // keys are played: a null buffer with length 0.
    ASSERT_EQ(at<Os2ExecuteProgram>(O::execute_program)("C:\\WINDOWS\\NOTEPAD.EXE", "", 0, nullptr, 0, program_type,
                                                       0, 0, &session, &second, 0),
              0);
    ASSERT_TRUE(m.driver().wait_idle().ok());
    EXPECT_TRUE(IsZoomed(m.window("Notepad")));
}

} // namespace
} // namespace ordano::scenarios
