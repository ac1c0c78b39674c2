// ORDDOS as the desktop binds it outside OS/2 mode: the fifteen ordinals by
// number and by name, with their fixed results.
#include <gtest/gtest.h>

#include "platform/platform_functions.h"
#include "tests/support/system_machine.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using namespace ordano::platform;

// The members are built in the order they are declared, so the machine exists before LoadLibrary
// runs on it. Keep machine_ above library_: each test gets its own machine and loads the library
// afresh.
class Orddos : public ::testing::Test {
  protected:
    SystemMachine machine_;
    HINSTANCE library_ = LoadLibrary("C:\\ORDANO\\ORDDOS.DLL");
    // Looks the ordinal up by number and casts the address to F, the function type the caller
    // names. The cast checks nothing, so F has to match the ordinal, and the ordinal has to be
    // exported, because the result is called straight away.
    template <typename F>
    F at(PlatformOrdinal ordinal) {
        return reinterpret_cast<F>(GetProcAddress(library_, MAKEINTRESOURCE(static_cast<WORD>(ordinal))));
    }
};

TEST_F(Orddos, EveryOrdinalIsFoundByNumberAndByName) {
    // LoadLibrary reports failure with a value below 32 rather than with 0. The assertion ends the
    // test there, since lookups in a failed handle would say nothing.
    ASSERT_GE(library_, 32);
    struct Export {
        PlatformOrdinal ordinal;
        const char* name;
    };
    using O = PlatformOrdinal;
    const Export exports[] = {
        {O::get_boot_drive, "OS2GETBOOTDRIVE"},       {O::fill_event_buffer, "OS2FILLEVENTBUFFER"},
        {O::is_playback_filter_set, "OS2ISPLAYBACKFILTERSET"}, {O::set_filter, "OS2SETFILTER"},
        {O::execute_program, "OS2EXECUTEPROGRAM"},   {O::is_queue_empty, "OS2ISQUEUEEMPTY"},
        {O::select_session, "OS2SELECTSESSION"},     {O::set_session, "OS2SETSESSION"},
        {O::set_input_hook, "OS2SETINPUTHOOK"},      {O::release_input_hook, "OS2RELEASEINPUTHOOK"},
        {O::copy, "OS2COPY"},                        {O::delete_file, "OS2DELETE"},
        {O::rename, "OS2RENAME"},                    {O::remove_directory, "OS2RMDIR"},
        {O::get_app_type, "OS2GETAPPTYPE"},
    };
    // Both lookups have to give the same address. An ordinal paired with the wrong name therefore
    // fails even though each lookup finds something.
    for (const Export& e : exports) {
        FARPROC by_number = GetProcAddress(library_, MAKEINTRESOURCE(static_cast<WORD>(e.ordinal)));
        EXPECT_NE(by_number, nullptr) << e.name;
        EXPECT_EQ(by_number, GetProcAddress(library_, e.name)) << e.name;
    }
    // Numbers between and beyond the exported ones must give null, not a neighbouring function.
    for (WORD missing : {9, 10, 16, 24}) EXPECT_EQ(GetProcAddress(library_, MAKEINTRESOURCE(missing)), nullptr);
}

TEST_F(Orddos, TheResultsAreFixed) {
    using O = PlatformOrdinal;
    BYTE keys[3] = {0x1E, 'a', 0};
    WORD session = 77, second = 77;
    // A value the call would have to overwrite to change: the last check finds 'W' again only if
    // the byte was left alone.
    char type = 'W';
    WORD program_type = 5;
    // Only the low byte is compared, and the letter is lower case.
    EXPECT_EQ(LOBYTE(at<Os2GetBootDrive>(O::get_boot_drive)()), 'c');
    EXPECT_EQ(at<Os2FillEventBuffer>(O::fill_event_buffer)(1, 3, keys, 0, 0, 0), 0);
    EXPECT_EQ(at<Os2IsPlaybackFilterSet>(O::is_playback_filter_set)(), 0);
    EXPECT_EQ(at<Os2SetFilter>(O::set_filter)(1), 0);
    EXPECT_EQ(at<Os2ExecuteProgram>(O::execute_program)("E.EXE", "", 0, keys, 3, 0, 0, 0, &session, &second, 0), 0);
    EXPECT_EQ(at<Os2IsQueueEmpty>(O::is_queue_empty)(&session), 0);
    EXPECT_EQ(at<Os2SelectSession>(O::select_session)(1), 0);
    EXPECT_EQ(at<Os2SetSession>(O::set_session)(1), 0);
    // The results follow no common rule: the hooks, copy, delete and remove directory give 1,
    // while rename gives 0 like the session calls. Each value is therefore pinned separately.
    EXPECT_EQ(at<Os2SetInputHook>(O::set_input_hook)(), 1);
    EXPECT_EQ(at<Os2ReleaseInputHook>(O::release_input_hook)(), 1);
    EXPECT_EQ(at<Os2Copy>(O::copy)("C:\\A", "C:\\B", 0), 1);
    EXPECT_EQ(at<Os2Delete>(O::delete_file)("C:\\A"), 1);
    EXPECT_EQ(at<Os2Rename>(O::rename)("C:\\A", "C:\\B"), 0);
    EXPECT_EQ(at<Os2RmDir>(O::remove_directory)("C:\\D"), 1);
    EXPECT_EQ(at<Os2GetAppType>(O::get_app_type)("E.EXE", &type, &program_type), 0);
    EXPECT_EQ(type, 'W') << "the application type is left as the caller gave it";
}

} // namespace
} // namespace ordano::testing
