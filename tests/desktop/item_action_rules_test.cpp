// The item action's rules that need no window: what a move does by where it
// comes from and goes to, the templates rule, the destination of a drop on
// an icon and of a command, the destination name, and the place text.
#include <gtest/gtest.h>

#include "desktop/core/actions/action_references.h"
#include "desktop/core/actions/filing_check.h"
#include "desktop/core/actions/move_rules.h"
#include "desktop/core/items/item_record.h"

namespace ordano::desktop {
namespace {

// The number 1 is packed with the archive's kind into one location id, so this differs from the
// plain kLocationArchive that the File row below uses.
constexpr DWORD kArchive1 = make_location_id(kLocationArchive, 1);

// One row of the table below. The text serves only to name the row when a check fails; members
// left out of a situation or plan keep their defaults.
struct MoveCase {
    const char* what;
    MoveSituation situation;
    MovePlan plan;
};

TEST(ItemActionRules, AMoveFollowsTheDestinationsLocationKind) {
    // Read the rows in pairs: the same destination gives another plan when it is reached by a
    // window, by an icon or by a command. The wastebasket is announced after Delete, but a drop
    // into its window replaces the backup instead. The desktop is announced for To Desktop and not
    // for a drop into its window. An empty plan means that nothing moves.
    const MoveCase cases[] = {
        {"onto a drive", {.source_location = kArchive1, .requested_location = kLocationDrive}, {.move = true}},
        {"archive to archive", {.source_location = kArchive1, .requested_location = kArchive1}, {.move = true}},
        {"desktop to a compartment of the archive window",
         {.source_location = kLocationDesktop, .requested_location = kArchive1},
         {.move = true, .announce = true}},
        {"desktop onto the archive icon",
         {.source_location = kLocationDesktop, .requested_location = kArchive1, .target_item_in_main_window = true},
         {.move = true, .filing_check = true, .announce = true}},
        {"File from the wastebasket",
         {.source_location = kLocationWastebasket, .requested_location = kLocationArchive, .to_recorded_place = true},
         {.move = true, .filing_check = true, .announce = true}},
        {"desktop onto the templates icon",
         {.source_location = kLocationDesktop, .requested_location = kLocationTemplates, .target_item_in_main_window = true},
         {.move = true, .filing_check = true, .announce = true}},
        {"To Desktop", {.source_location = kArchive1, .requested_location = kLocationDesktop}, {.move = true, .announce = true}},
        {"into the desktop window",
         {.source_location = kArchive1, .requested_location = kLocationDesktop, .target_window = true},
         {.move = true}},
        {"Delete", {.source_location = kArchive1, .requested_location = kLocationWastebasket}, {.move = true, .announce = true}},
        {"into the wastebasket window",
         {.source_location = kArchive1, .requested_location = kLocationWastebasket, .target_window = true},
         {.move = true, .replace_backup = true}},
        {"wastebasket onto itself", {.source_location = kLocationWastebasket, .requested_location = kLocationWastebasket}, {}},
        {"into a DOS directory", {.source_location = kArchive1, .requested_location = kLocationDosDirectory}, {}},
    };
    for (const MoveCase& c : cases) {
        // Each flag is compared by itself, so a failure tells both the row and the flag, and the
        // remaining rows still run.
        const MovePlan plan = plan_move(c.situation);
        EXPECT_EQ(plan.move, c.plan.move) << c.what;
        EXPECT_EQ(plan.filing_check, c.plan.filing_check) << c.what;
        EXPECT_EQ(plan.announce, c.plan.announce) << c.what;
        EXPECT_EQ(plan.replace_backup, c.plan.replace_backup) << c.what;
    }
}

TEST(ItemActionRules, TemplatesLeaveTheTemplatesOnlyForTheWastebasket) {
    // Refused and passed_over both keep the template where it is. The scenarios show the two
    // outcomes at the desktop: a drop on a compartment icon is told with a message, while a
    // command leaves the template without a word.
    EXPECT_EQ(template_rule(kLocationTemplates, kItemDocument, kArchive1, true), TemplateRule::refused);
    EXPECT_EQ(template_rule(kLocationTemplates, kItemCompartment, kArchive1, false), TemplateRule::passed_over);
    EXPECT_EQ(template_rule(kLocationTemplates, kItemDocument, kLocationWastebasket, false), TemplateRule::none);
    EXPECT_EQ(template_rule(kLocationTemplates, kItemDocument, kLocationTemplates, true), TemplateRule::none);
    // Source, destination and last argument are those of the first check; only the item's type
    // differs, so the rule does not hold for DOS files.
    EXPECT_EQ(template_rule(kLocationTemplates, kItemDosFile, kArchive1, true), TemplateRule::none);
    // A compartment of the templates is no longer "the templates" (386 with archive 0).
    EXPECT_EQ(template_rule(make_location_id(kLocationTemplates, 1), kItemDocument, kArchive1, true), TemplateRule::none);
}

TEST(ItemActionRules, AnIconsPathIsItsHoldersPathAndItsDosName) {
    EXPECT_EQ(target_item_path("", "LETTERS.HDR"), "LETTERS.HDR");
    // The holder's .hdr is dropped, here in lower case, because its directory bears the same name
    // without it; the icon's own extension stays.
    EXPECT_EQ(target_item_path("PROJECTS.hdr", "REPORTS.HDR"), "PROJECTS\\REPORTS.HDR");
    EXPECT_EQ(target_item_path("", ""), "");
    EXPECT_EQ(target_item_path("", "A:\\"), "A:\\");
    // A holder that already ends in a backslash gets no second one.
    EXPECT_EQ(target_item_path("C:\\", "DOCS"), "C:\\DOCS");
    EXPECT_EQ(target_item_path("C:\\DOCS\\", "OLD"), "C:\\DOCS\\OLD");
}

TEST(ItemActionRules, ArchivesAsCommandsMeanTheRecordedOldPlace) {
    // An archive given as a bare location does not mean its top: it stands for the place the item
    // itself has recorded. The numbered second archive is treated alike, while the wastebasket
    // below stays an ordinary destination.
    EXPECT_TRUE(is_recorded_old_place(destination_at_location(kLocationArchive)));
    EXPECT_TRUE(is_recorded_old_place(destination_at_location(make_location_id(kLocationSecondArchive, 2))));
    const ObjectReference waste = destination_at_location(kLocationWastebasket);
    EXPECT_EQ(WORD{waste.location}, kLocationWastebasket); // a copy: the field is packed
    EXPECT_FALSE(is_recorded_old_place(waste));
}

TEST(ItemActionRules, TheDestinationTakesTheTitleUnlessTheRecordedNameIsWanted) {
    ObjectReference d = destination_at_location(kLocationDesktop);
    // The second argument is where the item comes from. From the archive the title becomes the
    // destination name; from the wastebasket the name is left empty.
    set_destination_name(d, kArchive1, "Price list");
    EXPECT_STREQ(d.obj_name, "Price list");
    // The same reference is used again on purpose: the empty result shows that the call clears
    // "Price list" rather than leaving it.
    set_destination_name(d, kLocationWastebasket, "Report #1");
    EXPECT_STREQ(d.obj_name, "");
    // A zeroed reference gets no name either, although the item comes from the desktop and has a
    // title.
    ObjectReference old_place{};
    set_destination_name(old_place, kLocationDesktop, "Price list");
    EXPECT_STREQ(old_place.obj_name, "");
}

TEST(ItemActionRules, ThePlaceTextHoldsFiftyTwoCharactersAndShortensPathsFirst) {
    EXPECT_EQ(place_text("Office archive", "Letters"), "Office archive - Letters");
    EXPECT_EQ(place_text("Desktop", ""), "Desktop");
    // The path has 47 characters and "Office archive - " has 17, together 64. Replacing ARCHIVE
    // and PROJECTS by dots leaves 34, so the text is 51 long; with PROJECTS kept it would be 60
    // and still too long.
    const std::string path = "C:\\ARCHIVE\\PROJECTS\\REPORTS\\QUARTER\\OLD\\MISSING";
    const std::string text = place_text("Office archive", path);
    EXPECT_EQ(text, "Office archive - C:\\...\\REPORTS\\QUARTER\\OLD\\MISSING");
    EXPECT_LE(text.size(), kPlaceTextLimit);
    // A name without backslashes cannot be shortened so: it is cut.
    const std::string cut = place_text("Office archive", std::string(60, 'x'));
    // Uncut, this would be 17 + 60 = 77 characters. The cut falls on the end, so the archive's
    // name and the separator survive whole.
    EXPECT_EQ(cut.size(), kPlaceTextLimit);
    EXPECT_EQ(cut.substr(0, 17), "Office archive - ");
}

} // namespace
} // namespace ordano::desktop
