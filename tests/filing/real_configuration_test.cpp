// KESTFIL over the real configuration library, bound as the desktop binds
// them: KESTCONF logs the user in, KESTFIL starts and finds its roots through
// the nine configuration functions it fetches by ordinal.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "config/kestconf_exports.h"
#include "filing/kestfil.h"
#include "tests/support/system_machine.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

// Loads the configuration and filing libraries, fetches their functions by ordinal and runs them
// together for one user. The fixture writes the user's directories, the ORDANO.INI and the profile
// entry before it loads either library. Each test then logs the user in through the first library,
// starts the second, and names places by location instead of by path, so that the roots must come
// from the user's settings. The filing library is shut down at the end of the test, before the
// fixture frees both.
template <typename Function>
Function bind(HINSTANCE library, int ordinal) {
    FARPROC procedure = GetProcAddress(library, MAKEINTRESOURCE(ordinal));
    EXPECT_NE(procedure, nullptr) << "ordinal " << ordinal;
    // The cast takes the caller's type unchecked, so the ordinal and the decltype in each call
    // must belong to the same function.
    return reinterpret_cast<Function>(procedure);
}

class RealConfiguration : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(machine_.host("C:\\") / "USERS" / "ANNA" / "DESKTOP");
        std::filesystem::create_directories(machine_.host("C:\\") / "USERS" / "ANNA" / "WASTE");
        // The template directory is given in small letters and comes back in just that spelling;
        // the desktop and wastebasket roots are expected in capitals under the user's directory.
        write_host_file(machine_.host("C:\\") / "USERS" / "ANNA" / "ORDANO.INI",
                        "[GENERAL]\r\ndiskspace=1\r\ntemplate=c:\\users\\anna\\templ\r\n");
        // Ties the login name to the directory that holds the user's ORDANO.INI.
        ASSERT_TRUE(WriteProfileString("ORDANO", "anna", "C:\\USERS\\ANNA"));

        kestconf_ = LoadLibrary("C:\\ORDANO\\KESTCONF.DLL");
        kestfil_ = LoadLibrary("C:\\ORDANO\\KESTFIL.DLL");
        // LoadLibrary reports a failure as a value below 32, so a test for zero would not be
        // enough.
        ASSERT_GE(kestconf_, 32);
        ASSERT_GE(kestfil_, 32);
    }

    void TearDown() override {
        // The same limit keeps an error code, or the initial 0, from being freed as a library. The
        // filing library goes first because it uses functions of the other.
        if (kestfil_ >= 32) FreeLibrary(kestfil_);
        if (kestconf_ >= 32) FreeLibrary(kestconf_);
    }

    SystemMachine machine_;
    HINSTANCE kestconf_ = 0;
    HINSTANCE kestfil_ = 0;
};

TEST_F(RealConfiguration, RootsComeFromTheLoggedInUser) {
    // The login has to come before the start of the filing library, which finds its roots through
    // the configuration.
    ASSERT_TRUE(bind<decltype(&config::SFINITIALISE)>(kestconf_, 36)("anna"));
    ASSERT_TRUE(bind<decltype(&CFINITKESTFIL)>(kestfil_, 41)());

    auto local_path = bind<decltype(&CFGETLOCALPATH)>(kestfil_, 22);
    char root[67] = {};
    ASSERT_TRUE(local_path(make_location_id(kLocationDesktop, 0), root));
    EXPECT_STREQ(root, "C:\\USERS\\ANNA\\DESKTOP");
    ASSERT_TRUE(local_path(make_location_id(kLocationWastebasket, 0), root));
    EXPECT_STREQ(root, "C:\\USERS\\ANNA\\WASTE");
    ASSERT_TRUE(local_path(make_location_id(kLocationTemplates, 0), root));
    EXPECT_STREQ(root, "c:\\users\\anna\\templ");
    bind<decltype(&CFEXITKESTFIL)>(kestfil_, 39)();
}

TEST_F(RealConfiguration, AHeaderWrittenOnTheDesktopIsListedAndReadBack) {
    ASSERT_TRUE(bind<decltype(&config::SFINITIALISE)>(kestconf_, 36)("anna"));
    ASSERT_TRUE(bind<decltype(&CFINITKESTFIL)>(kestfil_, 41)());

    ObjectReference made{};
    made.location = kLocationDesktop;
    // This type does not reach the file. The header text is made from the keyword list, which says
    // 48.
    made.doc_type = kDocTypeDosFile;
    std::strcpy(made.header_name, "LETTER.HDR");
    std::strcpy(made.contents, "LETTER.TXT");
    std::strcpy(made.obj_name, "Letter to Bea");
    // The contents must exist for the listing below, which leaves out a header whose contents is
    // missing.
    write_host_file(machine_.host("C:\\USERS\\ANNA\\DESKTOP") / "LETTER.TXT", "Dear Bea\r\n");

    // The keyword list gathers the records, the header is written from it, and then it is
    // forgotten. The records stand in the file in the order they were added, as the exact text
    // compared below shows.
    ASSERT_TRUE(bind<decltype(&CFCREATEKEYWORDLIST)>(kestfil_, 8)(0));
    ASSERT_TRUE(bind<decltype(&CFWRITEKEYWORDSTRING)>(kestfil_, 38)("obj_name", made.obj_name));
    ASSERT_TRUE(bind<decltype(&CFWRITEKEYWORDSTRING)>(kestfil_, 38)("contents", made.contents));
    ASSERT_TRUE(bind<decltype(&CFWRITEKEYWORDINT)>(kestfil_, 36)("doc_type", 48));
    ASSERT_TRUE(bind<decltype(&CFWRITEHEADER)>(kestfil_, 33)(nullptr, &made))
        << bind<decltype(&CFGETERROR)>(kestfil_, 19)();
    ASSERT_TRUE(bind<decltype(&CFFORGETKEYWORDLIST)>(kestfil_, 17)());

    EXPECT_EQ(read_host_file(machine_.host("C:\\USERS\\ANNA\\DESKTOP\\LETTER.HDR")),
              "obj_name=Letter to Bea:\r\ncontents=LETTER.TXT:\r\ndoc_type=48:\r\n");

    ObjectReference desktop{};
    desktop.location = kLocationDesktop;
    LPOBJECTLIST list = bind<decltype(&CFCREATEOBJECTLIST)>(kestfil_, 10)(&desktop, nullptr, 'a', 101,
                                                                            '0', nullptr, 'n', 0);
    ASSERT_NE(list, nullptr) << bind<decltype(&CFGETERROR)>(kestfil_, 19)();
    ObjectReference object{};
    ASSERT_TRUE(bind<decltype(&CFGETNEXTOBJECT)>(kestfil_, 21)(list, &object, &desktop));
    EXPECT_STREQ(object.obj_name, "Letter to Bea");
    EXPECT_STREQ(object.header_name, "LETTER.HDR");
    // One object is the whole list: LETTER.TXT is the contents of the letter and is not listed a
    // second time as a DOS file.
    EXPECT_FALSE(bind<decltype(&CFGETNEXTOBJECT)>(kestfil_, 21)(list, &object, &desktop));
    EXPECT_TRUE(bind<decltype(&CFDELETEOBJECTLIST)>(kestfil_, 14)(list));
    bind<decltype(&CFEXITKESTFIL)>(kestfil_, 39)();
}

} // namespace
} // namespace ordano::testing
