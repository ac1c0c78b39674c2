// ORDOS2's pure rules: session numbers and the queue of ended sessions, and
// what a program file's first bytes make of it.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "outside/ordos2/program_type.h"
#include "outside/ordos2/session_table.h"
#include "winsys/kernel/modules/ne_stub.h"

namespace ordano::outside::ordos2 {
namespace {

TEST(SessionTable, NumbersCountUpAndAreNeverGivenTwice) {
    SessionTable table;
    EXPECT_EQ(table.open({}), 1);
    EXPECT_EQ(table.open({}), 2);
    table.look([](const Session& s) { return s.number != 2; });
    EXPECT_EQ(table.take_ended(), 2);
    EXPECT_EQ(table.open({}), 3) << "an ended session's number is not given again";
    EXPECT_EQ(table.find(2), nullptr);
    ASSERT_NE(table.find(3), nullptr);
}

TEST(SessionTable, EndedSessionsQueueInTheOrderTheyAreSeenToEnd) {
    SessionTable table;
    for (int i = 0; i < 4; ++i) table.open({});
    std::set<WORD> gone = {3};
    const auto running = [&](const Session& s) { return !gone.contains(s.number); };
    table.look(running);
    gone.insert(1);
    table.look(running);
    gone.insert(4);
    gone.insert(2); // seen at one look: in the order they started
    table.look(running);
    std::vector<WORD> order;
    while (auto n = table.take_ended()) order.push_back(*n);
    EXPECT_EQ(order, (std::vector<WORD>{3, 1, 2, 4}));
    EXPECT_FALSE(table.take_ended());
    table.look(running);
    EXPECT_FALSE(table.take_ended()) << "an end is queued once";
}

TEST(SessionTable, WhenEveryNumberIsUsedNoSessionOpens) {
    SessionTable table;
    for (unsigned n = 1; n <= 0xFFFF; ++n) ASSERT_EQ(table.open({}), n);
    EXPECT_FALSE(table.can_open());
    EXPECT_FALSE(table.open({}));
}

std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(ProgramType, FromTheFilesFirstBytes) {
    using winsys::modules::make_ne_stub;
    using winsys::modules::ModuleKind;
    const auto program = make_ne_stub({"NOTEPAD", ModuleKind::program, "Notepad"});
    const auto library = make_ne_stub({"KESTHOOK", ModuleKind::library, "Hook library"});
    std::vector<std::uint8_t> dos_exe(64, 0);
    dos_exe[0] = 'M';
    dos_exe[1] = 'Z';
    dos_exe[0x18] = 0x1C; // relocations where a DOS program has them: no new header
    std::vector<std::uint8_t> broken_ne = program;
    broken_ne[broken_ne[0x3C] | (broken_ne[0x3D] << 8)] = 'X';
    struct Case {
        const char* name;
        std::vector<std::uint8_t> head;
        char type;
        WORD program_type;
        WORD error;
    };
    const Case cases[] = {
        {"NOTEPAD.EXE", program, 'P', kProgramTypeTask, 0},
        {"KESTHOOK.DLL", library, 0, 0, kInvalidExe},
        {"EDIT.EXE", bytes("\x7F" "ELF\x02\x01"), 'D', kProgramTypeDosBox, 0},
        {"TOOL.EXE", bytes("#!/bin/sh\n"), 'D', kProgramTypeDosBox, 0},
        {"OLD.EXE", dos_exe, 'D', kProgramTypeDosBox, 0},
        {"RUN.BAT", bytes("@ECHO OFF\r\n"), 'D', kProgramTypeDosBox, 0},
        {"run.pif", bytes("\0\0\0"), 'D', kProgramTypeDosBox, 0},
        {"TEXT.EXE", bytes("just text"), 0, 0, kInvalidExe},
        {"BROKEN.EXE", broken_ne, 0, 0, kInvalidExe},
        {"EMPTY.EXE", {}, 0, 0, kInvalidExe},
        {"SHORT.EXE", bytes("MZ"), 'D', kProgramTypeDosBox, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto got = program_type_of(c.name, c.head);
        if (c.error != 0) {
            ASSERT_FALSE(got);
            EXPECT_EQ(got.error(), c.error);
            continue;
        }
        ASSERT_TRUE(got);
        EXPECT_EQ(got->application_type, c.type);
        EXPECT_EQ(got->program_type, c.program_type);
    }
}

} // namespace
} // namespace ordano::outside::ordos2
