/*
 * Checks how a DOS path string becomes an absolute path, how one path contains another and how
 * wildcard patterns match names. Current supplies a fixed drive and directory, so relative inputs
 * have predictable results. The path cases go through parse_dos_path against it and compare either
 * text() or the error. The pattern cases build a NamePattern directly and need no directory state.
 */
#include "winsys/dos/dos_path.h"

#include <gtest/gtest.h>

#include "winsys/dos/dos_name.h"

namespace winsys::dos {
namespace {

// Drive C stands in WORK\SUB, and other drives stand in their root because they get the empty
// component list. So a bare name lands under C:\WORK\SUB, while d:name becomes D:\NAME.
struct Current final : CurrentDirectories {
    char current_drive() const override { return 'C'; }
    const std::vector<std::string>& current_directory(char drive) const override {
        return drive == 'C' ? c : none;
    }
    std::vector<std::string> c{"WORK", "SUB"};
    // current_directory returns a reference, so the empty list has to be a member as well; a local
    // one would dangle after the call.
    std::vector<std::string> none;
};

// Steps up stop at the root instead of failing. From WORK\SUB, ..\other drops SUB and gives
// C:\WORK\OTHER, while four steps up still give C:\X.
TEST(DosPath, NormalisesToUpperCaseFullPaths) {
    Current current;
    struct Case {
        const char* input;
        const char* expected;
    } cases[] = {
        {"c:\\dir\\file.txt", "C:\\DIR\\FILE.TXT"},
        {"C:/dir/./file.txt", "C:\\DIR\\FILE.TXT"},
        {"file", "C:\\WORK\\SUB\\FILE"},
        {"..\\other", "C:\\WORK\\OTHER"},
        {"d:name", "D:\\NAME"},
        {"\\", "C:\\"},
        {"C:", "C:\\WORK\\SUB"},
        {"C:\\..\\..\\ETC\\PASSWD", "C:\\ETC\\PASSWD"},
        {"..\\..\\..\\..\\X", "C:\\X"},
        {"C:\\NAME.", "C:\\NAME"},
        {"c:\\\x82t\xe9.\x9a", "C:\\\x90T\xe9.\x9a"}, // OEM lower é/ü fold to É/Ü
    };
    for (const Case& c : cases) {
        auto path = parse_dos_path(c.input, current);
        ASSERT_TRUE(path.ok()) << c.input;
        EXPECT_EQ(path->text(), c.expected) << c.input;
    }
}

TEST(DosPath, MalformedOrOverlongPathsFailAsDosDoes) {
    Current current;
    std::string long_component_path = "C:";
    // Each component is a valid eight-letter name, so only the total length can cause the refusal.
    for (int i = 0; i < 9; ++i) long_component_path += "\\ABCDEFGH"; // 81-byte directory part
    long_component_path += "\\F";
    struct Case {
        // A std::string rather than a char pointer, because one input has a NUL in the middle and
        // must reach the parser with all six of its bytes.
        std::string input;
        DosError error;
    } cases[] = {
        {"", DosError::path_not_found},
        {"1:\\FILE", DosError::invalid_drive},
        {"C:\\A\\\\B", DosError::path_not_found},
        {"C:\\DIR\\", DosError::path_not_found},
        {"C:\\FI*LE", DosError::path_not_found},
        {"C:\\A?B\\FILE", DosError::path_not_found},
        {"C:\\TOOLONGNAME", DosError::path_not_found},
        {"C:\\NAME.LONG", DosError::path_not_found},
        {"C:\\A.B.C", DosError::path_not_found},
        {"C:\\BAD|NAME", DosError::path_not_found},
        {"C:\\SP ACE", DosError::path_not_found},
        {"C:\\...", DosError::path_not_found},
        {"C:\\A:B", DosError::path_not_found},
        {std::string("C:\\A\0B", 6), DosError::path_not_found},
        {std::string(200, 'A'), DosError::path_not_found},
        {long_component_path, DosError::path_not_found},
    };
    for (const Case& c : cases) {
        auto path = parse_dos_path(c.input, current);
        ASSERT_FALSE(path.ok()) << c.input;
        EXPECT_EQ(path.error(), c.error) << c.input;
    }
}

TEST(DosPath, AcceptsTheSixtySixCharactersCallersUse) {
    Current current;
    // The drive takes 2 bytes, the five long directories 9 each with their backslash, \ABCDE 6 and
    // the file name 13, which adds up to 66.
    std::string path = "C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDE\\ABCDEFGH.TXT";
    ASSERT_EQ(path.size(), 66u);
    EXPECT_TRUE(parse_dos_path(path, current).ok()) << path;
}

TEST(DosPath, WildcardsOnlyInTheLastComponentOfAPattern) {
    Current current;
    EXPECT_TRUE(parse_dos_path("C:\\DIR\\*.*", current, PathUse::pattern).ok());
    // A pattern keeps its trailing dot, unlike a plain name, because the dot changes the meaning:
    // *. refuses A.TXT while * accepts it.
    EXPECT_EQ(parse_dos_path("C:\\DIR\\*.", current, PathUse::pattern)->text(), "C:\\DIR\\*.");
    EXPECT_FALSE(parse_dos_path("C:\\D*\\*.*", current, PathUse::pattern).ok());
}

// A plain text prefix test would wrongly accept C:\A\BC, which begins with C:\A\B. A path also
// contains itself.
TEST(DosPath, ContainmentIsByWholeComponents) {
    Current current;
    auto dir = *parse_dos_path("C:\\A\\B", current);
    EXPECT_TRUE(dir.contains(*parse_dos_path("C:\\A\\B", current)));
    EXPECT_TRUE(dir.contains(*parse_dos_path("C:\\A\\B\\C", current)));
    EXPECT_FALSE(dir.contains(*parse_dos_path("C:\\A\\BC", current)));
    EXPECT_FALSE(dir.contains(*parse_dos_path("D:\\A\\B", current)));
}

// A missing extension counts as an empty one, so BASE.* accepts BASE. A lone * also covers
// extensions, but a literal name without a dot does not: README refuses README.TXT.
TEST(NamePattern, MatchesAsDosDoes) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.*", "README", true},
        {"*.*", "A.TXT", true},
        {"*.", "README", true},
        {"*.", "A.TXT", false},
        {"*", "A.TXT", true},
        {"*.HDR", "OBJ.HDR", true},
        {"*.HDR", "OBJ.HD", false},
        {"BASE.*", "BASE", true},
        {"BASE.*", "BASE.DOC", true},
        {"BASE.*", "BASEX.DOC", false},
        {"A?.TXT", "AB.TXT", true},
        {"A?.TXT", "A.TXT", true}, // '?' also matches the padding
        {"A?.TXT", "ABC.TXT", false},
        {"C1.*", "C1", true},
        {"C1.*", "C10", false},
        {"README", "README", true},
        {"README", "README.TXT", false},
        {"*.*", ".", true},
        {"*.*", "..", true},
        {"*.HDR", ".", false},
        {"\x90*.*", "\x90T\xe9", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NamePattern(c.pattern).matches(c.name), c.matches) << c.pattern << " vs " << c.name;
    }
}

} // namespace
} // namespace winsys::dos
