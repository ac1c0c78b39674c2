// The parser as its callers bind it: ordinals 1, 2 and 4 of KESTPARS and
// KIPARSE on a machine, each name with its own state and its own key table
// beside its file.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/command_parser.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/system_machine.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using namespace ordano::platform;

std::string shipped_key_table() {
    std::ifstream in(ORDANO_KEY_TABLE, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Parser {
    HINSTANCE library;
    ParserExpand expand;
    ParserCheck check;
    ParserLastError last_error;
    explicit Parser(const char* file)
        : library(LoadLibrary(file)),
          expand(reinterpret_cast<ParserExpand>(GetProcAddress(library, MAKEINTRESOURCE(1)))),
          check(reinterpret_cast<ParserCheck>(GetProcAddress(library, MAKEINTRESOURCE(2)))),
          last_error(reinterpret_cast<ParserLastError>(GetProcAddress(library, MAKEINTRESOURCE(4)))) {}
};

struct Expanded {
    BOOL ok = FALSE;
    std::string command;
    std::string keys;
    WORD state = 99, speed = 99, mode = 99;
};

Expanded expand(const Parser& p, const char* command, const char* files, WORD file_count, char type = 'W') {
    Expanded e;
    std::array<char, kParserCommandBytes> buffer{};
    std::strncpy(buffer.data(), command, buffer.size() - 1);
    std::array<BYTE, kParserKeyBytes> keys{};
    WORD unused = 7, key_bytes = 0;
    e.ok = p.expand(0, 0, "Letter", "C:", "\\DOCS", file_count, files, buffer.data(), &unused, kParserCommandBytes,
                    keys.data(), kParserKeyBytes, &key_bytes, static_cast<WORD>(0x900 | type), &e.state, &e.speed,
                    &e.mode, 0);
    e.command = buffer.data();
    e.keys.assign(reinterpret_cast<const char*>(keys.data()), key_bytes);
    return e;
}

class KestparsModule : public ::testing::Test {
  protected:
    void SetUp() override { write_host_file(machine_.host("C:\\ORDANO") / "KESTPARS.KEY", shipped_key_table()); }
    SystemMachine machine_;
};

TEST_F(KestparsModule, BothNamesOfferTheThreeOrdinals) {
    for (const char* file : {"C:\\ORDANO\\KESTPARS.DLL", "C:\\ORDANO\\KIPARSE.DLL"}) {
        SCOPED_TRACE(file);
        Parser p(file);
        ASSERT_GE(p.library, 32);
        EXPECT_NE(p.expand, nullptr);
        EXPECT_NE(p.check, nullptr);
        EXPECT_NE(p.last_error, nullptr);
        EXPECT_EQ(GetProcAddress(p.library, MAKEINTRESOURCE(3)), nullptr);
        FreeLibrary(p.library);
    }
}

TEST_F(KestparsModule, ExpandFillsTheCommandTheKeysAndTheStates) {
    Parser p("C:\\ORDANO\\KESTPARS.DLL");
    const char files[] = "A.TXT\0\0\0\0\0\0\0\0B.TXT\0\0\0\0\0\0\0";
    Expanded e = expand(p, "notepad $F $K{Delay 3}{Slow}{Ctrl+End}x", files, 2);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.command, "notepad C:\\DOCS\\A.TXT C:\\DOCS\\B.TXT");
    EXPECT_EQ(e.keys, std::string("\x4F\x23\x0A\x2Dx\x00", 6));
    EXPECT_EQ(e.state, 1);
    EXPECT_EQ(e.speed, 3);
    EXPECT_EQ(e.mode, 1);
    EXPECT_EQ(p.last_error(), 0);

    Expanded plain = expand(p, "notepad", files, 2);
    ASSERT_TRUE(plain.ok);
    EXPECT_EQ(plain.state, kFilesAppendedByCaller);
    EXPECT_EQ(plain.speed, 0);
    EXPECT_EQ(plain.mode, 0);
    EXPECT_TRUE(plain.keys.empty());
}

TEST_F(KestparsModule, ADosProgramGetsItsCharactersInTheOemSet) {
    Parser p("C:\\ORDANO\\KESTPARS.DLL");
    EXPECT_EQ(expand(p, "edit $K\xE9{Enter}", nullptr, 0, 'D').keys, std::string("\xFF\x82\x00\x1C\x0D\x08", 6));
    EXPECT_EQ(expand(p, "edit $K\xE9", nullptr, 0, 'W').keys, std::string("\xFF\xE9\x00", 3));
}

TEST_F(KestparsModule, CheckReportsThePositionAndLastErrorTheMessage) {
    Parser p("C:\\ORDANO\\KESTPARS.DLL");
    WORD position = 0;
    EXPECT_FALSE(p.check("notepad $K{Ctrl+Hyper}", &position, 'W'));
    EXPECT_EQ(position, 16);
    EXPECT_EQ(p.last_error(), 473);
    EXPECT_TRUE(p.check("notepad ?File? $K{F1}{Pause 2}", &position, 'W'));
    EXPECT_EQ(p.last_error(), 0);
    Expanded bad = expand(p, "notepad $Q", nullptr, 0);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(p.last_error(), 471);
}

TEST_F(KestparsModule, EachNameHasItsOwnStateAndKeyTable) {
    Parser desk("C:\\ORDANO\\KESTPARS.DLL");
    Parser installer("C:\\ORDANO\\KIPARSE.DLL");
    WORD position = 0;
    // KIPARSE.KEY is not there: only KIPARSE fails, and only it remembers.
    EXPECT_TRUE(desk.check("x $K{End}", &position, 'W'));
    EXPECT_FALSE(installer.check("x $K{End}", &position, 'W'));
    EXPECT_EQ(position, 2);
    EXPECT_EQ(installer.last_error(), 478);
    EXPECT_EQ(desk.last_error(), 0);

    write_host_file(machine_.host("C:\\ORDANO") / "KIPARSE.KEY", "");
    EXPECT_FALSE(installer.check("x $K{End}", &position, 'W'));
    EXPECT_EQ(installer.last_error(), 477);
    write_host_file(machine_.host("C:\\ORDANO") / "KIPARSE.KEY", "End = 23, 4F\r\nbroken\r\n");
    EXPECT_FALSE(installer.check("x $K{End}", &position, 'W'));
    EXPECT_EQ(installer.last_error(), 479);
    write_host_file(machine_.host("C:\\ORDANO") / "KIPARSE.KEY", "End = 23, 4F\r\n");
    EXPECT_TRUE(installer.check("x $K{End}", &position, 'W'));
    // Read again for every command: the table in use is the one on disk.
    EXPECT_FALSE(installer.check("x $K{Home}", &position, 'W'));
    EXPECT_EQ(installer.last_error(), 473);
}

} // namespace
} // namespace ordano::testing
