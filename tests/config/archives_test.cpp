// The archives kept in [GENERAL], through SFAR*.
#include <array>

#include "tests/config/kestconf_fixture.h"

namespace ordano::testing {
namespace {

using namespace ordano::config;

// The defaulted comparison lets whole tables be checked with one EXPECT_EQ, which also fixes the
// order of the rows.
struct ArchiveRow {
    std::string name;
    std::string directory;
    INT sequence;
    bool operator==(const ArchiveRow&) const = default;
};

// Each test writes bob's configuration file and logs him in, after which the SFAR calls work on
// the archives read from it. Those calls share one current entry, so the order in which a test
// makes them matters.
class Archives : public KestconfTest {
  protected:
    void SetUp() override { add_user("bob", kBobDirectory); }
    void start(const std::string& config) {
        write_file(kBobConfig, config);
        ASSERT_TRUE(log_in("bob"));
    }
    // Reads whichever entry the table stands on, so a first, next or lookup call must have
    // succeeded before it.
    ArchiveRow current() {
        std::array<char, kUserNameBuffer> name{};
        std::array<char, kDirectoryBuffer> directory{};
        INT sequence = 0;
        EXPECT_TRUE(lib_.fn<&SFARGETENTRY>(119)(name.data(), directory.data(), &sequence));
        return {name.data(), directory.data(), sequence};
    }
    // The walk moves the shared current entry. Tests therefore position again with a lookup or
    // SFARNOENTRY before they change anything.
    std::vector<ArchiveRow> all() {
        std::vector<ArchiveRow> rows;
        for (BOOL more = lib_.fn<&SFARFIRSTENTRY>(117)(); more; more = lib_.fn<&SFARNEXTENTRY>(118)())
            rows.push_back(current());
        return rows;
    }
};

TEST_F(Archives, DirectoryAndNameLinesPairUp) {
    // Rows come out in the order their pairs are completed, not by number, and a line without a
    // number stands for archive 1. Archive 3 is lost because archive4_name arrives before its own
    // name does.
    start("[GENERAL]\r\n"
          "diskspace=10\r\n"
          "archive2=D:\\ARC2\r\n"
          "archive2_name=Projects\r\n"
          "archive_name=Main\r\n"         // the name may come first
          "archive=C:\\MAIN\r\n"
          "archive7_name=Orphan\r\n"      // its directory never comes
          "archive3=E:\\LOST\r\n"         // interrupted by another number
          "archive4_name=Other\r\n"
          "archive4=\r\n"                 // empty values are skipped
          "archive4=F:\\OTHER\r\n"
          "[TOOLS]\r\n");
    EXPECT_EQ(lib_.fn<&SFARTOTAL>(120)(), 3);
    EXPECT_EQ(all(), (std::vector<ArchiveRow>{{"Projects", "D:\\ARC2", 2},
                                              {"Main", "C:\\MAIN", 1},
                                              {"Other", "F:\\OTHER", 4}}));
    ASSERT_TRUE(lib_.fn<&SFARENTRYFROMSEQ>(112)(4));
    EXPECT_EQ(current().name, "Other");
    // Number 7 had a name but no directory, so no entry was made for it.
    EXPECT_FALSE(lib_.fn<&SFARENTRYFROMSEQ>(112)(7));
    EXPECT_EQ(last_error(), 360);
    EXPECT_FALSE(lib_.fn<&SFARENTRYFROMDESC>(111)("main"));
    EXPECT_EQ(last_error(), 360);
}

TEST_F(Archives, NoArchiveIsAnEmptyTableWithAWarning) {
    start("[GENERAL]\r\ndiskspace=10\r\n");
    // Success here still leaves 386 as the last error, so the return value alone does not tell an
    // empty table from a filled one.
    EXPECT_TRUE(lib_.fn<&SFARREADTABLE>(107)());
    EXPECT_EQ(last_error(), 386);
    EXPECT_EQ(lib_.fn<&SFARTOTAL>(120)(), 0);
}

TEST_F(Archives, AddTakesTheLowestFreeNumberAndDeleteNeverRenumbers) {
    start("[GENERAL]\r\narchive=C:\\A1\r\narchive_name=One\r\narchive3=C:\\A3\r\narchive3_name=Three\r\n");
    ASSERT_TRUE(lib_.fn<&SFAROPENTABLE>(115)());
    ASSERT_TRUE(lib_.fn<&SFARNOENTRY>(113)());
    ASSERT_TRUE(lib_.fn<&SFARADDENTRY>(108)("Two", "C:\\A2"));
    EXPECT_FALSE(lib_.fn<&SFARADDENTRY>(108)("Two", "C:\\OTHER"));
    EXPECT_EQ(last_error(), 382);
    ASSERT_TRUE(lib_.fn<&SFARADDENTRY>(108)("two", "C:\\A4")); // names are compared with case
    // Numbers 1 and 3 are taken, so the first addition gets 2 and the second 4. Additions go to
    // the end of the walk whatever their number.
    EXPECT_EQ(all(), (std::vector<ArchiveRow>{{"One", "C:\\A1", 1},
                                              {"Three", "C:\\A3", 3},
                                              {"Two", "C:\\A2", 2},
                                              {"two", "C:\\A4", 4}}));

    ASSERT_TRUE(lib_.fn<&SFARENTRYFROMDESC>(111)("One"));
    ASSERT_TRUE(lib_.fn<&SFARDELETEENTRY>(110)());
    ASSERT_TRUE(lib_.fn<&SFARENTRYFROMDESC>(111)("Three"));
    // The current entry is Three, so taking the name of archive 2 is refused as a duplicate and
    // the entry stays as it was.
    EXPECT_FALSE(lib_.fn<&SFARCHANGEENTRY>(109)("Two", "C:\\X")); // another archive's name
    EXPECT_EQ(last_error(), 382);
    ASSERT_TRUE(lib_.fn<&SFARCHANGEENTRY>(109)("Third", "C:\\THIRD")); // keeps its number
    EXPECT_EQ(all(), (std::vector<ArchiveRow>{{"Third", "C:\\THIRD", 3},
                                              {"Two", "C:\\A2", 2},
                                              {"two", "C:\\A4", 4}}));
    ASSERT_TRUE(lib_.fn<&SFARNOENTRY>(113)());
    // Deleting One left 3, 2 and 4 in use, so this addition fills the gap at 1.
    ASSERT_TRUE(lib_.fn<&SFARADDENTRY>(108)("New", "C:\\NEW"));
    ASSERT_TRUE(lib_.fn<&SFARENTRYFROMDESC>(111)("New"));
    EXPECT_EQ(current().sequence, 1);

    // Outside the table.
    ASSERT_TRUE(lib_.fn<&SFARNOENTRY>(113)());
    EXPECT_FALSE(lib_.fn<&SFARCHANGEENTRY>(109)("X", "C:\\X"));
    EXPECT_EQ(last_error(), 360);
    // With no current entry there is nothing to delete, and the total stays at four: Third, Two,
    // two and New.
    EXPECT_FALSE(lib_.fn<&SFARDELETEENTRY>(110)());
    EXPECT_EQ(lib_.fn<&SFARTOTAL>(120)(), 4);
}

TEST_F(Archives, ReinitialisingDropsUnsavedChanges) {
    start("[GENERAL]\r\narchive=C:\\A1\r\narchive_name=One\r\n");
    ASSERT_TRUE(lib_.fn<&SFAROPENTABLE>(115)());
    ASSERT_TRUE(lib_.fn<&SFARNOENTRY>(113)());
    ASSERT_TRUE(lib_.fn<&SFARADDENTRY>(108)("Two", "C:\\A2"));
    // The table is built again from the file, which was never saved after the addition, so One
    // alone remains.
    ASSERT_TRUE(lib_.fn<&SFARINITIALISE>(156)());
    EXPECT_EQ(lib_.fn<&SFARTOTAL>(120)(), 1);
}

} // namespace
} // namespace ordano::testing
