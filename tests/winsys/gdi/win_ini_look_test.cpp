/*
 * Checks that load_look_from_win_ini takes system colours and icon spacing from WIN.INI and keeps
 * the defaults for what it cannot use. The fixture builds a DOS drive C on a scratch folder and
 * installs a task context that points to the file system, profile store and graphics. A test
 * writes the file first, then loads the look and reads it back through the Win16 calls.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scratch_dir.h"
#include "winsys/dos/dos_file_system.h"
#include "winsys/dos/task_dos_state.h"
#include "winsys/gdi/gdi_api.h"
#include "winsys/gdi/graphics_system.h"
#include "winsys/gdi/win_ini_look.h"
#include "winsys/base/clock/machine_clock.h"
#include "winsys/base/context/task_context.h"
#include "winsys/kernel/profiles/profile_store.h"

namespace {

namespace fs = std::filesystem;
namespace dos = winsys::dos;

// A machine with C:\WINDOWS\WIN.INI and the graphics, booting in one task.
class WinIniLook : public ::testing::Test {
  protected:
    // Members are built in the order of their declaration, not of this list, and the later ones
    // use the earlier ones.
    WinIniLook()
        : clock_(winsys::LocalTime{2003, 4, 17, 9, 30, 10}),
          dos_(drives(), clock_, scratch_.path() / "machine", nullptr),
          task_(dos_, 1),
          graphics_(640, 480),
          context_(make_context()),
          installed_(context_) {}

    // Runs while dos_ is being initialised, so it may use nothing declared after scratch_. It
    // creates the folders before the drive is set up on them.
    std::vector<dos::DriveConfig> drives() {
        for (const char* folder : {"c/WINDOWS", "machine"}) fs::create_directories(scratch_.path() / folder);
        return {dos::DriveConfig{'C', scratch_.path() / "c"}};
    }
    // The context keeps plain addresses of the members, and task_.owner is read here, so task_
    // must already be constructed.
    winsys::kernel::TaskContext make_context() {
        winsys::kernel::TaskContext context;
        context.dos = &dos_;
        context.dos_state = &task_;
        context.profiles = &store_;
        context.gdi = &graphics_;
        context.windows_directory = "C:\\WINDOWS";
        context.task = task_.owner;
        return context;
    }
    void write_win_ini(const std::string& text) {
        ordano::testing::write_host_file(scratch_.path() / "c" / "WINDOWS" / "WIN.INI", text);
    }

    // Keep this order: scratch_ comes first and is destroyed last, while installed_ goes before
    // the context and everything that context points to.
    ordano::testing::ScratchDir scratch_;
    winsys::MachineClock clock_;
    winsys::profiles::ProfileStore store_;
    dos::DosFileSystem dos_;
    dos::TaskDosState task_;
    winsys::gdi::GraphicsSystem graphics_;
    winsys::kernel::TaskContext context_;
    winsys::kernel::ScopedTaskContext installed_;
};

TEST_F(WinIniLook, BootReadsTheColourSchemeAndIconSpacing) {
    write_win_ini("[Desktop]\r\nIconSpacing=75\r\n\r\n[colors]\r\nActiveTitle=164 200 240\r\n"
                  "Background=160 160 164\r\nAppWorkspace=255 251 240\r\nWindow=oops\r\n");
    winsys::gdi::load_look_from_win_ini(graphics_);
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(164, 200, 240));
    EXPECT_EQ(GetSysColor(COLOR_BACKGROUND), RGB(160, 160, 164));
    EXPECT_EQ(GetSysColor(COLOR_APPWORKSPACE), RGB(255, 251, 240));
    // "oops" is no colour, so the window colour remains white; the caption text, which the file
    // does not mention, also keeps its default.
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_CAPTIONTEXT), RGB(255, 255, 255));
    EXPECT_EQ(GetSystemMetrics(SM_CXICONSPACING), 75);
}

TEST_F(WinIniLook, NoWinIniKeepsTheDefaults) {
    // The WINDOWS folder exists, but no WIN.INI was written to it.
    winsys::gdi::load_look_from_win_ini(graphics_);
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(0, 0, 128));
    EXPECT_EQ(GetSystemMetrics(SM_CXICONSPACING), 64);
}

} // namespace
