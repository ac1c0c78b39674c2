// The services of [SERVERS] (SFSV*) and the tools of [TOOLS] (SFTL*).
#include <array>
#include <ostream>

#include "tests/config/kestconf_fixture.h"

namespace ordano::testing {
namespace {

using namespace ordano::config;

// One service as the getter returns it. The defaulted comparison checks every field, and
// GoogleTest finds PrintTo through the argument's type, so a failed list comparison shows readable
// rows and not raw bytes.
struct ServiceRow {
    std::string name, program, command;
    INT icon, connection, command_file;
    char type;
    bool operator==(const ServiceRow&) const = default;
    friend void PrintTo(const ServiceRow& r, std::ostream* out) {
        *out << "{" << r.name << "|" << r.program << "|" << r.command << "|" << r.icon << "|"
             << r.connection << "|" << r.command_file << "|" << r.type << "}";
    }
};

struct ToolRow {
    std::string description, program, command;
    char type;
    bool operator==(const ToolRow&) const = default;
    friend void PrintTo(const ToolRow& r, std::ostream* out) {
        *out << "{" << r.description << "|" << r.program << "|" << r.command << "|" << r.type << "}";
    }
};

class ServicesAndTools : public KestconfTest {
  protected:
    void SetUp() override { add_user("bob", kBobDirectory); }
    // May be called several times in one test: the new log-in makes the library forget the tables
    // of the text before.
    void start(const std::string& config) {
        write_file(kBobConfig, config);
        ASSERT_TRUE(log_in("bob"));
    }
    std::vector<ServiceRow> services() {
        std::vector<ServiceRow> rows;
        // The table has a current position. The first call sets it and the next ones move it, and
        // both return FALSE when there is no row, so an empty table gives an empty list. The walk
        // moves the position, so a test that needs a certain row has to select it again.
        for (BOOL more = lib_.fn<&SFSVFIRSTENTRY>(84)(); more; more = lib_.fn<&SFSVNEXTENTRY>(85)()) {
            std::array<char, kServiceNameBuffer> name{};
            std::array<char, kProgramBuffer> program{};
            std::array<char, kCommandBuffer> command{};
            // Zeroed before use, because the numbers and the type are written straight into the
            // row while the strings go through buffers.
            ServiceRow row{};
            EXPECT_TRUE(lib_.fn<&SFSVGETENTRY>(82)(name.data(), program.data(), command.data(), &row.icon,
                                                   &row.connection, &row.command_file, &row.type));
            row.name = name.data();
            row.program = program.data();
            row.command = command.data();
            rows.push_back(row);
        }
        return rows;
    }
    // Walks the tools in the same way through their own exports. The position belongs to the tools
    // and is separate from that of the services.
    std::vector<ToolRow> tools() {
        std::vector<ToolRow> rows;
        for (BOOL more = lib_.fn<&SFTLFIRSTENTRY>(10)(); more; more = lib_.fn<&SFTLNEXTENTRY>(11)()) {
            std::array<char, kDescriptionBuffer> description{};
            std::array<char, kProgramBuffer> program{};
            std::array<char, kCommandBuffer> command{};
            ToolRow row{};
            EXPECT_TRUE(lib_.fn<&SFTLGETENTRY>(12)(description.data(), program.data(), command.data(),
                                                   &row.type));
            row.description = description.data();
            row.program = program.data();
            row.command = command.data();
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(ServicesAndTools, ServicesAsTheReaderTakesThem) {
    start("[SERVERS]\r\n"
          "name=Search:command=\"C:\\ORDANO\\KESTSRCH.EXE\":needsconnection=n:needscmdfile=y:iconid=40:appl_type=W\r\n"
          "name=Nameless service without a command\r\n"
          "# name=Commented:command=X.EXE\r\n"
          "name=Guess:command=\"/ra C:\\NOWHERE\\GONE.EXE -x\":needscmdfile=Y:iconid=x\r\n");
    // Two of the four lines count: the one without a command is dropped, and so is the one behind
    // the comment sign.
    EXPECT_EQ(lib_.fn<&SFSVTOTAL>(83)(), 2);
    // "Guess" shows the fallbacks. The program is the command without its switch and arguments, a
    // capital Y is not yes, an icon number without digits is 0, and a missing needsconnection is
    // 0.
    EXPECT_EQ(services(),
              (std::vector<ServiceRow>{
                  {"Search", "C:\\ORDANO\\KESTSRCH.EXE", "C:\\ORDANO\\KESTSRCH.EXE", 40, 0, 1, 'W'},
                  // No type in the file and no such program: 'U'.
                  {"Guess", "C:\\NOWHERE\\GONE.EXE", "/ra C:\\NOWHERE\\GONE.EXE -x", 0, 0, 0, 'U'}}));
    // Names are matched with their case, so "guess" does not find "Guess".
    EXPECT_FALSE(lib_.fn<&SFSVENTRYFROMDESC>(78)("guess"));
    EXPECT_EQ(last_error(), 409);
}

TEST_F(ServicesAndTools, ServiceAddAndChangeCheckTheCommand) {
    start("[SERVERS]\r\n");
    // An empty table opens with success and still sets 386, so the return value alone does not
    // tell a caller that there are no rows.
    EXPECT_TRUE(lib_.fn<&SFSVOPENTABLE>(80)());
    EXPECT_EQ(last_error(), 386);
    auto add = lib_.fn<&SFSVADDENTRY>(103);
    ASSERT_TRUE(lib_.fn<&SFSVNOENTRY>(104)());
    // Both refusals give 402, one for an unknown switch and the next for a path with two dots in a
    // row.
    EXPECT_FALSE(add("Bad switch", "/xy prog.exe", 1, 0, 0, 'W'));
    EXPECT_EQ(last_error(), 402);
    EXPECT_FALSE(add("Bad path", "C:\\TOO..DOTTED\\X.EXE", 1, 0, 0, 'W'));
    EXPECT_EQ(last_error(), 402);
    EXPECT_TRUE(add("Printer", "/ps lpt1: not a path at all", 2, 0, 0, 'D')); // not checked
    // Arguments after the program are accepted, so the %f is not taken as part of the path.
    EXPECT_TRUE(add("Viewer", "C:\\ORDANO\\VIEWHOST.EXE %f", 3, 1, 1, 'W'));
    EXPECT_FALSE(add("Viewer", "C:\\ORDANO\\OTHER.EXE", 3, 1, 1, 'W'));
    EXPECT_EQ(last_error(), 382);

    auto change = lib_.fn<&SFSVCHANGEENTRY>(106);
    // Adding a row does not select it: two were just added, and there is still no position to
    // change.
    EXPECT_FALSE(change("Viewer 2", "C:\\V.EXE", 3, 0, 0, 'W')); // no position
    EXPECT_EQ(last_error(), 409);
    ASSERT_TRUE(lib_.fn<&SFSVENTRYFROMDESC>(78)("Viewer"));
    // The name belongs to another row, so the change is refused. The position stays on Viewer,
    // which the successful change below depends on.
    EXPECT_FALSE(change("Printer", "C:\\V.EXE", 3, 0, 0, 'W'));
    EXPECT_EQ(last_error(), 382);
    EXPECT_TRUE(change("Viewer", "C:\\V.EXE", 9, 0, 1, 'P')); // its own name is fine
    // Selects before deleting, because the delete takes no name and works on the current position.
    ASSERT_TRUE(lib_.fn<&SFSVENTRYFROMDESC>(78)("Printer"));
    ASSERT_TRUE(lib_.fn<&SFSVDELETEENTRY>(105)());
    EXPECT_EQ(services(), (std::vector<ServiceRow>{{"Viewer", "C:\\V.EXE", "C:\\V.EXE", 9, 0, 1, 'P'}}));
}

TEST_F(ServicesAndTools, RunEntrySwitch) {
    // Each case is a whole configuration file with the expected number of tools and the expected
    // switch. Anything but a lower-case n leaves the switch on, a missing section included.
    struct Case {
        const char* tools;
        int count;
        BOOL run_entry;
    } cases[] = {
        {"[TOOLS]\r\nrunentry=n\r\n", 0, FALSE},
        {"[TOOLS]\r\nrunentry=N\r\n", 0, TRUE}, // only a lower-case n
        {"[TOOLS]\r\ncommand=\"C:\\T.EXE\":runentry=n:appl_type=W\r\n", 1, TRUE}, // a tool line is a tool
        {"", 0, TRUE},
    };
    for (const Case& c : cases) {
        start(c.tools);
        // Succeeds for each of these texts, even the empty file. What differs is the error number:
        // 386 when no tool was found, 0 otherwise.
        EXPECT_TRUE(lib_.fn<&SFTLREADTABLE>(1)()) << c.tools;
        EXPECT_EQ(last_error(), c.count ? 0 : 386) << c.tools;
        EXPECT_EQ(lib_.fn<&SFTLTOTAL>(15)(), c.count) << c.tools;
        EXPECT_EQ(lib_.fn<&SFTLGETRUNENTRY>(13)(), c.run_entry) << c.tools;
    }
    // The last case left the switch on, so this is a real change, and the getter has to report it
    // without a save or a new log-in.
    EXPECT_EQ(lib_.fn<&SFTLSETRUNENTRY>(14)(FALSE), FALSE);
    EXPECT_EQ(lib_.fn<&SFTLGETRUNENTRY>(13)(), FALSE);
}

TEST_F(ServicesAndTools, ToolsAsTheReaderTakesThemAndTheirChanges) {
    start("[TOOLS]\r\nrunentry=y\r\n"
          "command=\"C:\\WINDOWS\\CLOCK.EXE\":description=Clock:appl_type=W\r\n"
          "command=\"C:\\NONE\\MISSING.EXE\":description=Missing\r\n");
    ASSERT_TRUE(lib_.fn<&SFTLOPENTABLE>(8)());
    // The second tool has no type in the file and its program does not exist, so its type is 'U',
    // as with the services.
    EXPECT_EQ(tools(), (std::vector<ToolRow>{{"Clock", "C:\\WINDOWS\\CLOCK.EXE", "C:\\WINDOWS\\CLOCK.EXE", 'W'},
                                             {"Missing", "C:\\NONE\\MISSING.EXE", "C:\\NONE\\MISSING.EXE", 'U'}}));
    // Clears the position, so the change further down has no row to work on.
    ASSERT_TRUE(lib_.fn<&SFTLNOENTRY>(6)());
    EXPECT_FALSE(lib_.fn<&SFTLADDENTRY>(2)("Clock", "C:\\C.EXE", 'W'));
    EXPECT_EQ(last_error(), 382);
    EXPECT_FALSE(lib_.fn<&SFTLADDENTRY>(2)("Bad", "/zz C:\\C.EXE", 'W'));
    EXPECT_EQ(last_error(), 402);
    // The name and command would be acceptable, so the missing position alone causes the refusal.
    // Tools report this as 420, where services use 409.
    EXPECT_FALSE(lib_.fn<&SFTLCHANGEENTRY>(3)("Clock 2", "C:\\C.EXE", 'W'));
    EXPECT_EQ(last_error(), 420);
    ASSERT_TRUE(lib_.fn<&SFTLENTRYFROMDESC>(5)("Missing"));
    // Deletes the row selected on the line before, which leaves Clock. Looking for the deleted
    // name then gives 420, the same number as for no position.
    ASSERT_TRUE(lib_.fn<&SFTLDELETEENTRY>(4)());
    EXPECT_EQ(lib_.fn<&SFTLTOTAL>(15)(), 1);
    EXPECT_FALSE(lib_.fn<&SFTLENTRYFROMDESC>(5)("Missing"));
    EXPECT_EQ(last_error(), 420);
}

} // namespace
} // namespace ordano::testing
