// The library as its callers bind it: every export at its ordinal under both
// names, one state per loaded name.
#include <array>
#include <cstring>

#include "tests/config/kestconf_fixture.h"

namespace ordano::testing {
namespace {

using namespace ordano::config;

// One expected pair. Callers bind by number, so an ordinal is part of the library's interface:
// renumbering an export breaks them even when its name stays.
struct Export {
    int ordinal;
    const char* name;
};

// The session half's exports and the other half's, at the ordinals callers bind.
constexpr Export kExports[] = {
    {1, "SFTLREADTABLE"}, {2, "SFTLADDENTRY"}, {3, "SFTLCHANGEENTRY"}, {4, "SFTLDELETEENTRY"},
    {5, "SFTLENTRYFROMDESC"}, {6, "SFTLNOENTRY"}, {7, "SFTLFREETABLE"}, {8, "SFTLOPENTABLE"},
    {9, "SFTLCLOSETABLE"}, {10, "SFTLFIRSTENTRY"}, {11, "SFTLNEXTENTRY"}, {12, "SFTLGETENTRY"},
    {13, "SFTLGETRUNENTRY"}, {14, "SFTLSETRUNENTRY"}, {15, "SFTLTOTAL"},
    {16, "SFGETDATETIMEFORMAT"}, {17, "SFMAKEDATETIME"}, {18, "SFCHECKCMDFORSWITCHES"},
    {19, "SFCLEANDOSPATH"}, {34, "SFGETERROR"}, {35, "SFWRITEKESTRANDINI"}, {36, "SFINITIALISE"},
    {37, "SFGNREADINFO"}, {38, "SFGNSETINFO"}, {39, "SFGNGETINFO"}, {40, "SFGNFREEINFO"},
    {41, "SFGNOPENINFO"}, {42, "SFGNCLOSEINFO"}, {43, "SFGNGETUSERINFO"}, {44, "SFGNSETUSERINFO"},
    {45, "SFDVREADTABLE"}, {46, "SFDVCHANGE"}, {47, "SFDVENTRYFROMTYPE"}, {48, "SFDVENTRYFROMDESC"},
    {49, "SFDVNOENTRY"}, {50, "SFDVFREETABLE"}, {51, "SFDVOPENTABLE"}, {52, "SFDVCLOSETABLE"},
    {53, "SFDVFIRSTENTRY"}, {54, "SFDVNEXTENTRY"}, {55, "SFDVGETENTRY"}, {56, "SFDVTOTAL"},
    {57, "SFDVVALIDATE"}, {75, "SFEDTYPECOMPARE"}, {76, "SFSVREADSELECTEDOBJECT"},
    {77, "SFSVREADTABLE"}, {78, "SFSVENTRYFROMDESC"}, {79, "SFSVFREETABLE"}, {80, "SFSVOPENTABLE"},
    {81, "SFSVCLOSETABLE"}, {82, "SFSVGETENTRY"}, {83, "SFSVTOTAL"}, {84, "SFSVFIRSTENTRY"},
    {85, "SFSVNEXTENTRY"}, {86, "SFSVWRITESELECTEDOBJECT"}, {87, "SFCORRECTDOSPATH"},
    {88, "SFGETICONID"}, {89, "SFGETPROGRAMFROMCMDLINE"}, {90, "STGETLIST"}, {91, "STEMPTY"},
    {92, "STGET"}, {95, "STSETCURRENTUSER"}, {96, "STADD"}, {97, "STDELETE"}, {98, "STGETUPD"},
    {99, "STCOMMIT"}, {100, "STCANCEL"}, {103, "SFSVADDENTRY"}, {104, "SFSVNOENTRY"},
    {105, "SFSVDELETEENTRY"}, {106, "SFSVCHANGEENTRY"}, {107, "SFARREADTABLE"},
    {108, "SFARADDENTRY"}, {109, "SFARCHANGEENTRY"}, {110, "SFARDELETEENTRY"},
    {111, "SFARENTRYFROMDESC"}, {112, "SFARENTRYFROMSEQ"}, {113, "SFARNOENTRY"},
    {114, "SFARFREETABLE"}, {115, "SFAROPENTABLE"}, {116, "SFARCLOSETABLE"},
    {117, "SFARFIRSTENTRY"}, {118, "SFARNEXTENTRY"}, {119, "SFARGETENTRY"}, {120, "SFARTOTAL"},
    {150, "SFFMTGETENTRY"}, {151, "SFFMTENTRYFROMFORMAT"}, {152, "SFFMTFIRSTENTRY"},
    {153, "SFFMTNEXTENTRY"}, {154, "SFISRUNNABLEEXTENSION"}, {155, "SFISPROGRAM"},
    {156, "SFARINITIALISE"}, {157, "SFDVINITIALISE"}, {159, "SFGNINITIALISE"},
    {160, "SFSVINITIALISE"}, {161, "SFTLINITIALISE"},
};

// Adds nothing to the fixture; GoogleTest takes the suite's name from the class, so the tests need
// a class of their own.
class KestconfModule : public KestconfTest {};

TEST_F(KestconfModule, EveryExportSitsAtItsOrdinalUnderBothNames) {
    // The second name is loaded next to the fixture's KESTCONF.DLL, so the two are checked while
    // both are in memory.
    Library setup("C:\\ORDANO\\KISETUP.DLL");
    for (const Library* library : {&lib_, &setup}) {
        // The ordinals have gaps, for example from 19 to 34. Only the listed ones are checked, so
        // a new export needs a row here before this test covers it.
        for (const Export& e : kExports) {
            // MAKEINTRESOURCE packs the number into a pointer whose high part is zero, and that is
            // how GetProcAddress tells an ordinal from a name.
            FARPROC by_ordinal = GetProcAddress(library->instance(), MAKEINTRESOURCE(e.ordinal));
            FARPROC by_name = GetProcAddress(library->instance(), e.name);
            // Needed beside the comparison below: if both lookups failed, the two null pointers
            // would be equal and the comparison would pass.
            EXPECT_NE(by_ordinal, nullptr) << e.ordinal << " " << e.name;
            EXPECT_EQ(by_ordinal, by_name) << e.ordinal << " " << e.name;
        }
    }
}

TEST_F(KestconfModule, OneStatePerLoadedName) {
    add_user("bob", kBobDirectory);
    write_file(kBobConfig, "[GENERAL]\r\n");
    ASSERT_TRUE(log_in("bob"));

    // A second load of KESTCONF (another program of the session) sees bob.
    Library again("C:\\ORDANO\\KESTCONF.DLL");
    std::array<char, kUserNameBuffer> name{};
    // Nothing was logged in through this second handle, so "bob" can only come from state shared
    // with the first load.
    ASSERT_TRUE(again.fn<&SFGNGETUSERINFO>(43)(name.data(), nullptr));
    EXPECT_STREQ(name.data(), "bob");

    // The installer's copy has a user of its own, and setting it leaves bob alone.
    Library setup("C:\\ORDANO\\KISETUP.DLL");
    // The 'x' makes the empty result mean something: the check for "" passes only if the call
    // really wrote an empty string.
    std::array<char, kUserNameBuffer> setup_name{'x', 0};
    ASSERT_TRUE(setup.fn<&SFGNGETUSERINFO>(43)(setup_name.data(), nullptr));
    EXPECT_STREQ(setup_name.data(), "");
    // Setting the name needs no profile entry. "installer" has none, and the call still succeeds
    // because it does not log anyone in.
    ASSERT_TRUE(setup.fn<&SFGNSETUSERINFO>(44)("installer"));
    // Asked through the first library after the other one was changed. If the two names shared one
    // record, this would now read "installer".
    ASSERT_TRUE(lib_.fn<&SFGNGETUSERINFO>(43)(name.data(), nullptr));
    EXPECT_STREQ(name.data(), "bob");
    ASSERT_TRUE(setup.fn<&SFGNGETUSERINFO>(43)(setup_name.data(), nullptr));
    EXPECT_STREQ(setup_name.data(), "installer");

    // Errors are per name as well.
    EXPECT_FALSE(lib_.fn<&SFARENTRYFROMDESC>(111)("none"));
    // The function returns the switch's new state, so TRUE has to be passed for the result to read
    // as success.
    EXPECT_TRUE(setup.fn<&SFTLSETRUNENTRY>(14)(TRUE)); // clears the installer's error only
    EXPECT_EQ(setup.fn<&SFGETERROR>(34)(), 0);
    // Still 360, although a call that succeeded came in between, because that call went to the
    // other name's state.
    EXPECT_EQ(last_error(), 360);
}

} // namespace
} // namespace ordano::testing
