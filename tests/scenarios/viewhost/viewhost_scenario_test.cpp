// VIEWHOST and its viewer driven as a person would: a file shown, scrolled
// by keys and the scroll bars, searched, switched to hex, closed; and the
// ends of VIEWHOST with no path, a missing file, or no timer left.
#include "tests/scenarios/viewhost/viewhost_machine.h"
#include "winsys/base/context/task_context.h"
#include "winsys/dos/crt/crt_handle.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace ordano::scenarios {
namespace {

// The lines a "Lines F-L of T" status shows.
struct Shown {
    unsigned long first = 0, last = 0, total = 0;
};

Shown shown(const std::string& status) {
    Shown s;
    if (std::sscanf(status.c_str(), "Lines %lu-%lu of %lu", &s.first, &s.last, &s.total) != 3)
        ADD_FAILURE() << status;
    return s;
}

TEST(ViewhostScenario, ShowsATextFileAndCtrlEndReachesTheLastLine) {
    ViewhostMachine m;
    m.write_file("DOCS/LINES.TXT", numbered_lines(1000));
    ASSERT_TRUE(m.start("C:\\DOCS\\LINES.TXT"));
    const auto viewers = m.viewers();
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_EQ(viewers[0].title, "LINES.TXT");
    EXPECT_TRUE(viewers[0].active);
    // Owned by VIEWHOST's hidden main window, as large as its client area.
    winsys::driver::WindowInfo host;
    // The viewer is left out by its class, so what remains is the main window. If nothing matches,
    // host keeps its defaults and the class check below fails.
    for (const auto& w : m.driver().windows())
        if (w.depth == 0 && w.task_name == "VIEWHOST" && w.class_name != "OrdViewer") host = w;
    EXPECT_EQ(host.class_name, "OrdViewClass");
    EXPECT_EQ(host.title, "Ordano");
    EXPECT_FALSE(host.visible);
    EXPECT_EQ(viewers[0].owner, host.handle);
    RECT client{};
    {
        // The test calls GetClientRect itself here, so it takes on the host's task context, and
        // only for this block.
        winsys::kernel::ScopedTaskContext context(m.machine().machine().host_context());
        GetClientRect(host.handle, &client);
    }
    // A client rectangle starts at 0,0, so its right and bottom are the width and height to
    // compare with.
    EXPECT_EQ(viewers[0].rect.right - viewers[0].rect.left, client.right);
    EXPECT_EQ(viewers[0].rect.bottom - viewers[0].rect.top, client.bottom);
    // How many lines fit depends on the window's height, so only the start and the total are
    // compared. rfind with position 0 matches at the start alone.
    EXPECT_EQ(m.status().rfind("Lines 1-", 0), 0u) << m.status();
    EXPECT_NE(m.status().find(" of 1000"), std::string::npos);
    ASSERT_TRUE(m.driver().key("ctrl+end").ok());
    // The first line shown again depends on the height, so the comparison starts at the dash.
    // Without a dash, substr throws and the test fails.
    EXPECT_EQ(m.status().substr(m.status().find('-')), "-1000 of 1000");
    ASSERT_TRUE(m.driver().key("ctrl+home").ok());
    EXPECT_EQ(m.status().rfind("Lines 1-", 0), 0u);
}

TEST(ViewhostScenario, EveryWayOfClosingTheViewerEndsViewhostWithinASecond) {
    const char* const ways[] = {"escape", "alt+F4", "File Close", "System Close"};
    // A std::string, so that the comparisons with "File Close" and "System Close" compare text and
    // not pointers.
    for (const std::string way : ways) {
        SCOPED_TRACE(way);
        ViewhostMachine m;
        m.write_file("NOTE.TXT", "hello\r\n");
        ASSERT_TRUE(m.start("C:\\NOTE.TXT"));
        ASSERT_EQ(m.viewers().size(), 1u);
        EXPECT_GT(m.viewhost_windows(), 0);
        if (way == "File Close")
            ASSERT_TRUE(m.driver().menu("NOTE.TXT", {"File", "Close"}).ok());
        else if (way == "System Close")
            ASSERT_TRUE(m.driver().menu("NOTE.TXT", {"System", "Close"}).ok());
        else
            ASSERT_TRUE(m.driver().key(way).ok());
        EXPECT_TRUE(m.viewers().empty());
        // Checked before the clock is advanced: the viewer is gone, but VIEWHOST still has its
        // hidden window.
        EXPECT_GT(m.viewhost_windows(), 0) << "VIEWHOST learns it at its next tick";
        ASSERT_TRUE(m.driver().advance(1000).ok());
        EXPECT_EQ(m.viewhost_windows(), 0);
    }
}

// The last VIEWHOST gone, VIEW is unloaded; the next one loads it again and shows its file.
TEST(ViewhostScenario, AViewerAfterTheLibraryWentAndCameBack) {
    ViewhostMachine m;
    m.write_file("NOTE.TXT", "hello\r\n");
    // Both rounds share one machine, because the library has to go and come back within it.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(m.start("C:\\NOTE.TXT"));
        EXPECT_EQ(m.box_text(), "");
        ASSERT_EQ(m.viewers().size(), 1u);
        ASSERT_TRUE(m.driver().key("escape").ok());
        ASSERT_TRUE(m.driver().advance(1000).ok());
        // Must hold before the next round: a VIEWHOST still running would keep the library loaded,
        // and the second start would prove nothing.
        EXPECT_EQ(m.viewhost_windows(), 0);
    }
}

TEST(ViewhostScenario, NoPathBeepsOnceAndEndsWithoutAWindow) {
    ViewhostMachine m;
    // Empties the beeps recorded so far, so that the count below belongs to this start alone.
    m.driver().take_beeps();
    ASSERT_TRUE(m.start(""));
    EXPECT_EQ(m.driver().take_beeps().size(), 1u);
    EXPECT_TRUE(m.viewers().empty());
    EXPECT_EQ(m.viewhost_windows(), 0);
}

TEST(ViewhostScenario, FailuresGetTheViewersBoxThenViewhostEnds) {
    struct Case {
        const char* what;
        const char* path;
        const char* text;
    };
    const Case cases[] = {
        {"missing", "C:\\NOPE.TXT", "Cannot find the file C:\\NOPE.TXT."},
        {"directory", "C:\\DOCS", "C:\\DOCS is a directory, not a file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewhostMachine m;
        // Writing the file also creates the DOCS folder, which the directory case then tries to
        // open.
        m.write_file("DOCS/A.TXT", "a");
        ASSERT_TRUE(m.start(c.path));
        EXPECT_EQ(m.box_caption(), "Viewer");
        EXPECT_EQ(m.box_text(), c.text);
        ASSERT_TRUE(m.driver().press("OK").ok());
        EXPECT_TRUE(m.viewers().empty());
        // No clock advance is needed here, unlike after closing a viewer: VIEWHOST ends as soon as
        // the box is answered.
        EXPECT_EQ(m.viewhost_windows(), 0);
        EXPECT_EQ(m.read_file("DOCS/A.TXT"), "a");
    }
}

// A last line without a line end still counts, so "a\r\nb" has 2 lines, while a final CR opens no
// further line, so "a\rb\rc\r" has 3. The binary case is 10 + 30 = 40 bytes; hex mode counts
// offsets from 0, hence 0-39.
TEST(ViewhostScenario, StatusLinesOfSmallFilesInBothModes) {
    const struct {
        const char* what;
        // A std::string built with an explicit length, since the binary case holds zero bytes at
        // which a C string would end.
        std::string bytes;
        const char* status;
    } cases[] = {
        {"empty", "", "Lines 0-0 of 0"},
        {"no final line end", "a\r\nb", "Lines 1-2 of 2"},
        {"CR-only lines", "a\rb\rc\r", "Lines 1-3 of 3"},
        {"binary junk",
         std::string("\x7F"
                     "ELF\x02\x01\x01\0\0\0",
                     10) +
             std::string(30, '\x90'),
         "Bytes 0-39 of 40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ViewhostMachine m;
        m.write_file("F.DAT", c.bytes);
        ASSERT_TRUE(m.start("C:\\F.DAT"));
        EXPECT_EQ(m.status(), c.status);
        EXPECT_EQ(m.box_text(), "");
        // These files have little or nowhere to move to, so the keys also try the ends of the
        // text.
        ASSERT_TRUE(m.driver().key("ctrl+end pagedown down right").ok());
        EXPECT_EQ(m.read_file("F.DAT"), c.bytes) << "nothing on the disk changes";
    }
}

// Another holds the file with deny-all: the viewer says so, and the file is left as it was.
TEST(ViewhostScenario, ALockedFileIsRefusedAsAccessDenied) {
    ViewhostMachine m;
    m.write_file("LOCKED.TXT", "held\r\n");
    // Declared outside the block, because the handle must stay open, and go on denying others,
    // while VIEWHOST tries to read the file.
    winsys::crt::Handle held;
    {
        winsys::kernel::ScopedTaskContext host(m.machine().machine().host_context());
        held = winsys::crt::Handle(winsys::crt::sopen(
            "C:\\LOCKED.TXT", winsys::crt::o_rdwr | winsys::crt::o_binary, winsys::crt::sh_denyrw));
        ASSERT_TRUE(held.valid());
    }
    ASSERT_TRUE(m.start("C:\\LOCKED.TXT"));
    EXPECT_EQ(m.box_text(), "Cannot read the file C:\\LOCKED.TXT: access denied.");
    ASSERT_TRUE(m.driver().press("OK").ok());
    EXPECT_TRUE(m.viewers().empty());
    EXPECT_EQ(m.viewhost_windows(), 0);
    {
        // Closing is a direct call into the machine too, so it needs the host's context just as
        // opening did.
        winsys::kernel::ScopedTaskContext host(m.machine().machine().host_context());
        EXPECT_TRUE(held.close());
    }
    EXPECT_EQ(m.read_file("LOCKED.TXT"), "held\r\n");
}

TEST(ViewhostScenario, FindBringsAMiddleLineIntoViewAndAMissingTextGetsTheBox) {
    ViewhostMachine m;
    m.write_file("LINES.TXT", numbered_lines(1000));
    ASSERT_TRUE(m.start("C:\\LINES.TXT"));
    ASSERT_TRUE(m.driver().menu("LINES.TXT", {"Search", "Find..."}).ok());
    ASSERT_TRUE(m.driver().type("LINE 500").ok());
    // Enter is the dialog's default button, as in any dialog.
    ASSERT_TRUE(m.driver().key("enter").ok());
    EXPECT_EQ(m.box_text(), "");
    const std::string status = m.status("LINES.TXT");
    EXPECT_LE(shown(status).first, 500u) << status;
    EXPECT_GE(shown(status).last, 500u) << status;
    // Not there: the box, and the view stays.
    ASSERT_TRUE(m.driver().click_in("Find", 100, 12).ok());
    ASSERT_TRUE(m.driver().key("end shift+home").ok());
    // One past the last line of the file, so no line can match.
    ASSERT_TRUE(m.driver().type("line 1001").ok());
    ASSERT_TRUE(m.driver().press("Find Next").ok());
    EXPECT_EQ(m.box_caption(), "Viewer");
    EXPECT_EQ(m.box_text(), "Cannot find \"line 1001\".");
    ASSERT_TRUE(m.driver().press("OK").ok());
    EXPECT_EQ(m.status("LINES.TXT"), status);
    // Escape closes the dialog; F3 in the viewer then finds the next match (line 500 again, from
    // the top).
    ASSERT_NE(m.machine().window("Find"), 0);
    ASSERT_TRUE(m.driver().key("escape").ok());
    EXPECT_EQ(m.machine().window("Find"), 0);
    EXPECT_EQ(m.viewers().size(), 1u);
    ASSERT_TRUE(m.driver().key("ctrl+home F3").ok());
    EXPECT_EQ(m.box_text(), "Cannot find \"line 1001\".");
    ASSERT_TRUE(m.driver().press("OK").ok());
}

TEST(ViewhostScenario, TwoViewhostsAtOnceTheFirstClosedAThirdStarted) {
    ViewhostMachine m;
    m.write_file("ONE.TXT", "one\r\n");
    m.write_file("TWO.TXT", "two\r\n");
    m.write_file("THREE.TXT", "three\r\n");
    ASSERT_TRUE(m.start("C:\\ONE.TXT"));
    ASSERT_TRUE(m.start("C:\\TWO.TXT"));
    ASSERT_EQ(m.viewers().size(), 2u);
    ASSERT_TRUE(m.driver().menu("ONE.TXT", {"File", "Close"}).ok());
    // Lets the first VIEWHOST notice that its viewer is gone and end, so that the third starts
    // beside only one other.
    ASSERT_TRUE(m.driver().advance(1000).ok());
    ASSERT_EQ(m.viewers().size(), 1u);
    EXPECT_EQ(m.viewers()[0].title, "TWO.TXT");
    ASSERT_TRUE(m.start("C:\\THREE.TXT"));
    ASSERT_EQ(m.viewers().size(), 2u);
    // Asked for by title, since with two viewers an untitled status would be that of whichever is
    // on top.
    EXPECT_EQ(m.status("THREE.TXT"), "Lines 1-1 of 1");
    EXPECT_EQ(m.status("TWO.TXT"), "Lines 1-1 of 1");
}

TEST(ViewhostScenario, ABinaryFileOpensInHexAndSwitchesToText) {
    ViewhostMachine m;
    std::string bytes;
    // One byte of each value, zero and the control codes among them, so the file does not pass for
    // text and opens in hex.
    for (int c = 0; c < 256; ++c)
        bytes.push_back(static_cast<char>(c));
    m.write_file("ALL.BIN", bytes);
    ASSERT_TRUE(m.start("C:\\ALL.BIN"));
    EXPECT_EQ(m.status(), "Bytes 0-255 of 256");
    ASSERT_TRUE(m.driver().menu("ALL.BIN", {"View", "Text"}).ok());
    EXPECT_EQ(m.status().rfind("Lines 1-", 0), 0u) << m.status();
}

TEST(ViewhostScenario, TheThumbDraggedToTheBottomReachesTheLastLine) {
    // 1000 lines fit within a bar's range of 32767, while 100000 do not and need scaling; both
    // must still reach the very last line.
    for (const int lines : {1000, 100000}) {
        SCOPED_TRACE(lines);
        ViewhostMachine m;
        m.write_file("LINES.TXT", numbered_lines(lines));
        ASSERT_TRUE(m.start("C:\\LINES.TXT"));
        // Read before the drag, while the thumb is still at the top; its max is what the position
        // is compared with afterwards.
        const auto range = m.scroll(SB_VERT);
        EXPECT_TRUE(range.shown);
        EXPECT_LE(range.max, 32767) << "scaled onto the bar";
        ASSERT_TRUE(m.drag_thumb_to_end(SB_VERT));
        // For 1000 lines this is "-1000 of 1000", the part of the status that does not depend on
        // the window's height.
        const std::string end = "-" + std::to_string(lines) + " of " + std::to_string(lines);
        EXPECT_EQ(m.status().substr(m.status().find('-')), end) << m.status();
        EXPECT_EQ(m.scroll(SB_VERT).pos, range.max);
        // Page Up from the bottom and down again: every page of the file is reached by keys too.
        ASSERT_TRUE(m.driver().key("pageup").ok());
        EXPECT_NE(m.status().substr(m.status().find('-')), end);
        ASSERT_TRUE(m.driver().key("pagedown").ok());
        EXPECT_EQ(m.status().substr(m.status().find('-')), end);
    }
}

TEST(ViewhostScenario, AWideLineScrollsSidewaysByKeysAndTheHorizontalBar) {
    ViewhostMachine m;
    // The middle line is 290 + 10 = 300 columns wide, and the short lines around it leave the
    // width to that one line.
    m.write_file("WIDE.TXT", "short\r\n" + std::string(290, 'x') + "0123456789\r\nshort\r\n");
    ASSERT_TRUE(m.start("C:\\WIDE.TXT"));
    auto bar = m.scroll(SB_HORZ);
    ASSERT_TRUE(bar.shown);
    EXPECT_EQ(bar.pos, 0);
    EXPECT_GT(bar.max, 0);
    ASSERT_TRUE(m.driver().key("right right").ok());
    // One column for each press, so two presses from 0 give 2.
    EXPECT_EQ(m.scroll(SB_HORZ).pos, 2);
    ASSERT_TRUE(m.driver().key("end").ok());
    EXPECT_EQ(m.scroll(SB_HORZ).pos, bar.max);
    ASSERT_TRUE(m.driver().key("home").ok());
    EXPECT_EQ(m.scroll(SB_HORZ).pos, 0);
    // The bar's own parts: the right arrow a column, the track right of the thumb a page, the left
    // arrow back.
    const RECT r = m.viewers().front().rect;
    // Up past the 4 pixel frame and half of the 16 pixel bar: the middle of the horizontal bar.
    const int y = r.bottom - 4 - 8;
    ASSERT_TRUE(m.driver().click(r.right - 4 - 8, y).ok());
    EXPECT_EQ(m.scroll(SB_HORZ).pos, 1);
    // Past the frame and the arrow and 30 pixels into the track. The thumb is still near the left,
    // so the click falls to the right of it.
    ASSERT_TRUE(m.driver().click(r.right - 4 - 16 - 30, y).ok());
    // A page depends on the window's width, so its result is kept for the next check. It only has
    // to be clearly more than single columns.
    const int paged = m.scroll(SB_HORZ).pos;
    EXPECT_GT(paged, 10);
    ASSERT_TRUE(m.driver().click(r.left + 4 + 8, y).ok());
    EXPECT_EQ(m.scroll(SB_HORZ).pos, paged - 1);
    ASSERT_TRUE(m.driver().key("home").ok()); // the thumb back at the left, where the drag takes it
    ASSERT_TRUE(m.drag_thumb_to_end(SB_HORZ));
    EXPECT_EQ(m.scroll(SB_HORZ).pos, bar.max);
    EXPECT_EQ(m.status(), "Lines 1-3 of 3") << "sideways, the lines stay";
}

TEST(ViewhostScenario, AFileReplacedOrDeletedWhileShown) {
    ViewhostMachine m;
    m.write_file("DOC.TXT", numbered_lines(100));
    ASSERT_TRUE(m.start("C:\\DOC.TXT"));
    ASSERT_TRUE(m.driver().key("down down down").ok());
    EXPECT_EQ(m.status().rfind("Lines 4-", 0), 0u) << m.status();
    // An editor saves a longer file (another size): the viewer follows when next it reads, the top
    // line kept.
    m.write_file("DOC.TXT", numbered_lines(200));
    ASSERT_TRUE(m.driver().key("down").ok());
    EXPECT_EQ(m.status().rfind("Lines 5-", 0), 0u) << m.status();
    EXPECT_NE(m.status().find(" of 200"), std::string::npos) << m.status();
    // The desktop deletes it: nothing holds the file, and the viewer keeps what it shows.
    m.remove_file("DOC.TXT");
    ASSERT_TRUE(m.driver().key("down").ok());
    EXPECT_NE(m.status().find(" of 200"), std::string::npos) << m.status();
    ASSERT_TRUE(m.driver().key("ctrl+end").ok());
    // After the deletion only the viewer's survival is checked here, not which lines Ctrl+End
    // shows.
    EXPECT_EQ(m.viewers().size(), 1u);
}

TEST(ViewhostScenario, AMatchAcrossABlockBoundaryIsFound) {
    ViewhostMachine m;
    // 65536 bytes of filler lines, the text straddling the first block's end.
    std::string text;
    // Each filler line is 13 bytes. 5041 of them make 65533, the first length not below 65532, and
    // the resize then cuts the last byte, so the filler ends in a bare CR, which still ends its
    // line.
    while (text.size() < 65536 - 4)
        text += "filler line\r\n";
    text.resize(65536 - 4, 'z');
    // Starts at offset 65532, so "NEED" lies in the first 65536 bytes and "LE" after them. A
    // search that looked at each block alone would miss it.
    text += "NEEDLE\r\n" + numbered_lines(10);
    m.write_file("BIG.TXT", text);
    ASSERT_TRUE(m.start("C:\\BIG.TXT"));
    ASSERT_TRUE(m.driver().menu("BIG.TXT", {"Search", "Find..."}).ok());
    ASSERT_TRUE(m.driver().type("needle").ok());
    ASSERT_TRUE(m.driver().press("Find Next").ok());
    EXPECT_EQ(m.box_text(), "");
    const Shown s = shown(m.status("BIG.TXT"));
    EXPECT_GE(s.last, s.total - 10) << m.status("BIG.TXT");
    EXPECT_LE(s.first, s.total - 10) << m.status("BIG.TXT");
}

TEST(ViewhostScenario, TheTimerRefusedClosesTheViewerBeepsAndEnds) {
    ViewhostMachine m;
    m.write_file("A.TXT", "a\r\n");
    // Each VIEWHOST holds one timer; the machine has 32.
    int shown = 0;
    // 40 starts are more than the 32 timers, so one has to be refused before the loop runs out.
    for (int i = 0; i < 40; ++i) {
        // Emptied before each start, so that after the loop only the beeps of the last start, the
        // refused one, are left.
        m.driver().take_beeps();
        ASSERT_TRUE(m.start("C:\\A.TXT"));
        const int now = static_cast<int>(m.viewers().size());
        // The start itself succeeds even without a timer; a viewer count that did not grow is what
        // shows the refusal.
        if (now == shown) break;
        shown = now;
    }
    EXPECT_LE(shown, 32);
    // The exact number is left open: 21 to 32 viewers pass. A loop that never met a refusal would
    // reach 40 and fail the check above.
    EXPECT_GT(shown, 20);
    EXPECT_EQ(m.driver().take_beeps().size(), 1u) << "the one refused beeps";
    EXPECT_EQ(static_cast<int>(m.viewers().size()), shown);
    // Every viewer still shown has its VIEWHOST, and no VIEWHOST lives on without one.
    ASSERT_TRUE(m.driver().advance(1000).ok());
    // Counts the hidden main windows, one for each VIEWHOST, after a second in which any host
    // without a viewer would have ended.
    int hosts = 0;
    for (const auto& w : m.driver().windows())
        if (w.depth == 0 && w.class_name == "OrdViewClass") ++hosts;
    EXPECT_EQ(hosts, shown);
}

// VIEWHOST links VIEW: without VIEW.DLL the start fails as for any missing library, and nothing
// runs.
TEST(ViewhostScenario, WithoutViewTheStartFailsWithTheCodeOfAMissingFile) {
    ViewhostMachine m;
    // Removed before the start, since the library is looked for when VIEWHOST is loaded.
    m.remove_file("ORDANO/VIEW.DLL");
    m.write_file("A.TXT", "a\r\n");
    // Goes to the driver directly, because m.start() would reduce the result to a bool and lose
    // the error text checked below.
    const auto started = m.driver().start("C:\\ORDANO\\VIEWHOST.EXE C:\\A.TXT");
    ASSERT_FALSE(started.ok());
    EXPECT_NE(started.error().find("error 2"), std::string::npos) << started.error();
    EXPECT_TRUE(m.viewers().empty());
    EXPECT_EQ(m.viewhost_windows(), 0);
}

// Kept in the build tree to be looked at: a text with both scroll bars, the
// same file in hex, and the Find dialog over its match.
TEST(ViewhostScenario, Screenshots) {
    ViewhostMachine m;
    std::string text;
    // 2000 lines bring up the vertical bar, and every seventh line, 7, 14 and so on, is long
    // enough to bring up the horizontal one.
    for (int i = 1; i <= 2000; ++i)
        text += "Line " + std::to_string(i) + "\tthe quick brown fox jumps over the lazy dog" +
                (i % 7 == 0 ? " and then some more words, wider than the window is" : "") + "\r\n";
    m.write_file("SAMPLE.TXT", text);
    ASSERT_TRUE(m.start("C:\\SAMPLE.TXT"));
    EXPECT_TRUE(m.scroll(SB_VERT).shown);
    EXPECT_TRUE(m.scroll(SB_HORZ).shown);
    const std::filesystem::path folder = ORDANO_SCREENSHOTS;
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(m.driver().screenshot(folder / "viewer-text.png", "SAMPLE.TXT").ok());
    ASSERT_TRUE(m.driver().menu("SAMPLE.TXT", {"View", "Hex"}).ok());
    ASSERT_TRUE(m.driver().screenshot(folder / "viewer-hex.png", "SAMPLE.TXT").ok());
    ASSERT_TRUE(m.driver().menu("SAMPLE.TXT", {"View", "Text"}).ok());
    ASSERT_TRUE(m.driver().menu("SAMPLE.TXT", {"Search", "Find..."}).ok());
    ASSERT_TRUE(m.driver().type("lazy dog and then").ok());
    ASSERT_TRUE(m.driver().key("enter").ok());
    // No window is named this time, as the picture is meant to show the dialog together with the
    // viewer.
    ASSERT_TRUE(m.driver().screenshot(folder / "viewer-find.png").ok());
    // The size is a rough floor that tells a picture from an empty or cut off file; file_size
    // throws if the file was not written.
    for (const char* name : {"viewer-text.png", "viewer-hex.png", "viewer-find.png"})
        EXPECT_GT(std::filesystem::file_size(folder / name), 1000u) << name;
}

} // namespace
} // namespace ordano::scenarios
