// ORDOS2 and KIOS2 as their callers bind them: the fifteen ordinals, the
// boot drive, the program type read from the file, and what the session
// functions answer for sessions that are not there or input they refuse.
#include <gtest/gtest.h>

#include <filesystem>

#include "outside/ordos2/program_type.h"
#include "tests/outside/ordos2/ordos2_fixture.h"
#include "tests/support/scratch_dir.h"

namespace ordano::testing {
namespace {

using namespace ordano::platform;
using O = PlatformOrdinal;

TEST(Ordos2Module, EveryOrdinalIsFoundByNumberAndByNameUnderBothNames) {
    SystemMachine machine(os2_machine_ini());
    const char* names[] = {"OS2GETBOOTDRIVE", "OS2FILLEVENTBUFFER", "OS2ISPLAYBACKFILTERSET", "OS2SETFILTER",
                           "OS2EXECUTEPROGRAM", "OS2ISQUEUEEMPTY", "OS2SELECTSESSION", "OS2SETSESSION",
                           "OS2SETINPUTHOOK", "OS2RELEASEINPUTHOOK", "OS2COPY", "OS2DELETE", "OS2RENAME",
                           "OS2RMDIR", "OS2GETAPPTYPE"};
    const WORD ordinals[] = {1, 2, 3, 4, 5, 6, 7, 8, 17, 18, 19, 20, 21, 22, 23};
    for (const char* file : {"C:\\ORDANO\\ORDOS2.DLL", "C:\\ORDANO\\KIOS2.DLL"}) {
        SCOPED_TRACE(file);
        Ordos2Library os2(file);
        ASSERT_GE(os2.library, 32);
        for (std::size_t i = 0; i < std::size(ordinals); ++i) {
            FARPROC by_number = GetProcAddress(os2.library, MAKEINTRESOURCE(ordinals[i]));
            EXPECT_NE(by_number, nullptr) << names[i];
            EXPECT_EQ(by_number, GetProcAddress(os2.library, names[i])) << names[i];
        }
        EXPECT_EQ(LOBYTE(os2.at<Os2GetBootDrive>(O::get_boot_drive)()), 'c');
    }
}

TEST(Ordos2Module, TheTwoNamesKeepTheirOwnSessions) {
    SystemMachine machine(os2_machine_ini());
    Ordos2Library desktop_copy("C:\\ORDANO\\ORDOS2.DLL");
    Ordos2Library installer_copy("C:\\ORDANO\\KIOS2.DLL");
    ASSERT_NE(desktop_copy.library, installer_copy.library);
}

class Ordos2AppType : public ::testing::Test {
  protected:
    void put(const std::string& dos_path, const std::string& bytes) { write_host_file(machine.host(dos_path), bytes); }
    SystemMachine machine{os2_machine_ini()};
    Ordos2Library os2;
};

TEST_F(Ordos2AppType, IsReadFromTheProgramsFile) {
    std::filesystem::create_directories(machine.host("C:\\TOOLS"));
    put("C:\\TOOLS\\EDIT.EXE", "#!/bin/sh\necho\n");
    put("C:\\TOOLS\\GO.BAT", "@ECHO OFF\r\n");
    put("C:\\TOOLS\\README.EXE", "not a program");
    auto app_type = os2.at<Os2GetAppType>(O::get_app_type);
    struct Case {
        const char* program;
        char given;
        WORD result;
        char type;
        WORD program_type;
    };
    using namespace ordano::outside::ordos2;
    const Case cases[] = {
        {"C:\\ORDANO\\RUN.EXE", 'W', 0, 'P', kProgramTypeTask},
        {"c:\\ordano\\run", 'U', 0, 'P', kProgramTypeTask},
        {"C:\\ORDANO\\RUN.EXE", 'O', 0, 'O', kProgramTypeTask | kProgramTypeFullScreen},
        {"C:\\TOOLS\\EDIT.EXE", 'W', 0, 'D', kProgramTypeDosBox},
        {"C:\\TOOLS\\GO", 'U', 0, 'D', kProgramTypeDosBox},
        {"C:\\ORDANO\\KESTHOOK.DLL", 'W', kInvalidExe, 'W', 0},
        {"C:\\TOOLS\\README.EXE", 'W', kInvalidExe, 'W', 0},
        {"C:\\TOOLS\\NOSUCH.EXE", 'W', kFileMissing, 'W', 0},
        {"C:\\NODIR\\EDIT.EXE", 'W', kPathMissing, 'W', 0},
        {"", 'W', kFileMissing, 'W', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.given);
        char type = c.given;
        WORD program_type = 77;
        EXPECT_EQ(app_type(c.program, &type, &program_type), c.result);
        EXPECT_EQ(type, c.type) << "a failure leaves the type as given";
        EXPECT_EQ(program_type, c.program_type);
    }
}

TEST_F(Ordos2AppType, ABareNameIsLookedForAsWinExecLooksForIt) {
    // NOTEPAD is in C:\WINDOWS, which is searched; RUN lies in C:\ORDANO, which is not.
    put("C:\\WINDOWS\\NOTEPAD.EXE", std::string("\x7F" "ELF", 4));
    char type = 'U';
    WORD program_type = 0;
    EXPECT_EQ(os2.at<Os2GetAppType>(O::get_app_type)("notepad", &type, &program_type), 0);
    EXPECT_EQ(type, 'D');
    EXPECT_EQ(os2.at<Os2GetAppType>(O::get_app_type)("RUN.EXE", &type, &program_type),
              ordano::outside::ordos2::kFileMissing);
}

TEST(Ordos2Sessions, SessionsThatAreNotThereAndRefusedStarts) {
    SystemMachine machine(os2_machine_ini());
    Ordos2Library os2;
    WORD session = 99, second = 99;
    EXPECT_NE(os2.at<Os2IsQueueEmpty>(O::is_queue_empty)(&session), 0);
    EXPECT_EQ(session, 0);
    EXPECT_NE(os2.at<Os2SetSession>(O::set_session)(1), 0);
    EXPECT_EQ(os2.at<Os2SelectSession>(O::select_session)(1), 327);
    auto execute = os2.at<Os2ExecuteProgram>(O::execute_program);
    BYTE key[] = {0x1E, 'a', 0};
    session = 5;
    EXPECT_EQ(execute("C:\\ORDANO\\RUN.EXE", "", 0, key, 3, 0, 0, 0, &session, &second, 1), 327)
        << "keys into a session that is not there";
    EXPECT_EQ(execute(nullptr, "", 0, nullptr, 0, 0, 0, 0, &session, &second, 0), 480);
    EXPECT_EQ(session, 0);
    EXPECT_EQ(execute("C:\\NOSUCH.EXE", "", 0, nullptr, 0, 0, 0, 0, &session, &second, 0), 480);
    EXPECT_EQ(execute("C:\\ORDANO\\KESTHOOK.DLL", "", 0, nullptr, 0, 0, 0, 0, &session, &second, 0), 485);
    EXPECT_EQ(execute("C:\\ORDANO\\RUN.EXE", "", 0, nullptr, 0, 7, 0, 0, &session, &second, 0), 485)
        << "a program type of no kind";

    // Keys past the buffer refuse the start whole: nothing runs.
    std::vector<BYTE> many;
    for (int i = 0; i < 993; ++i) many.insert(many.end(), {0x1E, 'a', 0});
    EXPECT_EQ(execute("C:\\ORDANO\\RUN.EXE", "", 0, many.data(), static_cast<WORD>(many.size()), 0, 0, 0, &session,
                      &second, 0),
              472);
    EXPECT_EQ(session, 0);
    EXPECT_EQ(GetModuleHandle("RUN"), 0) << "nothing started";
    EXPECT_NE(os2.at<Os2SetSession>(O::set_session)(1), 0);
}

TEST(Ordos2Playback, FillingGivesZeroMinusOne327Or472) {
    SystemMachine machine(os2_machine_ini());
    Ordos2Library os2;
    auto fill = os2.at<Os2FillEventBuffer>(O::fill_event_buffer);
    BYTE keys[] = {0x1E, 'a', 0, 0, 255, 0};
    BYTE pauses[] = {0, 255, 0, 0, 255, 0};
    EXPECT_EQ(fill(0, sizeof keys, keys, 0, 0, 0), 0);
    EXPECT_EQ(fill(0, sizeof pauses, pauses, 0, 0, 0), -1);
    EXPECT_EQ(fill(0, 0, nullptr, 0, 0, 0), -1);
    EXPECT_EQ(fill(0, 2, keys, 0, 0, 0), -1) << "a tail shorter than a record holds no key";
    EXPECT_EQ(fill(3, sizeof keys, keys, 0, 0, 0), 327) << "a session that is not there";
    std::vector<BYTE> many;
    for (int i = 0; i < 993; ++i) many.insert(many.end(), {0x1E, 'a', 0});
    EXPECT_EQ(fill(0, static_cast<WORD>(many.size()), many.data(), 0, 0, 0), 472);
    EXPECT_EQ(os2.at<Os2IsPlaybackFilterSet>(O::is_playback_filter_set)(), 0) << "filled is not playing";
    EXPECT_EQ(os2.at<Os2SetFilter>(O::set_filter)(0), 0);
}

TEST(Ordos2InputHook, IsSetAndReleasedWhileTheHookLibraryIsThere) {
    SystemMachine machine(os2_machine_ini());
    Ordos2Library os2;
    EXPECT_EQ(os2.at<Os2SetInputHook>(O::set_input_hook)(), 1);
    EXPECT_EQ(os2.at<Os2SetInputHook>(O::set_input_hook)(), 1) << "the search program sets it too";
    EXPECT_EQ(os2.at<Os2ReleaseInputHook>(O::release_input_hook)(), 1);
    EXPECT_EQ(os2.at<Os2ReleaseInputHook>(O::release_input_hook)(), 1);
    EXPECT_EQ(os2.at<Os2ReleaseInputHook>(O::release_input_hook)(), 1) << "once more than set changes nothing";
    std::filesystem::remove(machine.host("C:\\ORDANO\\KESTHOOK.DLL"));
    EXPECT_EQ(os2.at<Os2SetInputHook>(O::set_input_hook)(), 0) << "without the hook library nothing reaches the desktop";
}

} // namespace
} // namespace ordano::testing
