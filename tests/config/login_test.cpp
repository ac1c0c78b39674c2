// Log-in and log-out: the user's WIN.INI entry, the user directory and its
// DESKTOP and WASTE, the configuration file, the free-space warning.
#include <array>

#include "tests/config/kestconf_fixture.h"

namespace ordano::testing {
namespace {

using namespace ordano::config;

class Login : public KestconfTest {
  protected:
    // Passing null for the directory leaves the profile out of it, so the name can be read even
    // for a user whose directory cannot be resolved.
    std::string user_name() {
        std::array<char, kUserNameBuffer> name{};
        EXPECT_TRUE(lib_.fn<&SFGNGETUSERINFO>(43)(name.data(), nullptr));
        return name.data();
    }
};

TEST_F(Login, SucceedsWithTheDirectoryAndItsConfiguration) {
    // Lower case goes in here and capitals come back below, so callers get the directory in one
    // form however the entry was typed.
    add_user("bob", "c:\\users\\bob"); // the entry may be in any case
    write_file(kBobConfig, "[GENERAL]\r\ndiskspace=1\r\n");
    EXPECT_TRUE(log_in("bob"));
    EXPECT_EQ(last_error(), 0);

    std::array<char, kUserNameBuffer> name{};
    std::array<char, kDirectoryBuffer> directory{};
    ASSERT_TRUE(lib_.fn<&SFGNGETUSERINFO>(43)(name.data(), directory.data()));
    EXPECT_STREQ(name.data(), "bob");
    EXPECT_STREQ(directory.data(), "C:\\USERS\\BOB");
}

TEST_F(Login, FailuresNameTheirCause) {
    make_directory("C:\\USERS");
    add_user("nodesk", "C:\\USERS\\NODESK", false, true);
    add_user("nowaste", "C:\\USERS\\NOWASTE", true, false);
    add_user("nofile", "C:\\USERS\\NOFILE");
    add_user("dirfile", "C:\\USERS\\DIRFILE");
    // A directory stands where the configuration file belongs. It must be reported as 369, the
    // same as a missing file.
    make_directory("C:\\USERS\\DIRFILE\\ORDANO.INI");
    set_profile_entry("locked", "NO_LOGIN");
    set_profile_entry("empty", "");
    set_profile_entry("gone", "C:\\USERS\\GONE");
    set_profile_entry("nodir", "NO_DIR");

    // "nobody" has no profile entry at all and gives the same 407 as an empty entry or NO_LOGIN.
    // NO_DIR gives 387 here, as a directory that does not exist does, though SFGNGETUSERINFO
    // reports 381 for it.
    struct Case {
        const char* user;
        WORD error;
    } cases[] = {
        {"locked", 407}, {"empty", 407}, {"nobody", 407}, {"gone", 387}, {"nodir", 387},
        {"nodesk", 383}, {"nowaste", 422}, {"nofile", 369}, {"dirfile", 369},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(log_in(c.user)) << c.user;
        EXPECT_EQ(last_error(), c.error) << c.user;
        // The name stays set until the caller clears it.
        EXPECT_EQ(user_name(), c.user);
    }
    ASSERT_TRUE(lib_.fn<&SFGNSETUSERINFO>(44)(""));
    EXPECT_EQ(user_name(), "");
    ASSERT_TRUE(lib_.fn<&SFGNSETUSERINFO>(44)(nullptr)); // null changes nothing
    EXPECT_EQ(user_name(), "");
}

// One log-in, then the entry changes under it. The directory is looked up at the time of the call
// and not remembered from log-in, so the new entry counts at once.
TEST_F(Login, UserDirectoryIsReadAnewFromTheProfile) {
    add_user("bob", kBobDirectory);
    write_file(kBobConfig, "");
    ASSERT_TRUE(log_in("bob"));
    std::array<char, kDirectoryBuffer> directory{};

    set_profile_entry("bob", "");
    EXPECT_FALSE(lib_.fn<&SFGNGETUSERINFO>(43)(nullptr, directory.data()));
    EXPECT_EQ(last_error(), 307);
    // A null value removes the entry altogether, which is a different case from the empty entry
    // above: 381 and not 307.
    set_profile_entry("bob", nullptr);
    EXPECT_FALSE(lib_.fn<&SFGNGETUSERINFO>(43)(nullptr, directory.data()));
    EXPECT_EQ(last_error(), 381);
    set_profile_entry("bob", "NO_DIR");
    EXPECT_FALSE(lib_.fn<&SFGNGETUSERINFO>(43)(nullptr, directory.data()));
    EXPECT_EQ(last_error(), 381);
}

TEST_F(Login, ARootDirectoryIsAccepted) {
    make_directory("C:\\DESKTOP");
    make_directory("C:\\WASTE");
    // This directory already ends in a backslash, so the names joined to it must still come out as
    // C:\DESKTOP, C:\WASTE and C:\ORDANO.INI.
    set_profile_entry("root", "C:\\");
    write_file("C:\\ORDANO.INI", "");
    EXPECT_TRUE(log_in("root"));
    EXPECT_EQ(last_error(), 0);
}

TEST_F(Login, TablesAreReadOnFirstUseAfterLogIn) {
    add_user("bob", kBobDirectory);
    write_file(kBobConfig, "[COMPARTMENTS]\r\nlevel=1:description=Cabinet:iconid=1\r\n");
    ASSERT_TRUE(log_in("bob"));
    // -1 means "not read yet" and must stay distinct from 0, an empty table. Log-in alone does not
    // read the compartments; the open below does.
    EXPECT_EQ(lib_.fn<&SFDVTOTAL>(56)(), -1);
    ASSERT_TRUE(lib_.fn<&SFDVOPENTABLE>(51)());
    EXPECT_EQ(lib_.fn<&SFDVTOTAL>(56)(), 1);

    // Logging out marks every table as not read yet.
    ASSERT_TRUE(log_in(nullptr));
    EXPECT_EQ(lib_.fn<&SFDVTOTAL>(56)(), -1);
}

TEST_F(Login, AFailedLogInLeavesNoTablesOfTheUserBefore) {
    add_user("bob", kBobDirectory);
    write_file(kBobConfig, "[GENERAL]\r\narchive=C:\\BOBARC\r\narchive_name=Bob's\r\n");
    // Eve has no WASTE directory, which is what makes her log-in fail after bob's has succeeded.
    add_user("eve", "C:\\USERS\\EVE", true, false);
    ASSERT_TRUE(log_in("bob"));
    // Brings bob's archives into memory. Without this there would be nothing that could be left
    // over for eve.
    ASSERT_TRUE(lib_.fn<&SFAROPENTABLE>(115)());
    EXPECT_FALSE(log_in("eve"));
    // Eve's log-in failed: bob's archive is not reachable in her name.
    EXPECT_FALSE(lib_.fn<&SFARENTRYFROMDESC>(111)("Bob's"));
}

class LoginOnASmallDrive : public KestconfTest {
  protected:
    LoginOnASmallDrive() : KestconfTest(machine_ini(20000)) {}
};

TEST_F(LoginOnASmallDrive, WarnsWithSuccessWhenFreeSpaceIsBelowTheSetting) {
    add_user("bob", kBobDirectory);
    write_file(kBobConfig, "[GENERAL]\r\ndiskspace=30000\r\n");
    // The result is TRUE although an error number is set, so a caller that wants the warning has
    // to ask for the error after success too. The drive holds at most 20000 KB, which is below the
    // setting of 30000.
    EXPECT_TRUE(log_in("bob"));
    EXPECT_EQ(last_error(), 408);

    write_file(kBobConfig, "[GENERAL]\r\ndiskspace=100\r\n");
    // The setting of 100 is well within the free space, and the new log-in also clears the 408
    // left by the one before.
    EXPECT_TRUE(log_in("bob"));
    EXPECT_EQ(last_error(), 0);
}

} // namespace
} // namespace ordano::testing
