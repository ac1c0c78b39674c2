// Unique DOS names, unique object names and the name check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "filing/store/object_names.h"
#include "tests/filing/kestfil_api.h"

namespace ordano::testing {
namespace {

// The colon before CR LF belongs to the record: record("obj_name", "N") gives "obj_name=N:" and
// then the line end.
std::string record(const std::string& key, const std::string& value) { return key + "=" + value + ":\r\n"; }

// The four object names all reduce to the base Q_R_S, because a dot and a space each become "_".
// The first gets it as it is, the second gets it padded with "_" to eight characters, and later
// ones have the eighth character replaced by 0, then 1.
TEST(ObjectNames, UniqueDosNamesPadThenCount) {
    FilingMachine m;
    m.make_directory("C:\\DOCS");
    auto name_for = [&](const char* object) {
        return m.inside([&](filing::KestfilState&) { return filing::unique_dos_name("C:\\DOCS", object); });
    };
    const char* expected[] = {"Q_R_S.HDR", "Q_R_S___.HDR", "Q_R_S__0.HDR", "Q_R_S__1.HDR"};
    const char* objects[] = {"Q.R S", "Q R.S", "Q R S", "Q.R.S"};
    // The order of the rows matters: each pass occupies the name it was given, and that pushes the
    // next pass one step further.
    for (int i = 0; i < 4; ++i) {
        auto made = name_for(objects[i]);
        ASSERT_TRUE(made) << objects[i];
        EXPECT_EQ(*made, expected[i]);
        // Any entry of the base name takes it: here a directory.
        m.make_directory("C:\\DOCS\\" + made->substr(0, made->size() - 4));
    }
    // Characters outside the DOS set become "_"; OEM letters stay.
    auto accented = name_for("caf\xe9+x");
    ASSERT_TRUE(accented);
    // The letter 0xE9 is raised to its capital 0xC9 along with the ASCII letters, while "+" turns
    // into "_".
    EXPECT_EQ(*accented, "CAF\xc9_X.HDR");
}

TEST(ObjectNames, ALongDirectoryLeavesRoomForOneCharacter) {
    FilingMachine m;
    std::string directory = "C:";
    for (const char* part : {"D1234567", "D1234567", "D1234567", "D1234567", "D1234567", "D1234567", "ABC"}) {
        directory += std::string("\\") + part;
        m.make_directory(directory);
    }
    // 2 for "C:", six parts of 9 and one of 4 make 60. A backslash, one character and ".HDR" bring
    // the full path to 66.
    ASSERT_EQ(directory.size(), 60u);
    auto made = m.inside([&](filing::KestfilState&) { return filing::unique_dos_name(directory, "Report"); });
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, "R.HDR");
    // With R taken there is no room to pad, so the counter replaces the only character and the
    // name becomes 0.
    m.make_directory(directory + "\\R");
    auto next = m.inside([&](filing::KestfilState&) { return filing::unique_dos_name(directory, "Report"); });
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, "0.HDR");
}

TEST(ObjectNames, UniqueObjectNamesCountUpWithinTwentyFourCharacters) {
    FilingMachine m;
    m.make_directory("C:\\DOCS");
    const std::string long_name = "ABCDEFGHIJKLMNOPQRSTUVWX"; // 24
    // Each object under the DOS name the library would give it.
    auto take = [&](const std::string& name) {
        // The header must be on disk before the next name is asked for, since the long names share
        // their first eight letters and would otherwise get the same DOS name.
        auto header = m.inside([&](filing::KestfilState&) { return filing::unique_dos_name("C:\\DOCS", name); });
        ASSERT_TRUE(header);
        m.put("C:\\DOCS\\" + *header, record("obj_name", name));
    };
    for (const std::string& base : {std::string("N"), long_name}) {
        take(base);
        for (int i = 1; i <= 9; ++i) {
            // The suffix counts towards the 24 characters: " #1" leaves 21 of the base, " #10"
            // only 20, which is why the long name expected below ends at T.
            std::string suffix = " #" + std::to_string(i);
            take(base.substr(0, 24 - suffix.size()) + suffix);
        }
    }
    auto unique = [&](const std::string& name) {
        return m.inside([&](filing::KestfilState& s) { return filing::unique_object_name(s, "C:\\DOCS", name); });
    };
    EXPECT_EQ(*unique("N"), "N #10");
    EXPECT_EQ(*unique(long_name), "ABCDEFGHIJKLMNOPQRST #10");
    EXPECT_EQ(*unique("n"), "n"); // case counts
    auto empty = unique("");
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error(), filing::MessageId::invalid_argument);
}

TEST(ObjectNames, NameCheck) {
    FilingMachine m;
    KestfilApi api(m);
    struct Case {
        const char* text;
        INT dos;
        BOOL ok;
    } cases[] = {
        {"LETTER.DOC", 1, 1}, {"LETTER", 1, 1},      {"LONGERNAME.DOC", 1, 0}, {"MY FILE.DOC", 1, 0},
        {"LETTER.TEXT", 1, 0}, {"ABCDEFGHI", 1, 0},  {"   ", 0, 0},            {"", 0, 0},
        {"My letter", 0, 1},  {" x ", 0, 1},
    };
    // With dos set, the base may have eight characters and the extension three, and a space is
    // refused. Without it, only an empty or all-blank name fails; blanks around a letter are
    // accepted.
    for (const Case& c : cases) {
        EXPECT_EQ(api.check_object_name(c.text, c.dos), c.ok) << c.text;
        EXPECT_EQ(api.get_error(), c.ok ? 0 : 306) << c.text;
    }
}

TEST(ObjectNames, LocalPaths) {
    FilingMachine m;
    KestfilApi api(m);
    m.config().archives[1] = "N:\\ARCHIVE";
    m.config().archives[2] = "C:\\SECOND";
    char root[67];
    struct Case {
        WORD kind;
        WORD archive;
        const char* root;
    } cases[] = {
        {256, 0, "C:\\USERS\\ANNA"},         {288, 0, "C:\\USERS\\ANNA\\DESKTOP"},
        {320, 0, "C:\\USERS\\ANNA\\WASTE"},  {386, 0, "C:\\USERS\\ANNA\\TEMPLATE"},
        {272, 0, "N:\\ARCHIVE"},             {272, 2, "C:\\SECOND"},
        {273, 7, "C:\\SECOND"},              {257, 0, ""},
    };
    // The kind travels in the low word and the archive number in the high word. For 272, number 0
    // gives the root of archive 1; 273 gives that of archive 2 whatever the high word says, here
    // 7. Kind 257 succeeds with an empty root.
    for (const Case& c : cases) {
        ASSERT_TRUE(api.get_local_path(MAKELONG(c.kind, c.archive), root)) << c.kind;
        EXPECT_STREQ(root, c.root) << c.kind;
    }
    // A user directory that already ends in a backslash must not get a second one before DESKTOP.
    m.config().user_directory = "C:\\";
    ASSERT_TRUE(api.get_local_path(288, root));
    EXPECT_STREQ(root, "C:\\DESKTOP");
    m.config().error = 381;
    m.config().fail_user_info = true;
    EXPECT_FALSE(api.get_local_path(320, root));
    EXPECT_EQ(api.get_error(), 381);
    // The user information still fails at this point, yet the error is 360 and not 381: an
    // archive's root doesn't depend on it.
    EXPECT_FALSE(api.get_local_path(MAKELONG(272, 5), root));
    EXPECT_EQ(api.get_error(), 360);
}

// The root goes into the caller's 67 bytes: a root of 66 characters fills
// them with its NUL, a longer one fails with 325 and writes nothing.
TEST(ObjectNames, LocalPathsStayWithinTheirSixtySevenBytes) {
    FilingMachine m;
    KestfilApi api(m);
    const std::string longest = "C:\\" + std::string(63, 'D');
    // 60 characters: "\WASTE" brings them to 66, which just fits, and "\DESKTOP" to 68, which
    // doesn't.
    const std::string roomy = "C:\\" + std::string(57, 'D');
    struct Case {
        WORD kind;
        std::string user_directory;
        std::string root; // empty: too long
    } cases[] = {
        {256, longest, longest},
        {320, roomy, roomy + "\\WASTE"},
        {288, longest, ""},
        {288, roomy, ""},
    };
    for (const Case& c : cases) {
        m.config().user_directory = c.user_directory;
        // One byte more than the callee may use; the last one keeps its "#" unless the call writes
        // past 67.
        char buffer[68];
        std::memset(buffer, '#', sizeof buffer);
        const BOOL got = api.get_local_path(c.kind, buffer);
        EXPECT_EQ(buffer[67], '#') << c.kind;
        if (!c.root.empty()) {
            EXPECT_TRUE(got) << c.kind;
            EXPECT_EQ(std::string(buffer), c.root) << c.kind;
        } else {
            EXPECT_FALSE(got) << c.kind;
            EXPECT_EQ(api.get_error(), 325) << c.kind;
            // The first byte still holds the fill, so a failed call hasn't left even a shortened
            // path or a NUL.
            EXPECT_EQ(buffer[0], '#') << c.kind;
        }
    }
}

} // namespace
} // namespace ordano::testing
