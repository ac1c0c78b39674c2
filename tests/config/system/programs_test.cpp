// Command switches, the program part of a command, and whether a command
// names a program and of what kind, on the machine's real files.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/config/system/system_fixture.h"
#include "winsys/kernel/modules/ne_stub.h"

namespace ordano::testing {
namespace {

std::string stub_of(const char* module) {
    auto bytes = winsys::modules::make_ne_stub({module, winsys::modules::ModuleKind::program, "test"});
    return std::string(bytes.begin(), bytes.end());
}

// An MZ header of 64 bytes: relocation table at `relocations`, `count`
// relocations, the new header at `new_header`, followed by `rest`.
std::string mz(unsigned relocations, unsigned count, unsigned new_header, const std::string& rest) {
    std::string header(64, '\0');
    header[0] = 'M';
    header[1] = 'Z';
    header[6] = static_cast<char>(count);
    header[0x18] = static_cast<char>(relocations);
    header[0x3C] = static_cast<char>(new_header & 0xFF);
    header[0x3D] = static_cast<char>(new_header >> 8);
    return header + rest;
}

std::string new_header(const char* signature, char target) {
    std::string header(0x40, '\0');
    header[0] = signature[0];
    header[1] = signature[1];
    header[0x36] = target;
    return header;
}

class Programs : public KestconfTest {
  protected:
    explicit Programs(const std::string& ini = {}) : KestconfTest(ini) {}

    void SetUp() override {
        for (const char* directory : {"C:\\APPS", "C:\\BIN", "C:\\BIN\\MORE", "C:\\TOOLS"}) make_directory(directory);
        use_path("C:\\BIN;  C:\\BIN\\MORE\\ ;;C:\\NOWHERE");
    }
    void TearDown() override { machine_.machine().host_context().dos_environment = saved_environment_; }

    // The DOS environment programs see, as AUTOEXEC.BAT would set it.
    void use_path(const std::string& path) {
        environment_ = "COMSPEC=C:\\COMMAND.COM";
        environment_ += '\0';
        environment_ += "PATH=" + path;
        environment_ += '\0';
        environment_ += '\0';
        machine_.machine().host_context().dos_environment = &environment_;
    }

    INT switches(const char* command, const char** rest) {
        return lib_.fn<&config::SFCHECKCMDFORSWITCHES>(18)(command, rest);
    }
    // The application type, or the message id as a negative number.
    int program_type(const char* command) {
        char type = '?';
        if (!lib_.fn<&config::SFISPROGRAM>(155)(command, &type)) return -last_error();
        EXPECT_EQ(last_error(), 0);
        return type;
    }

    std::string environment_;
    const std::string* saved_environment_ = machine_.machine().host_context().dos_environment;
};

TEST_F(Programs, SwitchesAtTheStartOfACommand) {
    struct Case {
        const char* command;
        INT code;
        const char* rest;
        WORD error;
    } cases[] = {
        {"/PS   lpt1", 2, "lpt1", 0},
        {"/ra notepad letter.txt", 3, "notepad letter.txt", 0},
        {"/Ra  x", 3, "x", 0},
        {"/xy prog", 1, "prog", 471},
        {"/fs prog", 1, "prog", 471}, // only under the Windows libraries for OS/2
        {"/ra", 1, "", 471},
        {"notepad /ra", 0, "notepad /ra", 0},
        {"", 0, "", 0},
    };
    for (const Case& c : cases) {
        const char* rest = nullptr;
        EXPECT_EQ(switches(c.command, &rest), c.code) << c.command;
        ASSERT_NE(rest, nullptr);
        EXPECT_STREQ(rest, c.rest) << c.command;
        EXPECT_EQ(last_error(), c.error) << c.command;
    }
    EXPECT_EQ(switches("/ps x", nullptr), 2);
}

TEST_F(Programs, TheProgramPartOfACommand) {
    auto program_of = lib_.fn<&config::SFGETPROGRAMFROMCMDLINE>(89);
    char program[config::kMaxCommandLength + 1];
    struct Case {
        std::string command;
        std::string program;
    } cases[] = {
        {"/ra c:\\ed\\ed.exe letter.txt", "c:\\ed\\ed.exe"},
        {"notepad", "notepad"},
        {"/xy prog x", "prog"},
        {std::string(250, 'p') + " x", std::string(200, 'p')},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(program_of(program, c.command.c_str()));
        EXPECT_EQ(program, c.program);
    }
}

TEST_F(Programs, RunnableExtensions) {
    auto runnable = lib_.fn<&config::SFISRUNNABLEEXTENSION>(154);
    for (const char* yes : {"exe", "EXE", "Bat", "pif", "com"}) EXPECT_TRUE(runnable(yes)) << yes;
    for (const char* no : {"cmd", "dll", "txt", "", "ex", "exe "}) EXPECT_FALSE(runnable(no)) << no;
}

TEST_F(Programs, KindsOfProgramsOnDisk) {
    write_file("C:\\APPS\\WRITER.EXE", stub_of("WRITER"));
    write_file("C:\\BIN\\SETUP.BAT", "@echo off\r\nwhatever\r\n");
    write_file("C:\\BIN\\MORE\\TOOL.EXE", "#!/bin/sh\necho hello\n");
    std::filesystem::copy_file("/bin/true", machine_.host("C:\\TOOLS") / "TRUE.EXE");
    write_file("C:\\APPS\\OLD.EXE", mz(0x1C, 3, 0, std::string(200, 'x')));
    write_file("C:\\APPS\\PE.EXE", mz(0x40, 0, 0x80, std::string(0x40, '\0') + new_header("PE", 2)));
    write_file("C:\\APPS\\OS2.EXE", mz(0x40, 0, 0x40, new_header("NE", 1)));
    write_file("C:\\APPS\\CUT.EXE", mz(0x40, 0, 0x400, "NE"));
    write_file("C:\\APPS\\SHORT.EXE", "MZ\x90");
    write_file("C:\\APPS\\PLAIN.COM", "\xcd\x20");
    make_directory("C:\\APPS\\FOLDER.EXE");
    write_file("C:\\SAMPLE.EXE", stub_of("SAMPLE")); // in the current directory only
    write_file("C:\\BIN\\LETTER.TXT", "text");

    struct Case {
        const char* command;
        int type; // an application type, or minus the message id
    } cases[] = {
        {"C:\\APPS\\WRITER.EXE letter.txt", 'W'},   // our own modules' stubs
        {"c:\\apps\\writer", 'W'},                  // ".exe" is added
        {"/ra C:\\APPS\\WRITER.EXE", 'W'},
        {"setup.bat /q", 'D'},                      // found through PATH, never opened
        {"tool", 'D'},                              // a host script in the second PATH directory
        {"C:\\TOOLS\\TRUE.EXE", 'D'},               // a host program
        {"C:\\APPS\\OLD.EXE", 'D'},                 // an old DOS program
        {"C:\\APPS\\PE.EXE", 'D'},
        {"C:\\APPS\\OS2.EXE", 'D'},
        {"C:\\APPS\\CUT.EXE", 'W'},                 // its new header cannot be read
        {"C:\\APPS\\PLAIN.COM", 'D'},
        {"C:\\APPS\\SHORT.EXE", -480},              // too short for its header
        {"C:\\APPS\\FOLDER.EXE", -480},             // a directory is no program
        {"C:\\APPS\\MISSING.EXE", -480},
        {"missing", -480},
        {"sample", -480},                           // the current directory is not searched
        {"letter.txt", -488},
        {"x.txt", -488},
        {"C:\\APPS\\TOOLONGNAME.EXE", -480},
        {"toolongname", -480},
        {"APPS\\WRITER.EXE", -480},                 // neither a full path nor a bare name
        {"", -480},
    };
    for (const Case& c : cases) EXPECT_EQ(program_type(c.command), c.type) << c.command;
}

TEST_F(Programs, NamesThatDoNotFitAreNotCutToFit) {
    std::string directory = "C:\\APPS";
    while (directory.size() < 54) { // 55 characters: WRITER.EXE just fits
        directory += "\\DIR";
        make_directory(directory);
    }
    write_file(directory + "\\WRITER.EXE", stub_of("WRITER"));
    write_file(directory + "\\LONGWRIT.EXE", stub_of("WRITER"));
    EXPECT_EQ(program_type((directory + "\\WRITER.EXE").c_str()), 'W');
    // Cut at 66 characters this would read WRITER.EXE's header: it names another file.
    std::string too_long = directory + "\\WRITER.EXE\\" + std::string(10, 'X');
    EXPECT_EQ(program_type(too_long.c_str()), -480);

    use_path(directory);
    EXPECT_EQ(program_type("writer"), 'W');
    EXPECT_EQ(program_type("longwrit"), -480); // found, but its path is over 66 characters
}

class Os2Programs : public Programs {
  protected:
    Os2Programs() : Programs(machine_ini(0, true)) {}
};

TEST_F(Os2Programs, TheFullScreenSwitchAndCmdFilesAndOneKindOfProgram) {
    const char* rest = nullptr;
    EXPECT_EQ(switches("/fs prog", &rest), 4);
    EXPECT_STREQ(rest, "prog");
    EXPECT_TRUE(lib_.fn<&config::SFISRUNNABLEEXTENSION>(154)("CMD"));
    write_file("C:\\BIN\\START.CMD", "rem");
    write_file("C:\\BIN\\SETUP.BAT", "rem");
    EXPECT_EQ(program_type("start.cmd"), 'P');
    EXPECT_EQ(program_type("setup.bat"), 'P');
    EXPECT_EQ(program_type("missing.cmd"), -480);
}

} // namespace
} // namespace ordano::testing
