// NOTEPAD.EXE driven as a person would: started on a file, the text changed
// by typing, saved and asked about through its menus, keys and dialogs, and
// the host files checked after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenarios/notepad/notepad_machine.h"
#include "winsys/display/screenshot.h"

namespace ordano::scenarios {
namespace {

// Ends with a line break, so text typed at the end starts a line of its own and the saved file is
// exactly kNote plus what was typed.
constexpr char kNote[] = "First line\r\nSecond line\r\n";

// A machine with C:\NOTE.TXT and Notepad started on it.
struct OpenNote {
    NotepadMachine m;
    // EXPECT rather than ASSERT: a fatal assertion returns from its function, which a constructor
    // does not allow. A failed start is reported and the test goes on to its own checks.
    OpenNote() {
        m.write_file("NOTE.TXT", kNote);
        EXPECT_TRUE(m.driver().start("NOTEPAD.EXE C:\\NOTE.TXT").ok());
    }
    // Types a third line at the end of the text.
    void add_line() {
        // The caret is moved first because typing goes in where it stands. Enter adds "\r\n", so
        // the text becomes kNote + "Third line\r\n". A failed ASSERT here leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(m.driver().key("ctrl+end").ok());
        ASSERT_TRUE(m.driver().type("Third line").ok());
        ASSERT_TRUE(m.driver().key("enter").ok());
    }
};

TEST(NotepadScenario, StartsOnTheFileNamedOnItsCommandLine) {
    OpenNote n;
    EXPECT_EQ(n.m.title(), "Notepad - NOTE.TXT");
    EXPECT_EQ(n.m.text(), kNote);
    EXPECT_EQ(n.m.box_text(), "");
}

// Every way a person saves: the File menu by its keys, the accelerator, the mouse.
// `type` takes UTF-8 and types each character's ANSI code (Alt and the
// keypad for those the US keys lack); the file keeps the ANSI bytes.
TEST(NotepadScenario, TypedAccentedLettersAndTheEuroSignAreTheMachinesAnsiCharacters) {
    OpenNote n;
    ASSERT_TRUE(n.m.driver().key("ctrl+end").ok());
    ASSERT_TRUE(n.m.driver().type("caf\xC3\xA9 \xC3\xBC\xC3\x9F \xE2\x82\xAC" "5").ok()); // café üß €5
    // The 5 after the last Alt reached the text: the Alt presses opened no menu.
    EXPECT_EQ(n.m.text(), std::string(kNote) + "caf\xE9 \xFC\xDF \x80" "5");
    EXPECT_EQ(n.m.box_text(), "");
}

// Every way a person saves: the File menu by its keys, the accelerator, the mouse.
TEST(NotepadScenario, TypedTextIsSavedIntoTheHostFileEveryWay) {
    struct Way {
        const char* name;
        std::vector<std::string> keys; // empty: the menu by the mouse
    };
    // The first two rows send their one key string; the empty list sends the third through the
    // driver's menu call instead.
    const std::vector<Way> ways = {{"alt+f s", {"alt+f s"}}, {"ctrl+s", {"ctrl+s"}}, {"menu", {}}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // A new machine for each way, since the pass ends with Notepad closed and the file
        // changed.
        OpenNote n;
        n.add_line();
        EXPECT_EQ(n.m.read_file("NOTE.TXT"), kNote) << "nothing is written before Save";
        if (way.keys.empty()) ASSERT_TRUE(n.m.driver().menu("Notepad", {"File", "Save"}).ok());
        else ASSERT_TRUE(n.m.driver().key(way.keys.front()).ok());
        // Read from the host file, so this shows that the text reached the disk and not only that
        // Notepad took the command.
        EXPECT_EQ(n.m.read_file("NOTE.TXT"), std::string(kNote) + "Third line\r\n");
        EXPECT_EQ(n.m.box_text(), "");
        // Saved, the text goes without a question.
        ASSERT_TRUE(n.m.driver().key("alt+f x").ok());
        EXPECT_EQ(n.m.box_text(), "");
        EXPECT_EQ(n.m.window("Notepad"), 0);
    }
}

TEST(NotepadScenario, ExitAsksAboutUnsavedTextNamingTheFile) {
    struct Answer {
        const char* button;
        bool saved;
        bool closed;
    };
    // Yes writes and closes, No closes without writing, Cancel does neither. The file and the
    // window are checked separately because No and Cancel leave the same file and differ only in
    // whether Notepad is still there.
    for (const Answer answer : {Answer{"Yes", true, true}, Answer{"No", false, true}, Answer{"Cancel", false, false}}) {
        SCOPED_TRACE(answer.button);
        OpenNote n;
        n.add_line();
        ASSERT_TRUE(n.m.driver().key("alt+f x").ok());
        // The question gives the full path, while the title bar shows only NOTE.TXT.
        EXPECT_EQ(n.m.box_text(), "The text in the C:\\NOTE.TXT file has changed.\n\nDo you want to save the changes?");
        ASSERT_TRUE(n.m.driver().press(answer.button).ok());
        EXPECT_EQ(n.m.read_file("NOTE.TXT"), answer.saved ? std::string(kNote) + "Third line\r\n" : kNote);
        EXPECT_EQ(n.m.window("Notepad") == 0, answer.closed);
        EXPECT_EQ(n.m.box_text(), "");
    }
}

TEST(NotepadScenario, NewAsksFirstAndStartsUntitled) {
    OpenNote n;
    n.add_line();
    ASSERT_TRUE(n.m.driver().key("alt+f n").ok());
    // Only the path is looked for here; the exact wording is checked in the test of Exit.
    EXPECT_NE(n.m.box_text().find("C:\\NOTE.TXT"), std::string::npos);
    ASSERT_TRUE(n.m.driver().press("No").ok());
    EXPECT_EQ(n.m.title(), "Notepad - (Untitled)");
    EXPECT_EQ(n.m.text(), "");
    // An untitled text asks under its own name.
    ASSERT_TRUE(n.m.driver().type("x").ok());
    // Leaves by the window's own close key instead of the File menu, and must meet the same
    // question.
    ASSERT_TRUE(n.m.driver().key("alt+f4").ok());
    EXPECT_EQ(n.m.box_text(), "The text in the (Untitled) file has changed.\n\nDo you want to save the changes?");
    ASSERT_TRUE(n.m.driver().press("No").ok());
    EXPECT_EQ(n.m.window("Notepad"), 0);
}

// The File Name edit's text is selected when the dialog opens and after each
// directory change, so what a person types replaces it.
TEST(NotepadScenario, TypingInTheFileDialogsReplacesTheNameShown) {
    NotepadMachine m;
    m.write_file("DOCS\\OLD.TXT", "old");
    ASSERT_TRUE(m.driver().start("NOTEPAD.EXE").ok());
    ASSERT_TRUE(m.driver().type("A memo").ok());
    ASSERT_TRUE(m.driver().key("ctrl+s").ok());
    ASSERT_NE(m.window("Save As"), 0);
    ASSERT_TRUE(m.driver().type("C:\\DOCS").ok());
    ASSERT_TRUE(m.driver().key("enter").ok());
    const auto edits = m.children("Save As", "edit");
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits.front().title, "*.TXT");
    // The pattern is selected again: a full path typed over it saves there.
    ASSERT_TRUE(m.driver().type("C:\\DOCS\\FULL.TXT").ok());
    ASSERT_TRUE(m.driver().key("enter").ok());
    EXPECT_EQ(m.window("Save As"), 0);
    EXPECT_EQ(m.read_file("DOCS\\FULL.TXT"), "A memo");
    EXPECT_EQ(m.title(), "Notepad - FULL.TXT");

    ASSERT_TRUE(m.driver().key("alt+f o").ok());
    ASSERT_NE(m.window("Open"), 0);
    ASSERT_TRUE(m.driver().type("C:\\DOCS\\OLD.TXT").ok());
    ASSERT_TRUE(m.driver().key("enter").ok());
    EXPECT_EQ(m.window("Open"), 0);
    EXPECT_EQ(m.title(), "Notepad - OLD.TXT");
    EXPECT_EQ(m.text(), "old");
}

TEST(NotepadScenario, SaveOfAnUntitledTextAsksForANameThroughTheDirectoryLists) {
    NotepadMachine m;
    // Writing the file also creates DOCS on the host, which gives the dialog a directory to list
    // and, later, a file to collide with.
    m.write_file("DOCS\\OLD.TXT", "old");
    ASSERT_TRUE(m.driver().start("NOTEPAD.EXE").ok());
    EXPECT_EQ(m.title(), "Notepad - (Untitled)");
    ASSERT_TRUE(m.driver().type("A memo").ok());
    ASSERT_TRUE(m.driver().key("ctrl+s").ok());
    ASSERT_NE(m.window("Save As"), 0);
    // A directory typed lists it: its file in the file list, the pattern back in the name.
    ASSERT_TRUE(m.driver().key("home shift+end").ok());
    // The keys before this select the whole name field, so the typed path replaces what was there
    // instead of being added to it.
    ASSERT_TRUE(m.driver().type("C:\\DOCS").ok());
    ASSERT_TRUE(m.driver().key("enter").ok());
    // Enter on a directory must not save or close: the dialog stays, now showing that directory.
    ASSERT_NE(m.window("Save As"), 0);
    const auto lists = m.children("Save As", "listbox");
    ASSERT_EQ(lists.size(), 2u);
    const auto statics = m.children("Save As", "static");
    bool shows_path = false;
    // The path is shown in lower case although it was typed in capitals, and any one of the static
    // texts may carry it.
    for (const auto& s : statics) shows_path |= s.title == "c:\\docs";
    EXPECT_TRUE(shows_path);
    const auto edits = m.children("Save As", "edit");
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits.front().title, "*.TXT");
    // A name without an extension gets .TXT, in the directory listed.
    ASSERT_TRUE(m.driver().key("home shift+end").ok());
    ASSERT_TRUE(m.driver().type("memo").ok());
    ASSERT_TRUE(m.driver().key("enter").ok());
    EXPECT_EQ(m.window("Save As"), 0);
    // "memo" gains its extension and capitals and lands in DOCS, which shows that the directory
    // listed earlier was kept as the base for the name.
    EXPECT_EQ(m.read_file("DOCS\\MEMO.TXT"), "A memo");
    EXPECT_EQ(m.title(), "Notepad - MEMO.TXT");

    // Save As onto a file that exists asks before replacing it.
    ASSERT_TRUE(m.driver().key("alt+f a").ok());
    ASSERT_TRUE(m.driver().key("home shift+end").ok());
    // A bare name again, resolved against C:\DOCS as the question below shows, so it meets the
    // OLD.TXT written at the start.
    ASSERT_TRUE(m.driver().type("old.txt").ok());
    ASSERT_TRUE(m.driver().key("enter").ok());
    EXPECT_EQ(m.box_text(), "The C:\\DOCS\\OLD.TXT file already exists.\n\nDo you want to replace it?");
    ASSERT_TRUE(m.driver().press("No").ok());
    EXPECT_NE(m.window("Save As"), 0);
    EXPECT_EQ(m.read_file("DOCS\\OLD.TXT"), "old");
    // After No the dialog still holds the name, so Enter alone raises the same question again and
    // Yes can answer it.
    ASSERT_TRUE(m.driver().key("enter").ok());
    ASSERT_TRUE(m.driver().press("Yes").ok());
    EXPECT_EQ(m.read_file("DOCS\\OLD.TXT"), "A memo");
    EXPECT_EQ(m.title(), "Notepad - OLD.TXT");
}

TEST(NotepadScenario, OpenChoosesAFileFromTheListAndRefusesAMissingName) {
    NotepadMachine m;
    m.write_file("ALPHA.TXT", "Alpha text\r\n");
    ASSERT_TRUE(m.driver().start("NOTEPAD.EXE").ok());
    ASSERT_TRUE(m.driver().key("alt+f o").ok());
    ASSERT_NE(m.window("Open"), 0);
    ASSERT_TRUE(m.driver().key("home shift+end").ok());
    ASSERT_TRUE(m.driver().type("C:\\nope").ok());
    ASSERT_TRUE(m.driver().key("enter").ok());
    // The message shows the name as it was finally looked for: "C:\\nope" has become C:\NOPE.TXT,
    // with capitals and the default extension added.
    EXPECT_EQ(m.box_text(), "Cannot find the C:\\NOPE.TXT file.\n\nCheck the name and try again.");
    ASSERT_TRUE(m.driver().press("OK").ok());
    ASSERT_NE(m.window("Open"), 0);
    // List the root, then double-click its first file.
    ASSERT_TRUE(m.driver().key("home shift+end").ok());
    // A name with a wildcard is a pattern to list, not a file to open, so Enter leaves the dialog
    // up.
    ASSERT_TRUE(m.driver().type("C:\\*.TXT").ok());
    ASSERT_TRUE(m.driver().key("enter").ok());
    const auto lists = m.children("Open", "listbox");
    ASSERT_EQ(lists.size(), 2u);
    // Children come in creation order and the file list is the first of the two. The point 12
    // right and 7 down from its corner falls on the first row, which has to be ALPHA.TXT.
    const RECT files = lists.front().rect;
    ASSERT_TRUE(m.driver().double_click(files.left + 12, files.top + 7).ok());
    EXPECT_EQ(m.window("Open"), 0);
    EXPECT_EQ(m.title(), "Notepad - ALPHA.TXT");
    EXPECT_EQ(m.text(), "Alpha text\r\n");
}

TEST(NotepadScenario, FindAndFindNextSelectEachPlaceThenSayWhenThereIsNoMore) {
    NotepadMachine m;
    m.write_file("FIND.TXT", "alpha beta Alpha ALPHA");
    ASSERT_TRUE(m.driver().start("NOTEPAD.EXE C:\\FIND.TXT").ok());
    ASSERT_TRUE(m.driver().key("alt+s f").ok());
    ASSERT_NE(m.window("Find"), 0);
    ASSERT_TRUE(m.driver().type("alpha").ok());
    ASSERT_TRUE(m.driver().key("alt+c enter").ok()); // match case
    EXPECT_EQ(m.window("Find"), 0);
    // What is found is selected: typing replaces it.
    ASSERT_TRUE(m.driver().type("1").ok());
    // Only the first "alpha" was selected, so the typed 1 replaces that word and leaves the caret
    // after it. The next search starts there.
    EXPECT_EQ(m.text(), "1 beta Alpha ALPHA");
    ASSERT_TRUE(m.driver().key("F3").ok());
    // With match case on, "Alpha" and "ALPHA" do not count, so nothing is left after the caret
    // even though both are still in the text.
    EXPECT_EQ(m.box_text(), "Cannot find \"alpha\".");
    ASSERT_TRUE(m.driver().press("OK").ok());
    // Without match case every spelling is found, one after another.
    ASSERT_TRUE(m.driver().key("ctrl+home alt+s f").ok());
    // No word is typed this time: the dialog must still hold "alpha". Its match case box must
    // still be checked too, since the same alt+c now has to turn it off.
    ASSERT_TRUE(m.driver().key("alt+c enter").ok());
    ASSERT_TRUE(m.driver().type("2").ok());
    ASSERT_TRUE(m.driver().key("F3").ok());
    ASSERT_TRUE(m.driver().type("3").ok());
    // "Alpha" became 2 and "ALPHA" became 3, so F3 went on from the replaced text with the same
    // settings.
    EXPECT_EQ(m.text(), "1 beta 2 3");
}

TEST(NotepadScenario, EditCommandsCutCopyPasteDeleteAndSelectAll) {
    OpenNote n;
    ASSERT_TRUE(n.m.driver().key("alt+e a").ok());       // Select All
    ASSERT_TRUE(n.m.driver().key("ctrl+c").ok());        // Copy
    ASSERT_TRUE(n.m.driver().key("ctrl+end").ok());
    ASSERT_TRUE(n.m.driver().menu("Notepad", {"Edit", "Paste"}).ok());
    EXPECT_EQ(n.m.text(), std::string(kNote) + kNote);
    // shift+end stops before the line break, so the cut takes "First line" and leaves an empty
    // first line, seen as the leading "\r\n" below.
    ASSERT_TRUE(n.m.driver().key("ctrl+home shift+end").ok());
    ASSERT_TRUE(n.m.driver().key("ctrl+x").ok());        // Cut "First line"
    EXPECT_EQ(n.m.text(), std::string("\r\nSecond line\r\n") + kNote);
    ASSERT_TRUE(n.m.driver().key("ctrl+end ctrl+v").ok());
    EXPECT_EQ(n.m.text(), std::string("\r\nSecond line\r\n") + kNote + "First line");
    // From the start of that empty line, shift+down selects just its "\r\n"; deleting it brings
    // "Second line" to the top.
    ASSERT_TRUE(n.m.driver().key("ctrl+home shift+down").ok());
    ASSERT_TRUE(n.m.driver().menu("Notepad", {"Edit", "Delete"}).ok());
    EXPECT_EQ(n.m.text(), std::string("Second line\r\n") + kNote + "First line");
    // With nothing selected Cut, Copy and Delete are grayed.
    auto grayed = n.m.driver().menu("Notepad", {"Edit", "Cut"});
    ASSERT_FALSE(grayed.ok());
    EXPECT_EQ(grayed.error(), "menu: \"Cut\" is grayed");
}

TEST(NotepadScenario, AMissingFileOnTheCommandLineIsCreatedWhenTheUserAgrees) {
    for (const char* answer : {"Yes", "No"}) {
        SCOPED_TRACE(answer);
        NotepadMachine m;
        // Given without an extension, so the question below also shows .TXT being added before the
        // file is looked for.
        ASSERT_TRUE(m.driver().start("NOTEPAD.EXE C:\\NEW").ok());
        EXPECT_EQ(m.box_text(), "Cannot find the C:\\NEW.TXT file.\n\nDo you want to create a new file?");
        ASSERT_TRUE(m.driver().press(answer).ok());
        const bool yes = std::string(answer) == "Yes";
        EXPECT_EQ(m.title(), yes ? "Notepad - NEW.TXT" : "Notepad - (Untitled)");
        // Agreeing only gives the text its name. The file must still be absent from the disk for
        // either answer.
        EXPECT_FALSE(m.read_file("NEW.TXT")) << "nothing is created before Save";
        // After No the text has no name, so ctrl+s would open the Save As dialog instead of
        // writing.
        if (!yes) continue;
        ASSERT_TRUE(m.driver().type("new").ok());
        ASSERT_TRUE(m.driver().key("ctrl+s").ok());
        EXPECT_EQ(m.read_file("NEW.TXT"), "new");
    }
}

// Text the edit could not hold whole is refused, never cut short, so a later
// Save cannot lose the rest of the file.
TEST(NotepadScenario, FilesTheEditCannotHoldWholeAreRefusedAndLeftAlone) {
    struct Case {
        const char* name;
        std::string contents;
        const char* says;
    };
    // 70000 characters are more than a 16-bit count can hold (65535). The second text needs its
    // length given, 4 + 1 + 4 = 9, because a string built from the bare literal would stop at the
    // NUL and hold only "head".
    const std::vector<Case> cases = {
        {"too large", std::string(70000, 'x'), "The C:\\BIG.TXT file is too large for Notepad."},
        {"NUL bytes", std::string("head\0tail", 9), "The C:\\BIG.TXT file is not a text file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NotepadMachine m;
        m.write_file("BIG.TXT", c.contents);
        ASSERT_TRUE(m.driver().start("NOTEPAD.EXE C:\\BIG.TXT").ok());
        EXPECT_EQ(m.box_text(), c.says);
        ASSERT_TRUE(m.driver().press("OK").ok());
        // Untitled, not BIG.TXT: with the name kept, a later Save would write the empty text over
        // the refused file.
        EXPECT_EQ(m.title(), "Notepad - (Untitled)");
        EXPECT_EQ(m.text(), "");
        EXPECT_EQ(m.read_file("BIG.TXT"), c.contents);
    }
}

TEST(NotepadScenario, AFailedSaveSaysSoKeepsTheTextUnsavedAndTheFileWhole) {
    OpenNote n;
    n.add_line();
    // Armed only after Notepad has started and the text is typed, so the save is what meets it.
    // With repeat set the failure lasts until disarm, and a second try would not slip through.
    n.m.machine().faults().arm({.ops = winsys::mask_of(winsys::FaultOp::write), .nth = 1, .repeat = true});
    ASSERT_TRUE(n.m.driver().key("ctrl+s").ok());
    EXPECT_EQ(n.m.box_text(), "Cannot write the C:\\NOTE.TXT file.\n\nMake sure the disk is not full or write-protected.");
    ASSERT_TRUE(n.m.driver().press("OK").ok());
    EXPECT_EQ(n.m.read_file("NOTE.TXT"), kNote) << "the file on disk is the old one, whole";
    // Has to come before leaving, or the save behind Yes would fail as well.
    n.m.machine().faults().disarm();
    // Still changed: leaving asks, and Yes saves it now.
    ASSERT_TRUE(n.m.driver().key("alt+f x").ok());
    EXPECT_NE(n.m.box_text().find("has changed"), std::string::npos);
    ASSERT_TRUE(n.m.driver().press("Yes").ok());
    EXPECT_EQ(n.m.read_file("NOTE.TXT"), std::string(kNote) + "Third line\r\n");
    EXPECT_EQ(n.m.window("Notepad"), 0);
}

TEST(NotepadScenario, Screenshot) {
    OpenNote n;
    n.add_line();
    ASSERT_TRUE(n.m.driver().key("alt+e").ok()); // the Edit menu dropped down
    const std::filesystem::path folder = ORDANO_SCREENSHOTS;
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(n.m.driver().screenshot(folder / "notepad.png").ok());
    // One escape for the dropped menu and one for the menu bar, so that Notepad is out of its menu
    // before the picture is read.
    ASSERT_TRUE(n.m.driver().key("escape escape").ok());
    winsys::kernel::ScopedTaskContext host(n.m.machine().host_context());
    auto png = winsys::display::read_png(folder / "notepad.png");
    ASSERT_TRUE(png.ok());
    EXPECT_GT(png->width, 500);
}

} // namespace
} // namespace ordano::scenarios
