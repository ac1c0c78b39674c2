// The history records a move or copy writes, by where the object comes from
// and goes to: what "file" and "restore" later read, and what is forgotten.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filing/headers/history_keywords.h"
#include "shared/object_reference.h"

namespace ordano::filing {
namespace {

// Checks which header records a move, copy or backup sets or removes, by running
// add_history_changes on pairs of places and turning the resulting entries into short lines. A
// removal is shown with a leading minus, a current date as "now", and a number or text as key and
// value. The lines keep the order of the entries, so the comparison covers order as well as
// content. The last test works on HeaderChanges alone and shows how a second change to one keyword
// merges with the first.
std::vector<std::string> written(const HistoryChange& change) {
    HeaderChanges changes;
    add_history_changes(change, changes);
    std::vector<std::string> lines;
    for (const KeywordEntry& entry : changes.entries()) {
        std::string key(entry.keyword);
        switch (entry.kind) {
        case KeywordKind::remove: lines.push_back("-" + key); break;
        // Only the kind is shown, so the expected lines do not depend on the day of the run.
        case KeywordKind::current_date: lines.push_back(key + "=now"); break;
        case KeywordKind::long_integer: lines.push_back(key + "=" + std::to_string(entry.long_value)); break;
        case KeywordKind::text: lines.push_back(key + "=" + entry.text); break;
        // A kind not foreseen here gives a line that no expectation contains, so the comparison
        // fails instead of passing over it.
        default: lines.push_back(key + "?"); break;
        }
    }
    return lines;
}

const Place kArchive{kLocationArchive, 1, "PROJECTS.HDR"};
const Place kOtherArchive{kLocationArchive, 2, ""};
const Place kDesktopTop{kLocationDesktop, 0, ""};
// Differs from kDesktopTop only in its path, and that decides the outcome: an object moved here
// from an archive is filed, while one moved to the top level has its old place remembered.
const Place kDesktopCompartment{kLocationDesktop, 0, "WORK.HDR"};
const Place kWastebasket{kLocationWastebasket, 0, ""};
// Deleting from here does not record the drive itself: the expected old_location is 288 with an
// empty path, the same 288 that a move out of the desktop compartment gives.
const Place kDrive{kLocationDrive, 0, "A:\\"};
const Place kDirectory{kLocationDosDirectory, 0, "C:\\DATA"};

const std::vector<std::string> kForgetPlace = {"-old_location", "-old_path"};
// old_location carries the second field of the place above its low 16 bits. kArchive has 1 there,
// hence the 65536 added to the location.
const std::string kArchiveId = std::to_string(65536 + kLocationArchive);

// expected holds lines in the form and order that written gives them. An empty list means the
// change must produce no entries at all.
struct Case {
    const char* what;
    PlacingMode mode;
    Place from;
    Place to;
    std::vector<std::string> expected;
};

TEST(HistoryKeywords, EachPlaceToPlaceWritesItsRecords) {
    // The mode matters as much as the places: moving from kArchive to kOtherArchive writes
    // nothing, while copying between them removes the old place and wastebasket records and files
    // the copy anew.
    const Case cases[] = {
        {"taken from an archive onto the desktop: remembered for filing", PlacingMode::move, kArchive, kDesktopTop,
         {"old_location=" + kArchiveId, "old_path=PROJECTS.HDR"}},
        {"deleted from an archive", PlacingMode::move, kArchive, kWastebasket,
         {"old_location=" + kArchiveId, "old_path=PROJECTS.HDR", "old_obj_name=Report", "wasted_date=now",
          "wasted_uid_name=anna", "old_contents=REPORT.TXT"}},
        {"deleted from a drive: restored to the desktop", PlacingMode::move, kDrive, kWastebasket,
         {"old_location=288", "old_path=", "old_obj_name=Report", "wasted_date=now", "wasted_uid_name=anna",
          "old_contents=REPORT.TXT"}},
        {"restored onto the desktop: the wastebasket and the filing forgotten", PlacingMode::move, kWastebasket,
         kDesktopTop,
         {"-old_location", "-old_path", "-wasted_date", "-wasted_uid_name", "-old_contents", "-old_obj_name",
          "-filed_date", "-filed_uid_name"}},
        {"restored into an archive: filed anew", PlacingMode::move, kWastebasket, kArchive,
         {"-old_location", "-old_path", "filed_date=now", "filed_uid_name=anna", "-wasted_date", "-wasted_uid_name",
          "-old_contents", "-old_obj_name"}},
        {"filed from the desktop into an archive", PlacingMode::move, kDesktopTop, kArchive,
         {"-old_location", "-old_path", "filed_date=now", "filed_uid_name=anna"}},
        {"from one archive to another: nothing changes", PlacingMode::move, kArchive, kOtherArchive, {}},
        {"into a compartment on the desktop: filed there", PlacingMode::move, kArchive, kDesktopCompartment,
         {"-old_location", "-old_path", "filed_date=now", "filed_uid_name=anna"}},
        {"within the desktop's top level: nothing changes", PlacingMode::move, kDesktopTop, kDesktopTop, {}},
        {"from a compartment on the desktop to its top level", PlacingMode::move, kDesktopCompartment, kDesktopTop,
         {"old_location=288", "old_path=WORK.HDR"}},
        {"onto a drive: every trace of places goes", PlacingMode::move, kArchive, kDrive,
         {"-old_location", "-old_path", "-filed_date", "-filed_uid_name", "-wasted_date", "-wasted_uid_name",
          "-old_contents", "-old_obj_name"}},
        {"a copy into an archive is filed and keeps no old place", PlacingMode::copy, kArchive, kOtherArchive,
         {"-old_location", "-old_path", "-wasted_date", "-wasted_uid_name", "-old_contents", "-old_obj_name",
          "filed_date=now", "filed_uid_name=anna"}},
        {"a copy into a DOS directory keeps no filing", PlacingMode::copy, kArchive, kDirectory,
         {"-old_location", "-old_path", "-filed_date", "-filed_uid_name", "-wasted_date", "-wasted_uid_name",
          "-old_contents", "-old_obj_name"}},
        {"a backup copy remembers its document", PlacingMode::backup, kDirectory, kWastebasket,
         {"old_location=257", "old_path=C:\\DATA", "old_obj_name=Report", "wasted_date=now", "wasted_uid_name=anna",
          "old_contents=REPORT.TXT"}},
    };
    for (const Case& c : cases) {
        // The last three values come back in the records: anna in filed_uid_name and
        // wasted_uid_name, Report in old_obj_name, REPORT.TXT in old_contents.
        HistoryChange change{c.mode, c.from, c.to, "anna", "Report", "REPORT.TXT"};
        EXPECT_EQ(written(change), c.expected) << c.what;
    }
}

TEST(HistoryKeywords, ALaterChangeOfAKeywordTakesTheEarliersPlace) {
    HeaderChanges changes;
    changes.set_text("obj_name", "First");
    changes.remove("old_path");
    // Keywords match whatever their case, so this replaces entry 0, spelling included, and the
    // removal of old_path stays at entry 1.
    changes.set_text("OBJ_NAME", "Second");
    ASSERT_EQ(changes.entries().size(), 2u);
    EXPECT_STREQ(changes.entries()[0].keyword, "OBJ_NAME");
    EXPECT_STREQ(changes.entries()[0].text, "Second");
    EXPECT_EQ(changes.entries()[1].kind, KeywordKind::remove);
}

} // namespace
} // namespace ordano::filing
