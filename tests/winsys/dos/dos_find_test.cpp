// Find first / find next: attribute selection and wildcards.
#include <gtest/gtest.h>

#include "tests/winsys/dos/dos_machine.h"

namespace ordano::testing {
namespace {

using winsys::dos::DosError;
using winsys::dos::FindData;
namespace attribute = winsys::dos::attribute;

// Searches a prepared directory with find_first and find_next and checks which names come back, in
// what order and with what error at the end. The fixture rebuilds C:\DIR for each test, with
// plain, read-only, hidden and system files and two subdirectories. A search goes on from the
// FindData record its caller passes back in, so several can run side by side.
class DosFind : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m.dos.make_directory(m.task, "C:\\DIR").ok());
        for (const char* name : {"PLAIN.TXT", "README", "RO.TXT", "HIDDEN.HDR", "SYS.BIN", "OBJ.HDR"}) {
            // Each file holds its own name as content, so its size is the length of that name.
            m.put(std::string("C:\\DIR\\") + name, name);
        }
        ASSERT_TRUE(m.dos.make_directory(m.task, "C:\\DIR\\SUB").ok());
        ASSERT_TRUE(m.dos.make_directory(m.task, "C:\\DIR\\SUB.OLD").ok());
        // set_attributes replaces the whole set, so the archive bit a written file carries is gone
        // and RO.TXT later reports read_only alone.
        ASSERT_TRUE(m.dos.set_attributes(m.task, "C:\\DIR\\RO.TXT", attribute::read_only).ok());
        ASSERT_TRUE(m.dos.set_attributes(m.task, "C:\\DIR\\HIDDEN.HDR", attribute::hidden | attribute::archive).ok());
        ASSERT_TRUE(m.dos.set_attributes(m.task, "C:\\DIR\\SYS.BIN", attribute::system).ok());
    }

    // Joins the names in the order they are found, without sorting, so the expected strings also
    // fix that order. Any error ends the loop, which makes a failed search look like an empty one.
    std::string names(const std::string& pattern, std::uint8_t mask) {
        std::string joined;
        FindData data;
        for (auto found = m.dos.find_first(m.task, pattern, mask, data); found.ok();
             found = m.dos.find_next(m.task, data)) {
            joined += (joined.empty() ? "" : " ") + std::string(data.name);
        }
        return joined;
    }

    DosMachine m;
};

// Mask bits add hidden, system or directory entries to the plain files, and read-only files need
// no bit. The volume mask is the exception: it finds nothing here, not even plain files. "*."
// picks names without an extension, so SUB matches and SUB.OLD does not.
TEST_F(DosFind, AttributeMaskAndWildcards) {
    struct Case {
        const char* pattern;
        std::uint8_t mask;
        const char* expected;
    } cases[] = {
        {"C:\\DIR\\*.*", 0, "OBJ.HDR PLAIN.TXT README RO.TXT"},
        {"C:\\DIR\\*.*", attribute::hidden, "HIDDEN.HDR OBJ.HDR PLAIN.TXT README RO.TXT"},
        {"C:\\DIR\\*.*", attribute::system, "OBJ.HDR PLAIN.TXT README RO.TXT SYS.BIN"},
        {"C:\\DIR\\*.*", attribute::directory | attribute::hidden,
         ". .. HIDDEN.HDR OBJ.HDR PLAIN.TXT README RO.TXT SUB SUB.OLD"},
        {"C:\\DIR\\*.*", 0x16, ". .. HIDDEN.HDR OBJ.HDR PLAIN.TXT README RO.TXT SUB SUB.OLD SYS.BIN"},
        {"C:\\DIR\\*.HDR", attribute::hidden, "HIDDEN.HDR OBJ.HDR"},
        {"C:\\DIR\\*.", attribute::directory, ". .. README SUB"},
        {"C:\\DIR\\*", 0, "OBJ.HDR PLAIN.TXT README RO.TXT"},
        {"C:\\DIR\\SUB.*", attribute::directory, "SUB SUB.OLD"},
        {"C:\\DIR\\?????.TXT", 0, "PLAIN.TXT RO.TXT"}, // "?" takes the padding too
        {"C:\\DIR\\R?.TXT", 0, "RO.TXT"},
        {"c:\\dir\\readme", 0, "README"},
        {"C:\\DIR\\*.*", attribute::volume, ""},
        {"C:\\*.*", 0x16, "DIR"}, // a root has no "." and ".."
    };
    for (const Case& c : cases) {
        // The mask is cast to int because a std::uint8_t would be printed as a character.
        EXPECT_EQ(names(c.pattern, c.mask), c.expected) << c.pattern << " mask " << int(c.mask);
    }
}

TEST_F(DosFind, RecordsCarryAttributesSizesAndTheEndIsEighteen) {
    FindData data;
    ASSERT_TRUE(m.dos.find_first(m.task, "C:\\DIR\\RO.TXT", 0, data).ok());
    EXPECT_STREQ(data.name, "RO.TXT");
    EXPECT_EQ(data.attrib, attribute::read_only);
    // Six bytes, the length of "RO.TXT", which SetUp wrote as the content.
    EXPECT_EQ(data.size, 6u);
    EXPECT_EQ(m.dos.find_next(m.task, data).error(), DosError::no_more_files);

    // A wildcard that matches nothing gives no_more_files, while an exact name that is missing
    // gives file_not_found.
    EXPECT_EQ(m.dos.find_first(m.task, "C:\\DIR\\*.XYZ", 0, data).error(), DosError::no_more_files);
    EXPECT_EQ(m.dos.find_first(m.task, "C:\\DIR\\NONE.TXT", 0, data).error(), DosError::file_not_found);
    EXPECT_EQ(m.dos.find_first(m.task, "C:\\NODIR\\*.*", 0, data).error(), DosError::path_not_found);
    // D* would match DIR, but wildcards count only in the last part of a path.
    EXPECT_EQ(m.dos.find_first(m.task, "C:\\D*\\*.*", 0, data).error(), DosError::path_not_found);
    FindData garbage;
    // These bytes come from no find_first, and find_next must answer such a record by ending the
    // search.
    std::fill(std::begin(garbage.reserved), std::end(garbage.reserved), std::uint8_t{0xD5});
    EXPECT_EQ(m.dos.find_next(m.task, garbage).error(), DosError::no_more_files);
}

TEST_F(DosFind, InterleavedSearchesKeepTheirOwnPlace) {
    FindData outer;
    FindData inner;
    ASSERT_TRUE(m.dos.find_first(m.task, "C:\\DIR\\*.TXT", 0, outer).ok());
    ASSERT_TRUE(m.dos.find_first(m.task, "C:\\DIR\\*.HDR", attribute::hidden, inner).ok());
    EXPECT_STREQ(outer.name, "PLAIN.TXT");
    EXPECT_STREQ(inner.name, "HIDDEN.HDR");
    // The inner search started after the outer one found PLAIN.TXT; the outer must still go on to
    // RO.TXT.
    ASSERT_TRUE(m.dos.find_next(m.task, outer).ok());
    EXPECT_STREQ(outer.name, "RO.TXT");
    ASSERT_TRUE(m.dos.find_next(m.task, inner).ok());
    EXPECT_STREQ(inner.name, "OBJ.HDR");
}

} // namespace
} // namespace ordano::testing
