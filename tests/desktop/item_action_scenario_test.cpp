// Items moved, copied, filed, deleted, restored and destroyed as a person
// does it: by dragging them between windows and onto icons, by the copy
// mode and by the menu; the questions and refusals on the way, and the
// store on disk afterwards, where nothing is lost or half moved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/desktop/desktop_machine.h"
#include "tests/support/scratch_dir.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

// A compartment's window adds its type in brackets to the title, so this names the window only;
// its icon in the archive window is plain "Letters". The two titles below serve for icon and
// window alike.
constexpr char kLetters[] = "Letters [Section]";
constexpr char kWastebasket[] = "Wastebasket";
constexpr char kTemplates[] = "Templates";

std::string read(const std::filesystem::path& file) { return read_host_file(file); }
void write(const std::filesystem::path& file, const std::string& text) { write_host_file(file, text); }

// Builds a small text document's header. Each record is keyword=value and ends in a colon and a
// line end, the form that value_of takes apart again.
std::string text_header(const std::string& name, const std::string& contents) {
    return "obj_name=" + name + ":\r\ndoc_type=48:\r\ntype_id=TEXT:\r\nicon_id=41:\r\ncontents=" + contents +
           ":\r\nposition=i:\r\n";
}

// A record's value in a header's text; empty when it has none.
std::string value_of(const std::string& header, const std::string& keyword) {
    // The first match counts, so in a header with both obj_name and old_obj_name the object's own
    // name has to come first.
    const auto at = header.find(keyword + "=");
    if (at == std::string::npos) return {};
    const auto start = at + keyword.size() + 1;
    // The value ends at a colon followed by a line end, not at the first colon, so a value may
    // hold colons itself. For "contents=B000.TXT:" the start lies 8 + 1 characters after the match
    // and the result is "B000.TXT".
    return header.substr(start, header.find(":\r\n", start) - start);
}

// The extension is compared in upper case, since the host file's name may be in either case.
bool is_header(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), ::toupper);
    return extension == ".HDR";
}

// The names of the objects whose headers lie in a host directory.
std::vector<std::string> names_in(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    // A directory that does not exist gives an empty list, just as one without headers does. Where
    // the difference matters, a test has to check the directory itself.
    if (!std::filesystem::is_directory(directory)) return names;
    // Only the directory itself is read, so what lies inside a compartment is not counted among
    // the names of the archive around it.
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.is_regular_file() && is_header(entry.path())) names.push_back(value_of(read(entry.path()), "obj_name"));
    // Directory order is not fixed; sorting lets the tests compare the list with ElementsAre.
    std::sort(names.begin(), names.end());
    return names;
}

// The header of the object of that name in a host directory, with its contents file beside it.
std::filesystem::path header_named(const std::filesystem::path& directory, const std::string& name) {
    // Unlike names_in, this needs the directory to exist, as the iterator throws otherwise. When
    // no header bears the name the result is an empty path, and with equal names the first one met
    // is returned.
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (is_header(entry.path()) && value_of(read(entry.path()), "obj_name") == name) return entry.path();
    return {};
}

// Drives a desktop on a machine of its own for each test and compares what the windows show with
// what lies on disk. A test usually opens its windows, acts through the driver, checks the
// message, and then checks titles, busy marks and headers. Item positions are client coordinates
// and drop points are screen coordinates, so the helpers convert between them. Derived fixtures
// prepare files before calling this SetUp or bring the desktop into a further state after it.
class ItemActionScenario : public ::testing::Test {
  protected:
    void SetUp() override { start(); }
    void start() {
        ok(m.driver().start("C:\\ORDANO\\ORDANO.EXE"));
        ASSERT_NE(m.main_window(), 0);
    }
    // ASSERT needs a function returning void, and it leaves only this function: the failure is
    // recorded, but the calling test goes on with its next step.
    void ok(const winsys::driver::Outcome& outcome) { ASSERT_TRUE(outcome.ok()) << outcome.error(); }
    // Works for places whose window bears the same title as their icon on the desktop. A
    // compartment such as Letters does not, which is why open_letters looks for another title.
    void open_place(const char* title) {
        const POINT p = m.item(kDesktop, title).centre;
        ok(m.driver().double_click_in(kDesktop, p.x, p.y));
        ASSERT_NE(m.driver().find_window(title), std::nullopt) << m.driver().describe_windows();
    }
    // Letters opened from the archive window, and moved away from it by its caption.
    void open_letters() {
        open_place(kArchive);
        const POINT p = m.item(kArchive, "Letters").centre;
        ok(m.driver().double_click_in(kArchive, p.x, p.y));
        ASSERT_NE(m.driver().find_window(kLetters), std::nullopt);
        RECT frame;
        GetWindowRect(window(kLetters), &frame);
        // The point to grab lies half a caption's height below the upper frame and midway across
        // the window. The drag takes the window 400 pixels right and 150 down, so that tests can
        // reach items and free places in the archive window behind it.
        const int caption_y = frame.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
        const int caption_x = (frame.left + frame.right) / 2;
        ok(m.driver().drag(caption_x, caption_y, caption_x + 400, caption_y + 150));
    }
    // The window must be open: the result of the search is used without a check.
    HWND window(std::string_view title) { return *m.driver().find_window(title); }
    // The point is taken by value, so the conversion does not touch the caller's copy.
    POINT on_screen(std::string_view in, POINT client) {
        ClientToScreen(window(in), &client);
        return client;
    }
    POINT icon_on_screen(std::string_view in, std::string_view title) {
        return on_screen(in, m.item(in, title).centre);
    }
    // A screen point of the window's client area that no other window covers
    // and, unless asked otherwise, no icon.
    POINT free_point(std::string_view in, bool avoid_icons = true) {
        // Searches from the lower right corner to the left and then upwards, in steps of 8 pixels
        // and keeping 12 from the edges. In a client area of 200 by 100 the first points tried are
        // (188, 88), (180, 88) and so on, then the row at 80.
        const HWND w = window(in);
        RECT client;
        GetClientRect(w, &client);
        for (int y = client.bottom - 12; y > 12; y -= 8) {
            for (int x = client.right - 12; x > 12; x -= 8) {
                POINT p{static_cast<INT>(x), static_cast<INT>(y)};
                // Kept before the conversion: item centres are client coordinates, while
                // WindowFromPoint below needs the screen point.
                const POINT client_point = p;
                ClientToScreen(w, &p);
                bool on_icon = false;
                if (avoid_icons)
                    for (const ItemView& v : m.items(in))
                    on_icon = on_icon || (std::abs(v.centre.x - client_point.x) < 40 && std::abs(v.centre.y - client_point.y) < 40);
                // Comparing the window found at the point with the one asked for leaves out places
                // that another window covers, where a drop would go to the wrong window.
                if (!on_icon && WindowFromPoint(p) == w) return p;
            }
        }
        // Marks the test as failed but does not stop it; the caller goes on with the point (0, 0).
        ADD_FAILURE() << in << " has no free place";
        return POINT{};
    }
    void click_item(std::string_view in, std::string_view title) {
        const POINT p = m.item(in, title).centre;
        ok(m.driver().click_in(in, p.x, p.y));
    }
    // Press on the item, six moves to start the drag, and the release at a screen point.
    void drag_item(std::string_view from, std::string_view title, POINT to) {
        // The centre is read once, before the press. The first moves go one pixel at a time inside
        // the source window; the last move and the release use screen coordinates, because the
        // target may be another window.
        const POINT p = m.item(from, title).centre;
        ok(m.driver().mouse_down_in(from, p.x, p.y));
        for (int n = 1; n <= 6; ++n) ok(m.driver().mouse_move_in(from, p.x + n, p.y));
        ok(m.driver().mouse_move(to.x, to.y));
        ok(m.driver().mouse_up(to.x, to.y));
    }
    // The order is kept as the window holds it, so tests can tell that arriving items are added at
    // the end.
    std::vector<std::string> titles(std::string_view in) {
        std::vector<std::string> t;
        for (const ItemView& v : m.items(in)) t.push_back(v.title);
        return t;
    }
    // Must stay the first member: the paths below are initialised from it, in the order of
    // declaration. As it exists before SetUp runs, derived fixtures can write files before the
    // desktop starts.
    DesktopMachine m;
    const std::filesystem::path archive = m.host("C:\\ARCHIVE");
    const std::filesystem::path letters = m.host("C:\\ARCHIVE\\LETTERS");
    const std::filesystem::path desktop = m.host("C:\\USERS\\DEMO\\DESKTOP");
    const std::filesystem::path waste = m.host("C:\\USERS\\DEMO\\WASTE");
    const std::filesystem::path templates = m.host("C:\\USERS\\DEMO\\TEMPLATE");
};

TEST_F(ItemActionScenario, ADocumentDroppedOnACompartmentIconMovesIntoIt) {
    open_place(kArchive);
    // Both places belong to the archive, so the drop on an icon raises no filing question here.
    drag_item(kArchive, "Price list", icon_on_screen(kArchive, "Letters"));
    // The message is given as caption and text with a bar between them; an empty string means that
    // no message is showing.
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(kArchive), ElementsAre("Letters", "Projects"));
    EXPECT_THAT(names_in(archive), UnorderedElementsAre("Letters", "Projects"));
    EXPECT_THAT(names_in(letters), ElementsAre("Letter to the bank", "Price list", "Reply to Mrs Hale"));
    const auto moved = header_named(letters, "Price list");
    // The header names its contents file without a directory, so the file has to have moved along
    // with the header.
    EXPECT_TRUE(std::filesystem::exists(moved.parent_path() / value_of(read(moved), "contents")));
    // The drag has to give back both the cursor and the mouse capture, or the next click would
    // still go to the source window.
    EXPECT_EQ(m.driver().cursor(), "IDC_ARROW");
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ItemActionScenario, ItemsDraggedIntoAnotherWindowArriveAtTheDropPointTenPixelsApart) {
    open_letters();
    // With everything selected, dragging one item takes the whole selection along.
    ok(m.driver().menu(kLetters, {"Actions", "Select All"}));
    const POINT drop = free_point(kArchive);
    drag_item(kLetters, "Letter to the bank", drop);
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(kLetters), IsEmpty());
    EXPECT_THAT(titles(kArchive), ElementsAre("Letters", "Price list", "Projects", "Letter to the bank", "Reply to Mrs Hale"));
    EXPECT_THAT(m.selected(kArchive), ElementsAre("Letter to the bank", "Reply to Mrs Hale"));
    // The item that was grabbed lands centred on the drop point itself; the next one follows 10
    // pixels to the right and 10 down. The comparison is made on the screen, as the drop point is
    // a screen point.
    const POINT at = on_screen(kArchive, m.item(kArchive, "Letter to the bank").centre);
    EXPECT_EQ(at.x, drop.x);
    EXPECT_EQ(at.y, drop.y);
    const POINT next = on_screen(kArchive, m.item(kArchive, "Reply to Mrs Hale").centre);
    EXPECT_EQ(next.x, drop.x + 10);
    EXPECT_EQ(next.y, drop.y + 10);
    EXPECT_THAT(names_in(letters), IsEmpty());
    EXPECT_THAT(names_in(archive), UnorderedElementsAre("Letters", "Price list", "Projects", "Letter to the bank", "Reply to Mrs Hale"));
}

TEST_F(ItemActionScenario, ACompartmentRefusedByItsLevelStaysWhileTheDocumentBesideItGoes) {
    open_letters();
    // Control held during the clicks adds the second item to the selection instead of replacing
    // the first. It is released before the drag starts.
    ok(m.driver().key_down("ctrl"));
    click_item(kArchive, "Price list");
    click_item(kArchive, "Projects");
    ok(m.driver().key_up("ctrl"));
    drag_item(kArchive, "Price list", free_point(kLetters));
    // Projects is a Section as Letters is: it cannot go into it.
    EXPECT_EQ(m.message(), " Projects|The compartment where you want to store this cannot contain a compartment of this type.");
    ok(m.driver().press("OK"));
    EXPECT_THAT(titles(kArchive), ElementsAre("Letters", "Projects"));
    EXPECT_THAT(titles(kLetters), ElementsAre("Letter to the bank", "Reply to Mrs Hale", "Price list"));
    EXPECT_THAT(m.busy(kArchive), ElementsAre("Letters")); // its window is open
    EXPECT_THAT(names_in(letters), UnorderedElementsAre("Letter to the bank", "Reply to Mrs Hale", "Price list"));
    EXPECT_THAT(names_in(archive), UnorderedElementsAre("Letters", "Projects"));
    const auto projects = header_named(archive, "Projects");
    // A compartment keeps its contents in a directory named like its header without the extension.
    // Reports still lying there shows that the refusal came before any part of Projects was moved.
    EXPECT_THAT(names_in(projects.parent_path() / projects.stem()), ElementsAre("Reports"));
}

TEST_F(ItemActionScenario, TheCopyModeCopiesOntoTheDesktopAndLeavesTheOriginal) {
    open_place(kArchive);
    click_item(kArchive, "Price list");
    // The copy mode needs no drag: after the key, a plain click chooses where the copy goes.
    ok(m.driver().key("F8"));
    const POINT drop = free_point(kDesktop);
    ok(m.driver().click(drop.x, drop.y));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(kArchive), Contains("Price list"));
    EXPECT_THAT(titles(kDesktop), Contains("Price list"));
    EXPECT_THAT(m.busy(kArchive), IsEmpty());
    EXPECT_THAT(names_in(archive), Contains("Price list"));
    EXPECT_THAT(names_in(desktop), Contains("Price list"));
    const auto copy = header_named(desktop, "Price list");
    // The contents are read beside the new header, so this proves that the document's text was
    // copied into the desktop's directory and not only its header.
    EXPECT_EQ(read(copy.parent_path() / value_of(read(copy), "contents")), "Paper, A4, 500 sheets: 4.20\r\n");
}

TEST_F(ItemActionScenario, ACopyIntoItsOwnWindowIsRefusedByNameAndCopiesNothing) {
    open_place(kArchive);
    click_item(kArchive, "Price list");
    ok(m.driver().key("F8"));
    // Nothing changes between the two searches, so both give the same point and x and y belong
    // together.
    ok(m.driver().click(free_point(kArchive).x, free_point(kArchive).y));
    // The name is in use (309): the rename dialog, which cannot be made yet (307).
    EXPECT_EQ(m.message(), "|Out of memory. Try closing some windows.");
    ok(m.driver().press("OK"));
    EXPECT_THAT(titles(kArchive), ElementsAre("Letters", "Price list", "Projects"));
    EXPECT_THAT(names_in(archive), UnorderedElementsAre("Letters", "Price list", "Projects"));
    EXPECT_THAT(m.busy(kArchive), IsEmpty());
}

TEST_F(ItemActionScenario, DeleteMovesIntoTheWastebasketAndRestorePutsItBack) {
    click_item(kDesktop, "To do");
    ok(m.driver().key("Delete"));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(kDesktop), Not(Contains("To do")));
    EXPECT_THAT(names_in(desktop), IsEmpty());
    EXPECT_THAT(names_in(waste), UnorderedElementsAre("Old notes", "To do"));
    const std::string wasted = read(header_named(waste, "To do"));
    // The header keeps who deleted the item and where it lay, which is what Restore has to go by.
    EXPECT_EQ(value_of(wasted, "wasted_uid_name"), "demo");
    EXPECT_EQ(value_of(wasted, "old_location"), "288");

    // The window is opened only now, so the deletion above was made while the wastebasket had
    // none.
    open_place(kWastebasket);
    click_item(kWastebasket, "To do");
    ok(m.driver().menu(kWastebasket, {"Actions", "Restore"}));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(kWastebasket), ElementsAre("Old notes"));
    EXPECT_THAT(names_in(waste), ElementsAre("Old notes"));
    EXPECT_THAT(names_in(desktop), ElementsAre("To do"));
    // Announced: the desktop shows it again at the end of its items, selected.
    EXPECT_EQ(titles(kDesktop).back(), "To do");
    EXPECT_THAT(m.selected(kDesktop), ElementsAre("To do"));
    const auto back = header_named(desktop, "To do");
    // value_of gives an empty text for a record without a value and for one that is gone, so
    // either form passes.
    EXPECT_EQ(value_of(read(back), "wasted_uid_name"), "");
    EXPECT_TRUE(std::filesystem::exists(back.parent_path() / value_of(read(back), "contents")));
}

TEST_F(ItemActionScenario, FilingANeverFiledDocumentSays321AndLeavesIt) {
    click_item(kDesktop, "To do");
    ok(m.driver().menu(kDesktop, {"Actions", "File"}));
    // The caption holds only the item's title behind a space here, whereas the filing question
    // puts "Filing" before it.
    EXPECT_EQ(m.message(),
              " To do|You cannot use the File option on an item that has not already been filed. \rMove it to an open compartment.");
    ok(m.driver().press("OK"));
    EXPECT_THAT(titles(kDesktop), Contains("To do"));
    EXPECT_THAT(names_in(desktop), ElementsAre("To do"));
    EXPECT_THAT(m.busy(kDesktop), IsEmpty());
}

// A letter taken from its compartment onto the desktop: the desktop records where it came from.
class FilingScenario : public ItemActionScenario {
  protected:
    // The order counts: the desktop must be running before Letters can be opened, and the letter
    // must be dragged out while its window is still there. The checks confirm that the header
    // holds old_path, without which the tests below would meet a document that was never filed.
    void SetUp() override {
        ItemActionScenario::SetUp();
        open_letters();
        drag_item(kLetters, "Letter to the bank", free_point(kDesktop));
        ASSERT_EQ(m.message(), "");
        ASSERT_THAT(names_in(desktop), UnorderedElementsAre("Letter to the bank", "To do"));
        ASSERT_EQ(value_of(read(header_named(desktop, "Letter to the bank")), "old_path"), "LETTERS");
        // The windows of the archive closed again: the desktop is where the user works.
        ok(m.driver().menu(kLetters, {"System", "Close"}));
        ok(m.driver().menu(kArchive, {"System", "Close"}));
    }
};

TEST_F(FilingScenario, FileSays442WithThePlaceAndPutsItBack) {
    click_item(kDesktop, "Letter to the bank");
    ok(m.driver().menu(kDesktop, {"Actions", "File"}));
    // The place is the archive's name and the compartment's, joined as the place text does it. The
    // question comes before the move, which waits for OK.
    EXPECT_EQ(m.message(), "Filing Letter to the bank|Item will be filed in previous location: Office archive - Letters");
    ok(m.driver().press("OK"));
    EXPECT_THAT(titles(kDesktop), Not(Contains("Letter to the bank")));
    EXPECT_THAT(names_in(desktop), ElementsAre("To do"));
    EXPECT_THAT(names_in(letters), ElementsAre("Letter to the bank", "Reply to Mrs Hale"));
}

TEST_F(FilingScenario, DroppedOnAnArchiveIconTheSamePlaceIsNamedAndCancelLeavesIt) {
    drag_item(kDesktop, "Letter to the bank", icon_on_screen(kDesktop, kArchive));
    // The icon stands for the whole archive, yet the recorded compartment is what the question
    // names and where the letter goes.
    EXPECT_EQ(m.message(), "Filing Letter to the bank|Item will be filed in previous location: Office archive - Letters");
    ok(m.driver().press("Cancel"));
    EXPECT_THAT(titles(kDesktop), Contains("Letter to the bank"));
    EXPECT_THAT(names_in(desktop), UnorderedElementsAre("Letter to the bank", "To do"));
    EXPECT_THAT(m.busy(kDesktop), IsEmpty());
    // The same drag again shows that Cancel left no mark on the letter that would keep it from
    // being taken a second time.
    drag_item(kDesktop, "Letter to the bank", icon_on_screen(kDesktop, kArchive));
    ok(m.driver().press("OK"));
    EXPECT_THAT(names_in(letters), ElementsAre("Letter to the bank", "Reply to Mrs Hale"));
    EXPECT_THAT(names_in(archive), Not(Contains("Letter to the bank")));
}

TEST_F(FilingScenario, DroppedOnAnotherPlaceItIsFiledElsewhereAfter469) {
    // The templates are not where the letter was filed, so the text adds that the place is in
    // another archive. OK still puts it into Letters and not into the place it was dropped on.
    drag_item(kDesktop, "Letter to the bank", icon_on_screen(kDesktop, kTemplates));
    EXPECT_EQ(m.message(), "Filing Letter to the bank|Item will be filed in previous location, which is not in this "
                           "archive but in: Office archive - Letters");
    // The directory for the pictures may not exist yet; creating it again when it does is
    // harmless.
    std::filesystem::create_directories(ORDANO_ARTIFACTS);
    ok(m.driver().screenshot(std::filesystem::path(ORDANO_ARTIFACTS) / "desktop_filed_elsewhere_469.png"));
    ok(m.driver().press("OK"));
    EXPECT_THAT(titles(kDesktop), Not(Contains("Letter to the bank")));
    EXPECT_THAT(names_in(letters), ElementsAre("Letter to the bank", "Reply to Mrs Hale"));
    EXPECT_THAT(names_in(templates), UnorderedElementsAre("Letter", "Memo"));
}

TEST_F(ItemActionScenario, ANeverFiledDocumentDroppedOnAnArchiveIconGoesToItsTopWithoutAQuestion) {
    // The same drag as with the filed letter, but "To do" has no recorded place to ask about, so
    // the drop itself decides.
    drag_item(kDesktop, "To do", icon_on_screen(kDesktop, kArchive));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(kDesktop), Not(Contains("To do")));
    EXPECT_THAT(names_in(archive), UnorderedElementsAre("Letters", "Price list", "Projects", "To do"));
    EXPECT_THAT(names_in(desktop), IsEmpty());
}

// A second archive beside the first, in the user's settings before the start.
class TwoArchivesScenario : public ItemActionScenario {
  protected:
    // The directory and the settings have to be ready before the base SetUp starts the desktop,
    // which shows an icon for the second archive only if it knows of it by then.
    void SetUp() override {
        std::filesystem::create_directories(m.host("C:\\") / "ARCH2");
        const auto settings = m.host("C:\\USERS\\DEMO\\ORDANO.INI");
        std::string ini = read(settings);
        const auto name = ini.find("archive_name=");
        ASSERT_NE(name, std::string::npos) << ini;
        // Two is added to step over the line end, so the new lines start on a line of their own
        // directly after the first archive's name.
        const auto end = ini.find("\r\n", name) + 2;
        ini.insert(end, "archive2=C:\\ARCH2\r\narchive2_name=\"Second archive\"\r\n");
        write(settings, ini);
        ItemActionScenario::SetUp();
        // Looking up the icon throws when it is missing, so this stops here, with the settings
        // printed, if the second archive was not taken up.
        ASSERT_NO_THROW(m.item(kDesktop, "Second archive")) << ini;
        open_letters();
        drag_item(kLetters, "Letter to the bank", free_point(kDesktop));
        ASSERT_EQ(m.message(), "");
        ok(m.driver().menu(kLetters, {"System", "Close"}));
        ok(m.driver().menu(kArchive, {"System", "Close"}));
    }
};

TEST_F(TwoArchivesScenario, DroppedOnTheOtherArchiveItIsFiledBackIntoItsCompartmentAfter469) {
    drag_item(kDesktop, "Letter to the bank", icon_on_screen(kDesktop, "Second archive"));
    EXPECT_EQ(m.message(), "Filing Letter to the bank|Item will be filed in previous location, which is not in this "
                           "archive but in: Office archive - Letters");
    ok(m.driver().press("OK"));
    EXPECT_THAT(names_in(letters), ElementsAre("Letter to the bank", "Reply to Mrs Hale"));
    // The second archive, though it was the target of the drop, receives nothing.
    EXPECT_THAT(names_in(m.host("C:\\ARCH2")), IsEmpty());
    EXPECT_THAT(titles(kDesktop), Not(Contains("Letter to the bank")));
}

TEST_F(ItemActionScenario, ATemplateDroppedOnACompartmentIconIsRefusedWith468) {
    open_place(kArchive);
    open_place(kTemplates);
    // An icon as the target is what brings the refusal; the message itself sends the user to an
    // open window instead.
    drag_item(kTemplates, "Letter", icon_on_screen(kArchive, "Letters"));
    EXPECT_EQ(m.message(), " Letter|You cannot do this. If you want to create a new document or compartment, drag "
                           "this template to an open window.");
    ok(m.driver().press("OK"));
    EXPECT_THAT(titles(kTemplates), ElementsAre("Letter", "Memo"));
    EXPECT_THAT(m.busy(kTemplates), IsEmpty());
    EXPECT_THAT(names_in(templates), UnorderedElementsAre("Letter", "Memo"));
    EXPECT_THAT(names_in(letters), ElementsAre("Letter to the bank", "Reply to Mrs Hale"));
}

// A template is not moved by a command; its mark goes with the step, since
// no template drop follows a command. The templates' menu offers neither
// To Desktop nor File: another program sends them.
TEST_F(ItemActionScenario, ToDesktopAndFileOnATemplateLeaveItUnmarked) {
    open_place(kTemplates);
    click_item(kTemplates, "Letter");
    // Both commands run on one selection without a new click in between, so the second also shows
    // that the first left the template selected and unmarked.
    for (WPARAM command : {1108, 1103}) {
        // A posted message is handled later, so the checks have to wait until the desktop is idle.
        PostMessage(window(kTemplates), WM_COMMAND, command, 0);
        ok(m.driver().wait_idle());
        EXPECT_EQ(m.message(), "") << command;
        EXPECT_THAT(m.busy(kTemplates), IsEmpty()) << command;
    }
    EXPECT_THAT(titles(kTemplates), ElementsAre("Letter", "Memo"));
    EXPECT_THAT(names_in(templates), UnorderedElementsAre("Letter", "Memo"));
    EXPECT_THAT(names_in(desktop), ElementsAre("To do"));
    // Selected as it was, the next command takes it: Delete is allowed.
    EXPECT_THAT(m.selected(kTemplates), ElementsAre("Letter"));
    ok(m.driver().key("Delete"));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(names_in(templates), ElementsAre("Memo"));
    EXPECT_THAT(names_in(waste), UnorderedElementsAre("Letter", "Old notes"));
    EXPECT_THAT(m.busy(kTemplates), IsEmpty());
}

// A DOS file whose DOS name is in use where it goes (302) is asked a new
// name in the rename dialog, which cannot be made yet (307); it stays.
TEST_F(ItemActionScenario, ADosFileWhoseNameIsTakenThereGoesToTheRenameDialog) {
    // The two files hold different texts, so an overwrite in either direction would show in the
    // checks at the end.
    write(desktop / "NOTE.TXT", "mine\r\n");
    write(archive / "NOTE.TXT", "theirs\r\n");
    open_place(kArchive);
    // DOS files appear on the desktop only in this view, and under a name in lower case, which is
    // why the drag asks for "note.txt".
    ok(m.driver().menu(kDesktop, {"View", "All + DOS Files"}));
    drag_item(kDesktop, "note.txt", free_point(kArchive));
    EXPECT_EQ(m.message(), "|Out of memory. Try closing some windows.");
    ok(m.driver().press("OK"));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(kDesktop), Contains("note.txt"));
    EXPECT_THAT(m.busy(kDesktop), ElementsAre(kArchive)); // its window is open
    EXPECT_EQ(read(desktop / "NOTE.TXT"), "mine\r\n");
    EXPECT_EQ(read(archive / "NOTE.TXT"), "theirs\r\n");
}

// Destroyed meanwhile by someone else: the failure names the item under
// "Destroying", and the item's mark goes.
TEST_F(ItemActionScenario, ADestroyThatFailsIsToldWithTheItemsTitle) {
    open_place(kWastebasket);
    click_item(kWastebasket, "Old notes");
    ok(m.driver().key("Delete"));
    ASSERT_EQ(m.message(), "Destroying Old notes (+......)|This action cannot be undone.\rDo you want to continue?");
    // The header goes while the question is still showing, so the item was there when Delete took
    // it and is missing only when Yes carries the action out.
    std::filesystem::remove(waste / "OLD_NOTE.HDR");
    ok(m.driver().press("Yes"));
    EXPECT_EQ(m.message(), "Destroying Old notes|The file or directory of this item does not exist.");
    ok(m.driver().press("OK"));
    EXPECT_EQ(m.message(), "");
    // The item remains in the window although its header is gone: a failed destroy does not take
    // it out of the list.
    EXPECT_THAT(titles(kWastebasket), ElementsAre("Old notes"));
    EXPECT_THAT(m.busy(kWastebasket), IsEmpty());
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(m.driver().cursor(), "IDC_ARROW");
}

TEST_F(ItemActionScenario, ItemsOfTheWastebasketDroppedOnItsIconStayWithoutAWord) {
    open_place(kWastebasket);
    (void)m.driver().take_beeps();
    // The beeps so far were taken off just before, so any heard afterwards would come from this
    // drop. The icon is the wastebasket's own, so the plan is to do nothing, and no refusal is
    // told.
    drag_item(kWastebasket, "Old notes", icon_on_screen(kDesktop, kWastebasket));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.driver().take_beeps(), IsEmpty());
    EXPECT_THAT(titles(kWastebasket), ElementsAre("Old notes"));
    EXPECT_THAT(m.busy(kWastebasket), IsEmpty());
    EXPECT_THAT(names_in(waste), ElementsAre("Old notes"));
}

TEST_F(ItemActionScenario, ToDesktopTakesTheItemOutOfTheArchive) {
    open_place(kArchive);
    click_item(kArchive, "Price list");
    ok(m.driver().menu(kArchive, {"Actions", "To Desktop"}));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(kArchive), ElementsAre("Letters", "Projects"));
    EXPECT_THAT(names_in(desktop), UnorderedElementsAre("Price list", "To do"));
    // Announced: the desktop shows it at the end of its items.
    EXPECT_EQ(titles(kDesktop).back(), "Price list");
    // The sum is 65808 and the header keeps it as decimal text, so the comparison is between
    // strings.
    EXPECT_EQ(value_of(read(header_named(desktop, "Price list")), "old_location"), std::to_string(272 + 65536));
}

// "To do" was opened with backup before: its older copy lies in the wastebasket.
class OlderBackupScenario : public ItemActionScenario {
  protected:
    // Builds the pair by hand before the desktop starts: the copy in the wastebasket has the same
    // file names as the document, and the document's header gets a waste_path that leads to it.
    // Opening the wastebasket then confirms that both of its items are shown.
    void SetUp() override {
        const auto todo = header_named(desktop, "To do");
        ASSERT_FALSE(todo.empty());
        const std::string contents = value_of(read(todo), "contents");
        // text_header writes obj_name first, so value_of finds it before the old_obj_name added
        // here.
        write(waste / todo.filename(), text_header("To do", contents) +
                                           "old_obj_name=To do:\r\nold_location=288:\r\nwasted_uid_name=demo:\r\n");
        write(waste / contents, "- call the printer\r\n");
        write(todo, read(todo) + "waste_path=" + todo.filename().string() + ":\r\n");
        ItemActionScenario::SetUp();
        open_place(kWastebasket);
        ASSERT_THAT(titles(kWastebasket), ElementsAre("Old notes", "To do"));
        // Read before any test acts, while the document still lies on the desktop; the tests
        // compare it with what the wastebasket holds afterwards.
        original = read(desktop / contents);
        older = todo.filename().string();
    }
    // The contents of the one "To do" the wastebasket holds.
    std::string contents_in_waste() {
        // The header is looked up by the object's name, so the text is found whatever DOS name the
        // copy has been given.
        const auto header = header_named(waste, "To do");
        return read(waste / value_of(read(header), "contents"));
    }
    std::string original;
    std::string older; // the older copy's DOS name
};

TEST_F(OlderBackupScenario, DeleteReplacesTheOlderCopyAndTheWastebasketKeepsOneItemForIt) {
    click_item(kDesktop, "To do");
    ok(m.driver().key("Delete"));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(kDesktop), Not(Contains("To do")));
    // The wastebasket's window is open during the deletion, so it has to show the new copy in
    // place of the old one and not beside it.
    EXPECT_THAT(titles(kWastebasket), ElementsAre("Old notes", "To do"));
    EXPECT_THAT(names_in(waste), ElementsAre("Old notes", "To do"));
    // The older copy had another text, so equal contents prove that the newer document replaced it
    // and not the reverse.
    EXPECT_EQ(contents_in_waste(), original);
    // The newer copy took the older one's DOS name: the notice found its item.
    EXPECT_EQ(m.item(kWastebasket, "To do").dos_name, older);
}

TEST_F(OlderBackupScenario, DroppedIntoTheWastebasketWindowTheNewCopyTakesTheOlderOnesPlace) {
    const POINT drop = free_point(kWastebasket);
    drag_item(kDesktop, "To do", drop);
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(kWastebasket), ElementsAre("Old notes", "To do"));
    // Taking over the older copy's item does not keep the older position: the item stands where it
    // was dropped.
    const POINT at = on_screen(kWastebasket, m.item(kWastebasket, "To do").centre);
    EXPECT_EQ(at.x, drop.x);
    EXPECT_EQ(at.y, drop.y);
    EXPECT_THAT(names_in(waste), ElementsAre("Old notes", "To do"));
    EXPECT_EQ(contents_in_waste(), original);
    EXPECT_THAT(names_in(desktop), IsEmpty());
}

// Three more in the wastebasket before the desktop starts.
class DestroyScenario : public ItemActionScenario {
  protected:
    // The files are written first so that the wastebasket holds three items when its window opens.
    // The selection of all three is left standing for the tests, which begin directly with Delete.
    void SetUp() override {
        for (const char* name : {"Draft", "Memo copy"}) {
            // The first four letters serve as the DOS name: "Memo copy" gives Memo.HDR and
            // Memo.TXT.
            const std::string base = std::string(name).substr(0, 4);
            write(waste / (base + ".HDR"), text_header(name, base + ".TXT"));
            write(waste / (base + ".TXT"), "x");
        }
        ItemActionScenario::SetUp();
        open_place(kWastebasket);
        // Makes sure that the contents file is there at the start, so that its absence after Yes
        // means something.
        ASSERT_TRUE(std::filesystem::exists(waste / "OLD_NOTE.TXT"));
        ok(m.driver().menu(kWastebasket, {"Actions", "Select All"}));
        ASSERT_THAT(m.selected(kWastebasket), ElementsAre("Draft", "Memo copy", "Old notes"));
    }
};

TEST_F(DestroyScenario, DeleteInTheWastebasketAsksOnceAndNoDestroysNothing) {
    ok(m.driver().key("Delete"));
    // One question covers the whole selection: the caption names the first item and the dots stand
    // for the others.
    EXPECT_EQ(m.message(), "Destroying Draft (+......)|This action cannot be undone.\rDo you want to continue?");
    std::filesystem::create_directories(ORDANO_ARTIFACTS);
    ok(m.driver().screenshot(std::filesystem::path(ORDANO_ARTIFACTS) / "desktop_destroy_question.png"));
    ok(m.driver().press("No"));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.busy(kWastebasket), IsEmpty());
    EXPECT_THAT(titles(kWastebasket), ElementsAre("Draft", "Memo copy", "Old notes"));
    EXPECT_THAT(names_in(waste), ElementsAre("Draft", "Memo copy", "Old notes"));
    // The mouse and the cursor are free again: a menu works at once and a
    // click in another window goes there.
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(m.driver().cursor(), "IDC_ARROW");
    ok(m.driver().menu(kWastebasket, {"Actions", "Deselect All"}));
    EXPECT_THAT(m.selected(kWastebasket), IsEmpty());
    click_item(kDesktop, "To do");
    EXPECT_THAT(m.selected(kDesktop), ElementsAre("To do"));
    EXPECT_EQ(GetActiveWindow(), m.main_window());
}

TEST_F(DestroyScenario, YesDestroysEveryMarkedItemWithItsContents) {
    // The menu is used here and the key in the test before; both lead to the same question.
    ok(m.driver().menu(kWastebasket, {"Actions", "Delete"}));
    ok(m.driver().press("Yes"));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(kWastebasket), IsEmpty());
    EXPECT_THAT(names_in(waste), IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(waste / "DRAF.TXT"));
    EXPECT_FALSE(std::filesystem::exists(waste / "OLD_NOTE.TXT"));
}

TEST_F(ItemActionScenario, AFullWindowSays444AndNothingMoves) {
    // With the two letters already there, 98 more make exactly 100, the limit that the message
    // names. They are written before the window is opened, so that it reads them all.
    for (int n = 0; n < 98; ++n) {
        // Room for eight characters and the closing zero; the names made here run from B000 to
        // B097 and use four.
        char base[9];
        std::snprintf(base, sizeof base, "B%03d", n);
        write(letters / (std::string(base) + ".HDR"), text_header(std::string("Letter ") + base, std::string(base) + ".TXT"));
        write(letters / (std::string(base) + ".TXT"), "x");
    }
    open_letters();
    ASSERT_EQ(m.items(kLetters).size(), 100u);
    // Icons are allowed under the drop point because a hundred of them may leave no place that is
    // 40 pixels clear.
    drag_item(kArchive, "Price list", free_point(kLetters, false));
    // The caption names the full window and not the item that was dragged.
    EXPECT_EQ(m.message(), " Letters [Section]|This window is full. A window cannot contain more than 100 items.");
    ok(m.driver().press("OK"));
    EXPECT_THAT(titles(kArchive), Contains("Price list"));
    EXPECT_THAT(m.busy(kArchive), ElementsAre("Letters")); // its window is open
    EXPECT_THAT(names_in(archive), UnorderedElementsAre("Letters", "Price list", "Projects"));
    EXPECT_EQ(names_in(letters).size(), 100u);
}

} // namespace
} // namespace ordano::testing
