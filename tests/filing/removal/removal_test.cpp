// Destroying objects and the wastebasket cleanup: what goes, what stays,
// and when an object in the wastebasket is due.
#include <gtest/gtest.h>

#include "filing/removal/wastebasket_cleanup.h"
#include "tests/filing/object_api.h"

namespace ordano::testing {
namespace {

// Months count from 0 and years from 1900, so 3 April 2003 is stored as day 3, month 3, year 103.
// The three leading fields stay zero.
DateRecord date(int year, int month, int day) {
    return DateRecord{0, 0, 0, static_cast<INT>(day), static_cast<INT>(month - 1), static_cast<INT>(year - 1900)};
}

// Six days, 3 to 9 April, are too few and seven are enough. Across a new year the table asks for
// one more: 28 December 2002 is not due on 4 January, seven days on, but is on 5 January. From 28
// February to 6 March 2004 it is seven days only because of the leap day. A gap over two new years
// is due, and a wasted date after today is not.
TEST(WastebasketDue, ByDayNumbersAcrossAtMostOneNewYear) {
    struct Case {
        DateRecord wasted, today;
        bool due;
    };
    const Case cases[] = {
        {date(2003, 4, 3), date(2003, 4, 9), false}, {date(2003, 4, 3), date(2003, 4, 10), true},
        {date(2002, 12, 28), date(2003, 1, 4), false}, {date(2002, 12, 28), date(2003, 1, 5), true},
        {date(2004, 12, 28), date(2005, 1, 5), true},  {date(2004, 2, 28), date(2004, 3, 6), true},
        {date(2001, 6, 1), date(2003, 1, 1), true},    {date(2004, 1, 1), date(2003, 12, 31), false},
    };
    for (const Case& c : cases) {
        // The message prints the raw fields, so the first case would show as 103/3/3 -> 103/3/9.
        EXPECT_EQ(filing::is_due(c.wasted, c.today, 7), c.due)
            << c.wasted.year << "/" << c.wasted.month << "/" << c.wasted.day << " -> " << c.today.year << "/"
            << c.today.month << "/" << c.today.day;
    }
}

class Wastebasket : public ::testing::Test {
  protected:
    const std::string waste = "C:\\USERS\\ANNA\\WASTE";
    // An empty wasted_date leaves the record out altogether, which gives an undated object.
    // Otherwise the text is year, month, day and time in 14 digits.
    void put_wasted(const std::string& base, const std::string& wasted_date) {
        std::string header = record("obj_name", base) + record("doc_type", "48") + record("type_id", "WRITE") +
                             record("contents", base + ".TXT");
        if (!wasted_date.empty()) header += record("wasted_date", wasted_date);
        m.put(waste + "\\" + base + ".HDR", header);
        m.put(waste + "\\" + base + ".TXT", "contents");
    }
    // Not the opposite of object_gone: an object that has lost only its header or only its
    // contents satisfies neither, so a half-done removal fails both kinds of check.
    bool object_present(const std::string& base) {
        return m.exists(waste + "\\" + base + ".HDR") && m.exists(waste + "\\" + base + ".TXT");
    }
    bool object_gone(const std::string& base) {
        return !m.exists(waste + "\\" + base + ".HDR") && !m.exists(waste + "\\" + base + ".TXT");
    }
    FilingMachine m; // the clock stands at 2003-04-05
    // Declared after the machine because members are built in order and this one is built from it.
    ObjectApi api{m};
};

// FALSE only reports whether something is due, and TRUE removes it. At the clock's date FRESH is 4
// days old and stays, OLD is 35 days old and goes, and UNDATED goes for want of a date. The last
// call shows that nothing due is left.
TEST_F(Wastebasket, TestingChangesNothingRemovingTakesOnlyDueObjects) {
    put_wasted("FRESH", "20030401120000");
    EXPECT_FALSE(api.cleanup_waste(FALSE));
    put_wasted("OLD", "20030301120000");
    put_wasted("UNDATED", "");
    EXPECT_TRUE(api.cleanup_waste(FALSE));
    EXPECT_TRUE(object_present("OLD") && object_present("UNDATED") && object_present("FRESH"));

    EXPECT_TRUE(api.cleanup_waste(TRUE));
    EXPECT_TRUE(object_gone("OLD"));
    EXPECT_TRUE(object_gone("UNDATED"));
    EXPECT_TRUE(object_present("FRESH"));
    EXPECT_FALSE(api.cleanup_waste(FALSE));
}

TEST_F(Wastebasket, AnObjectWithoutContentsLosesItsHeader) {
    put_wasted("OLD", "20030301120000");
    // With the contents already gone, the cleanup must still succeed and take the header that is
    // left.
    std::filesystem::remove(m.host(waste + "\\OLD.TXT"));
    EXPECT_TRUE(api.cleanup_waste(TRUE));
    EXPECT_TRUE(object_gone("OLD"));
}

TEST(Destroy, RemovesHeaderAndContentsOfEachKind) {
    FilingMachine m;
    ObjectApi api(m);
    m.make_directory("C:\\STORE");
    m.put("C:\\STORE\\LETTER.HDR", record("obj_name", "Letter") + record("doc_type", "48") +
                                       record("type_id", "WRITE") + record("contents", "LETTER.TXT"));
    m.put("C:\\STORE\\LETTER.TXT", "text");
    ObjectReference letter = dos_reference("C:\\STORE", "LETTER.HDR");
    ASSERT_TRUE(api.destroy_object(&letter));
    EXPECT_FALSE(m.exists("C:\\STORE\\LETTER.HDR"));
    EXPECT_FALSE(m.exists("C:\\STORE\\LETTER.TXT"));

    // A compartment goes with every object inside it.
    m.make_directory("C:\\STORE\\PROJECTS");
    m.put("C:\\STORE\\PROJECTS.HDR", record("obj_name", "Projects") + record("doc_type", "3"));
    // The header names no contents, yet NOTE.TXT must go too, because the whole directory is
    // removed.
    m.put("C:\\STORE\\PROJECTS\\NOTE.HDR", record("obj_name", "Note") + record("doc_type", "48"));
    m.put("C:\\STORE\\PROJECTS\\NOTE.TXT", "n");
    ObjectReference projects = dos_reference("C:\\STORE", "PROJECTS.HDR");
    ASSERT_TRUE(api.destroy_object(&projects));
    EXPECT_FALSE(m.exists("C:\\STORE\\PROJECTS.HDR"));
    EXPECT_FALSE(m.exists("C:\\STORE\\PROJECTS"));

    // A plain DOS directory goes as a tree.
    m.make_directory("C:\\STORE\\OLD");
    m.make_directory("C:\\STORE\\OLD\\DEEP");
    m.put("C:\\STORE\\OLD\\DEEP\\A.TXT", "a");
    // No header is named here, so the reference stands for the directory itself.
    ObjectReference old = dos_reference("C:\\STORE\\OLD");
    ASSERT_TRUE(api.destroy_object(&old));
    EXPECT_FALSE(m.exists("C:\\STORE\\OLD"));
    // Nothing at all may be left of the three objects destroyed so far.
    EXPECT_TRUE(std::filesystem::is_empty(m.host("C:\\STORE")));

    // A header whose contents is not kept by the store leaves the contents.
    m.put("C:\\STORE\\LINK.HDR", record("obj_name", "Link") + record("doc_type", "48") + record("position", "o") +
                                     record("contents", "LINK.TXT"));
    m.put("C:\\STORE\\LINK.TXT", "kept");
    ObjectReference link = dos_reference("C:\\STORE", "LINK.HDR");
    ASSERT_TRUE(api.destroy_object(&link));
    EXPECT_FALSE(m.exists("C:\\STORE\\LINK.HDR"));
    EXPECT_EQ(m.get("C:\\STORE\\LINK.TXT"), "kept");
}

TEST(Destroy, AUsedCompartmentOnANetworkDriveStays) {
    FilingMachine m;
    ObjectApi api(m);
    m.make_directory("N:\\STORE");
    m.make_directory("N:\\STORE\\PROJECTS");
    // The nonzero ref_count is what marks the compartment as used; the next test destroys one
    // whose count is zero.
    const std::string header = record("obj_name", "Projects") + record("doc_type", "3") + record("ref_count", "000001");
    m.put("N:\\STORE\\PROJECTS.HDR", header);
    ObjectReference projects = dos_reference("N:\\STORE", "PROJECTS.HDR");
    EXPECT_FALSE(api.destroy_object(&projects));
    EXPECT_EQ(api.get_error(), 304);
    EXPECT_EQ(m.get("N:\\STORE\\PROJECTS.HDR"), header);
    EXPECT_TRUE(m.exists("N:\\STORE\\PROJECTS"));
}

// Fails mutation 1, then 2, and so on. A refused destroy must leave header and contents unchanged.
// The loop ends when the call succeeds without meeting the fault, which means that every mutation
// has had its turn.
TEST(Destroy, AFailingStepLeavesTheObjectAsItWas) {
    FilingMachine m;
    ObjectApi api(m);
    m.make_directory("N:\\STORE");
    m.make_directory("N:\\STORE\\PROJECTS");
    const std::string header = record("obj_name", "Projects") + record("doc_type", "3") + record("ref_count", "000000");
    for (int nth = 1;; ++nth) {
        // Set up anew in each round, since an earlier one may have removed part or all of it;
        // create_directories accepts a directory that is still there.
        m.put("N:\\STORE\\PROJECTS.HDR", header);
        std::filesystem::create_directories(m.host("N:\\STORE") / "PROJECTS");
        m.put("N:\\STORE\\PROJECTS\\A.TXT", "a");
        ObjectReference projects = dos_reference("N:\\STORE", "PROJECTS.HDR");
        m.machine().faults().arm(winsys::FaultPlan{winsys::kFileMutations, nth, winsys::FaultAction::fail, 5});
        BOOL done = api.destroy_object(&projects);
        bool hit = m.machine().faults().hit();
        // Disarmed before the next round's set-up, so that only the destroy call meets the fault.
        m.machine().faults().disarm();
        if (done) {
            EXPECT_FALSE(m.exists("N:\\STORE\\PROJECTS.HDR")) << nth;
            if (!hit) break;
            continue; // hit after the header went: the object is gone, leftovers are plain entries
        }
        EXPECT_EQ(m.get("N:\\STORE\\PROJECTS.HDR"), header) << "fault at " << nth;
        EXPECT_EQ(m.get("N:\\STORE\\PROJECTS\\A.TXT"), "a") << nth;
        // Puts a limit on the rounds in which the destroy is refused.
        ASSERT_LT(nth, 30);
    }
}

} // namespace
} // namespace ordano::testing
