// Items dropped on a service and on the printer, and the printer opened, as
// a person does it: the service is given the DOS names or a command file of a
// line per selected item; the printer
// prints one document at a time with its editor; PRINTMAN.EXE comes from the
// printer's icon. The service here is WINDOWER, whose title shows what its
// command line held.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/desktop/program_scenarios.h"
#include "tests/support/scratch_dir.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kNotepad[] = "Notepad";
constexpr char kLetters[] = "Letters [Section]";

// Two services of WINDOWER: one given the files, one given a command file.
constexpr char kServices[] = "name=Taker:command=WINDOWER.EXE Taker:needscmdfile=n:iconid=120:appl_type=W:\r\n"
                             "name=Lister:command=WINDOWER.EXE Lister:needscmdfile=y:iconid=121:appl_type=W:\r\n";

void add_services(DesktopMachine& m) { add_config_lines(m, "SERVERS", kServices); }

struct ServicesDesktop : StartedDesktop {
    ServicesDesktop() : StartedDesktop({}, "", add_services) {}
    POINT at(std::string_view window, std::string_view title) const { return item(window, title).centre; }
    // The two letters of Letters selected (a click and a Shift+click) and
    // dragged onto the main window's item `target`.
    void drop_both_letters_on(std::string_view target) {
        ASSERT_OK(open_at(kDesktop, 0, 0));
        ASSERT_OK(open_at("Office archive", 0, 0));
        const POINT bank = at(kLetters, "Letter to the bank");
        const POINT hale = at(kLetters, "Reply to Mrs Hale");
        ASSERT_OK(driver().click_in(kLetters, bank.x, bank.y));
        ASSERT_OK(driver().key_down("shift"));
        ASSERT_OK(driver().click_in(kLetters, hale.x, hale.y));
        ASSERT_OK(driver().key_up("shift"));
        ASSERT_OK(drag_between(*this, kLetters, hale, kDesktop, at(kDesktop, target)));
    }
};

// Documents dropped on a service without the command-file flag: each passed
// as the working directory and its DOS name.
TEST(DesktopServicesAndPrinting, DroppedItemsAreHandedToTheServiceByTheirDosNames) {
    ServicesDesktop m;
    m.drop_both_letters_on("Taker");
    EXPECT_EQ(m.message(), "");
    const std::string directory = "C:\\ARCHIVE\\" + header_value(m, "C:\\ARCHIVE", "Letters", "contents");
    const std::string given = directory + "\\LETTER_T.HDR " + directory + "\\REPLY_TO.HDR";
    EXPECT_THAT(m.titles_of_class("Taker"), ElementsAre(given));
    EXPECT_TRUE(m.item(kDesktop, "Taker").busy);
    EXPECT_THAT(m.busy(kLetters), IsEmpty());
    // Followed until it ends.
    ASSERT_OK(m.driver().menu(given, {"System", "Close"}));
    ASSERT_OK(m.driver().advance(100));
    EXPECT_FALSE(m.item(kDesktop, "Taker").busy);
}

// A DOS file named without an extension, shown on the desktop with its DOS
// files, is handed over with a dot at its end.
TEST(DesktopServicesAndPrinting, ADosNameWithoutADotGetsOne) {
    ServicesDesktop m;
    write_host_file(m.host("C:\\USERS\\DEMO\\DESKTOP") / "README", "Read me first.\r\n");
    ASSERT_OK(m.driver().menu(kDesktop, {"View", "All + DOS Files"}));
    EXPECT_EQ(m.message(), "");
    ASSERT_OK(drag_between(m, kDesktop, m.at(kDesktop, "readme"), kDesktop, m.at(kDesktop, "Taker")));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class("Taker"), ElementsAre("C:\\USERS\\DEMO\\DESKTOP\\README."));
}

// Documents dropped on a service of the command-file flag: the service gets the
// path of a command file named after its program, a line per selected item.
TEST(DesktopServicesAndPrinting, ACommandFileServiceGetsALinePerSelectedItem) {
    ServicesDesktop m;
    m.drop_both_letters_on("Lister");
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class("Lister"), ElementsAre("C:\\USERS\\DEMO\\WINDOWER.cmd"));
    const std::string lines = read_host_file(m.host("C:\\USERS\\DEMO\\WINDOWER.CMD"));
    const std::string place = ":\"C:\\ARCHIVE\\" + header_value(m, "C:\\ARCHIVE", "Letters", "contents") + "\":65808:\"\":\r\n";
    EXPECT_EQ(lines, "48:\"TEXT\":\"Letter to the bank\":\"LETTER_T.HDR\"" + place +
                         "48:\"TEXT\":\"Reply to Mrs Hale\":\"REPLY_TO.HDR\"" + place);
    // The dropped items are as they were, and no longer marked for the carry.
    EXPECT_THAT(m.busy(kLetters), IsEmpty());
    EXPECT_THAT(m.selected(kLetters), ElementsAre("Letter to the bank", "Reply to Mrs Hale"));
}

// Two documents dropped on the printer: 439 names the first, which alone is
// printed (by its editor's open command, none for printing being set).
TEST(DesktopServicesAndPrinting, OnlyTheFirstOfTwoDocumentsIsPrinted) {
    ServicesDesktop m;
    m.drop_both_letters_on("Printer");
    EXPECT_EQ(m.message(), "Printing Letter to the bank|You cannot print more than one document at a time. Only one "
                           "document will be printed.");
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_THAT(m.titles_of_class(kNotepad), ElementsAre("Notepad - LETTER_T.TXT"));
    EXPECT_THAT(m.busy(kLetters), ElementsAre("Letter to the bank"));
    ASSERT_OK(m.driver().menu("Notepad - LETTER_T.TXT", {"File", "Exit"}));
    ASSERT_OK(m.driver().advance(100));
    EXPECT_THAT(m.busy(kLetters), IsEmpty());
}

// Services of the print switch: a document dropped on one is printed with the
// printer it names as the default for as long as its editor runs; a printer
// that is not in [devices] is refused with the service's command.
TEST(DesktopServicesAndPrinting, APrintSwitchServicePrintsOnItsPrinterUntilTheEditorEnds) {
    StartedDesktop m({}, "", [](DesktopMachine& d) {
        add_config_lines(d, "SERVERS",
                         "name=Office printer:command=\"/ps Office,LPT2:\":needscmdfile=n:iconid=111:appl_type=W:\r\n"
                         "name=Nowhere:command=/ps Nowhere:needscmdfile=n:iconid=111:appl_type=W:\r\n");
        add_office_printer();
    });
    const POINT to_do = m.item(kDesktop, "To do").centre;
    ASSERT_OK(drag_between(m, kDesktop, to_do, kDesktop, m.item(kDesktop, "Nowhere").centre));
    EXPECT_EQ(m.message(), "Printing /ps Nowhere|Incorrect print command.");
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_EQ(default_printer(), "Draft,EPSON9,LPT1:");
    EXPECT_THAT(m.titles_of_class(kNotepad), IsEmpty());

    ASSERT_OK(drag_between(m, kDesktop, to_do, kDesktop, m.item(kDesktop, "Office printer").centre));
    EXPECT_EQ(m.message(), "");
    EXPECT_EQ(default_printer(), "Office,HPPCL,LPT2:");
    EXPECT_THAT(m.titles_of_class(kNotepad), ElementsAre("Notepad - TO_DO.TXT"));
    ASSERT_OK(m.driver().menu("Notepad - TO_DO.TXT", {"File", "Exit"}));
    ASSERT_OK(m.driver().advance(100));
    EXPECT_EQ(default_printer(), "Draft,EPSON9,LPT1:");
    EXPECT_FALSE(m.item(kDesktop, "To do").busy);
}

// The printer's icon starts the print manager, followed as any program.
TEST(DesktopServicesAndPrinting, ThePrinterOpensThePrintManager) {
    ServicesDesktop m;
    ASSERT_OK(m.driver().double_click_in(kDesktop, m.at(kDesktop, "Printer").x, m.at(kDesktop, "Printer").y));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class("PrintManager"), ElementsAre("Print Manager"));
    EXPECT_EQ(active_title(), "Print Manager");
    EXPECT_THAT(m.busy(kDesktop), ElementsAre("Printer"));
    ASSERT_OK(m.driver().menu("Print Manager", {"System", "Close"}));
    ASSERT_OK(m.driver().advance(100));
    EXPECT_THAT(m.titles_of_class("PrintManager"), IsEmpty());
    EXPECT_THAT(m.busy(kDesktop), IsEmpty());
}

} // namespace
} // namespace ordano::testing
