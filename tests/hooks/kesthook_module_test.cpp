// KESTHOOK as the desktop links it: every export by name, the results of
// filling the playback buffer, and OS/2 mode's early returns.
#include <gtest/gtest.h>

#include <vector>

#include "hooks/kesthook_exports.h"
#include "tests/support/system_machine.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using namespace ordano::hooks;

std::string machine_ini(bool os2) {
    return std::string("[machine]\nwindows = C:\\WINDOWS\nos2 = ") + (os2 ? "yes" : "no") +
           "\nclock = real\n\n[drives]\nC = drive_c, fixed\n";
}

struct Hooks {
    HINSTANCE library = LoadLibrary("C:\\ORDANO\\KESTHOOK.DLL");
    template <typename F>
    F get(const char* name) const {
        return reinterpret_cast<F>(GetProcAddress(library, name));
    }
    ~Hooks() { FreeLibrary(library); }
};

TEST(KesthookModule, EveryExportIsFoundByName) {
    SystemMachine machine;
    Hooks hooks;
    ASSERT_GE(hooks.library, 32);
    for (const char* name :
         {"UIINITHOOKS", "UIEXITHOOKS", "UIADDAPPLICATIONHOOK", "UIREMOVEAPPLICATIONHOOK", "UIGETWINDOWFROMPROGRAM",
          "UIGETNEXTTASKFILE", "UIFILLEVENTBUFFER", "UISETFILTER", "UIISPLAYBACKFILTERSET", "KEYHOOK", "APPHOOK",
          "PLAYBACK", "KESTHOOKPLAYBACKREADY", "KESTHOOKSELECTSESSION", "KESTHOOKTOGGLEHELP",
          "KESTHOOKSELECTWINDOW"})
        EXPECT_NE(hooks.get<FARPROC>(name), nullptr) << name;
}

TEST(KesthookModule, FillingTheBufferGivesZeroMinusOne307Or472) {
    SystemMachine machine;
    Hooks hooks;
    auto fill = hooks.get<decltype(&UIFILLEVENTBUFFER)>("UIFILLEVENTBUFFER");
    auto playing = hooks.get<decltype(&UIISPLAYBACKFILTERSET)>("UIISPLAYBACKFILTERSET");
    std::vector<BYTE> keys = {0x1E, 'a', 0, 0, 255, 0};
    EXPECT_EQ(fill(0, static_cast<WORD>(keys.size()), keys.data(), 0, 0), 0);
    std::vector<BYTE> pauses = {0, 255, 0, 0, 255, 0};
    EXPECT_EQ(fill(0, static_cast<WORD>(pauses.size()), pauses.data(), 0, 0), -1);
    EXPECT_EQ(fill(0, 0, nullptr, 0, 0), -1);
    std::vector<BYTE> many;
    for (int i = 0; i < 993; ++i) many.insert(many.end(), {0x1E, 'a', 0});
    EXPECT_EQ(fill(0, static_cast<WORD>(many.size()), many.data(), 0, 0), 472);
    many.resize(992 * 3);
    EXPECT_EQ(fill(0, static_cast<WORD>(many.size()), many.data(), 5, 1), 0);
    EXPECT_EQ(playing(), 0) << "filled is not playing";

    // No memory for the buffer: 307.
    machine.machine().faults().arm({.ops = winsys::mask_of(winsys::FaultOp::allocation), .nth = 1});
    EXPECT_EQ(fill(0, static_cast<WORD>(keys.size()), keys.data(), 0, 0), 307);
    EXPECT_TRUE(machine.machine().faults().hit());
    machine.machine().faults().disarm();
}

TEST(KesthookModule, InOs2ModeTrackingIsOff) {
    SystemMachine machine(machine_ini(true));
    Hooks hooks;
    auto add = hooks.get<decltype(&UIADDAPPLICATIONHOOK)>("UIADDAPPLICATIONHOOK");
    auto find = hooks.get<decltype(&UIGETWINDOWFROMPROGRAM)>("UIGETWINDOWFROMPROGRAM");
    auto next = hooks.get<decltype(&UIGETNEXTTASKFILE)>("UIGETNEXTTASKFILE");
    EXPECT_EQ(hooks.get<decltype(&UIINITHOOKS)>("UIINITHOOKS")(0), 1);
    EXPECT_EQ(add(0x40, 7, "C:\\WINDOWS\\NOTEPAD.EXE", 1, 0, 'W'), 1);
    EXPECT_EQ(find("NOTEPAD.EXE"), 0);
    WORD cursor = 0;
    EXPECT_EQ(next(&cursor), 0);
    EXPECT_EQ(cursor, 0);
    EXPECT_EQ(hooks.get<decltype(&UIEXITHOOKS)>("UIEXITHOOKS")(), 1);
}

TEST(KesthookModule, OutsideOs2ModeEntriesAreWalkedAndRemoved) {
    SystemMachine machine;
    Hooks hooks;
    auto add = hooks.get<decltype(&UIADDAPPLICATIONHOOK)>("UIADDAPPLICATIONHOOK");
    auto remove = hooks.get<decltype(&UIREMOVEAPPLICATIONHOOK)>("UIREMOVEAPPLICATIONHOOK");
    auto next = hooks.get<decltype(&UIGETNEXTTASKFILE)>("UIGETNEXTTASKFILE");
    // Windows that do not exist: their entries are kept and never touched.
    EXPECT_EQ(add(0x40, 7, "C:\\WINDOWS\\NOTEPAD.EXE", 1, 0, 0x900 | 'W'), 1);
    EXPECT_EQ(add(0x40, 8, "C:\\WINDOWS\\NOTEPAD.EXE", 1, 0, 0x900 | 'W'), 1);
    EXPECT_EQ(add(0x50, 0, "C:\\WINDOWS\\CLOCK.EXE", 0, 0, 'W'), 1);
    std::vector<WORD> items;
    WORD cursor = 0;
    for (WORD item = next(&cursor); cursor != 0; item = next(&cursor)) items.push_back(item);
    EXPECT_EQ(items, (std::vector<WORD>{7, 8, 0}));
    // Released, then reused for another item, then removed.
    EXPECT_EQ(remove(0x40, 0, 0), 7);
    EXPECT_EQ(add(0x40, 9, "C:\\WINDOWS\\NOTEPAD.EXE", 1, 1, 'W'), 1);
    EXPECT_EQ(remove(0x40, 1, 1), 0) << "reused: no longer released";
    EXPECT_EQ(remove(0x40, 1, 0), 9);
    EXPECT_EQ(remove(0x40, 1, 0), 8);
    EXPECT_EQ(remove(0x40, 1, 0), 0);
    EXPECT_EQ(remove(0x50, 1, 0), 0) << "an item id of 0 is no item";
}

} // namespace
} // namespace ordano::testing
