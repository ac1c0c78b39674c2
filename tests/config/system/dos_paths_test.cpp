// Checking the DOS paths users type, and rebuilding them as DOS spells them.
#include <gtest/gtest.h>

#include "tests/config/system/system_fixture.h"
#include "winsys/dos/crt/crt_dos.h"

namespace ordano::testing {
namespace {

// Exercises two DLL functions with opposite results: correct returns nonzero for a well-formed
// path, while clean returns 0 on success. The first judges the spelling alone, so its paths need
// not exist, and it reports through the last error. The second looks the path up on the machine's
// disk, so its tests create directories first, and it rewrites the buffer in place only when it
// succeeds.
class DosPaths : public KestconfTest {
  protected:
    BOOL correct(const char* path, BOOL drive_required) {
        return lib_.fn<&config::SFCORRECTDOSPATH>(87)(path, drive_required);
    }
    // SFCLEANDOSPATH on a copy; the copy comes back in `path`.
    INT clean(std::string& path) {
        // Zero-filled, so that copying at most 79 characters always leaves a terminator.
        char buffer[80] = {};
        std::strncpy(buffer, path.c_str(), sizeof buffer - 1);
        INT result = lib_.fn<&config::SFCLEANDOSPATH>(19)(buffer);
        path = buffer;
        return result;
    }
};

TEST_F(DosPaths, WellFormedPaths) {
    struct Case {
        const char* path;
        BOOL drive_required;
        bool well_formed;
    } cases[] = {
        {"C:\\", TRUE, true},
        {"c:\\DOCS\\LETTER.TXT", TRUE, true},
        {"DOCS\\LETTER.TXT", FALSE, true},
        {"DOCS\\", FALSE, true},
        {"LETTER.", FALSE, true},
        {"C:\\#%()-_{}\\!@\\\xc0\xd6\xd8\xf6\xf8\xff.A1", TRUE, true},
        {"", FALSE, true},
        {"DOCS", TRUE, false},
        {"C:DOCS", FALSE, false},
        {"1:\\X", FALSE, false},
        {"C:\\LONGNAMEXX\\A", TRUE, false},
        {"C:\\A..B", TRUE, false},
        {"C:\\A.B.C", TRUE, false},
        {"C:\\.PROFILE", TRUE, false},
        {"C:\\NAME.LONG", TRUE, false},
        {"C:\\A\\\\B", TRUE, false},
        {"C:\\A\\\\", TRUE, false},
        {"C:\\A B", TRUE, false},
        {"C:\\A*", TRUE, false},
        {"C:\\\xd7", TRUE, false}, // the multiplication sign is no letter
        {"C:\\\xf7", TRUE, false}, // nor is the division sign
    };
    for (const Case& c : cases) {
        // The comparison with FALSE turns any nonzero BOOL into true before it is matched with the
        // expected bool.
        EXPECT_EQ(correct(c.path, c.drive_required) != FALSE, c.well_formed) << c.path;
        EXPECT_EQ(last_error(), c.well_formed ? 0 : 402) << c.path;
    }
}

TEST_F(DosPaths, CleaningGivesTheSpellingOnDiskInLowerCase) {
    // These have to exist before clean is called, because it fails for a path that is not on disk.
    make_directory("C:\\DOCS");
    make_directory("C:\\DOCS\\LETTERS");
    write_file("C:\\DOCS\\LETTERS\\A.TXT", "a");
    make_directory("C:\\CAF\x90"); // OEM capital E acute
    struct Case {
        const char* path;
        const char* cleaned;
    } cases[] = {
        {"C:\\DOCS\\LETTERS\\A.TXT", "c:\\docs\\letters\\a.txt"},
        {"c:\\Docs\\letters", "c:\\docs\\letters"},
        {"C:\\DOCS\\", "c:\\docs\\"},
        {"C:\\", "c:\\"},
        {"C:DOCS", "c:docs"},
        {"C:\\CAF\x90", "c:\\caf\x82"}, // lower case in the Windows set, stored back as OEM
    };
    for (const Case& c : cases) {
        std::string path = c.path;
        // "C:DOCS" is accepted here, relative to the drive's current directory, although correct
        // refuses the same form.
        EXPECT_EQ(clean(path), 0) << c.path;
        EXPECT_EQ(path, c.cleaned) << c.path;
    }
}

TEST_F(DosPaths, CleaningFailsAndChangesNothing) {
    make_directory("C:\\DOCS");
    // Checking a path on another drive, such as Q:, must not leave the process on that drive, so
    // the current one is compared at the end.
    int drive_before = winsys::crt::_getdrive();
    // The list covers paths without a drive, names that do not exist, a wildcard and a doubled
    // backslash. The last one leads back to the existing DOCS through six parent steps and is
    // still refused.
    for (const char* bad : {"DOCS", "\\DOCS", "Q:\\DOCS", "C:\\MISSING\\X", "C:\\DOCS\\NOFILE", "C:\\D*",
                            "C:\\DOCS\\\\X", "C:\\DOCS\\..\\DOCS\\..\\DOCS\\..\\DOCS\\..\\DOCS\\..\\DOCS\\..\\DOCS"}) {
        std::string path = bad;
        EXPECT_NE(clean(path), 0) << bad;
        // After a failure the caller must still hold the text it passed in, not a half-rewritten
        // one.
        EXPECT_EQ(path, bad);
    }
    EXPECT_EQ(winsys::crt::_getdrive(), drive_before);
}

} // namespace
} // namespace ordano::testing
