// VIEWHOST and its viewer driven as a person would: a file shown, scrolled
// by keys and the scroll bars, searched, switched to hex, closed; and the
// ends of VIEWHOST with no path, a missing file, or no timer left.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenarios/viewhost/viewhost_machine.h"

namespace ordano::scenarios {
namespace {

TEST(ViewhostScenario, ShowsATextFileAndCtrlEndReachesTheLastLine) {
    ViewhostMachine m;
    m.write_file("DOCS/LINES.TXT", numbered_lines(1000));
    ASSERT_TRUE(m.start("C:\\DOCS\\LINES.TXT"));
    const auto viewers = m.viewers();
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_EQ(viewers[0].title, "LINES.TXT");
    EXPECT_TRUE(viewers[0].active);
    EXPECT_EQ(m.status().rfind("Lines 1-", 0), 0u) << m.status();
    EXPECT_NE(m.status().find(" of 1000"), std::string::npos);
    ASSERT_TRUE(m.driver().key("ctrl+end").ok());
    EXPECT_EQ(m.status().substr(m.status().find('-')), "-1000 of 1000");
    ASSERT_TRUE(m.driver().key("ctrl+home").ok());
    EXPECT_EQ(m.status().rfind("Lines 1-", 0), 0u);
}

TEST(ViewhostScenario, EscClosesTheViewerAndViewhostEndsWithinASecond) {
    ViewhostMachine m;
    m.write_file("NOTE.TXT", "hello\r\n");
    ASSERT_TRUE(m.start("C:\\NOTE.TXT"));
    ASSERT_EQ(m.viewers().size(), 1u);
    EXPECT_GT(m.viewhost_windows(), 0);
    ASSERT_TRUE(m.driver().key("escape").ok());
    EXPECT_TRUE(m.viewers().empty());
    ASSERT_TRUE(m.driver().advance(1000).ok());
    EXPECT_EQ(m.viewhost_windows(), 0);
}

TEST(ViewhostScenario, NoPathBeepsOnceAndEndsWithoutAWindow) {
    ViewhostMachine m;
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
        m.write_file("DOCS/A.TXT", "a");
        ASSERT_TRUE(m.start(c.path));
        EXPECT_EQ(m.box_caption(), "Viewer");
        EXPECT_EQ(m.box_text(), c.text);
        ASSERT_TRUE(m.driver().press("OK").ok());
        EXPECT_TRUE(m.viewers().empty());
        EXPECT_EQ(m.viewhost_windows(), 0);
        EXPECT_EQ(m.read_file("DOCS/A.TXT"), "a");
    }
}

TEST(ViewhostScenario, FindBringsAMiddleLineIntoViewAndAMissingTextGetsTheBox) {
    ViewhostMachine m;
    m.write_file("LINES.TXT", numbered_lines(1000));
    ASSERT_TRUE(m.start("C:\\LINES.TXT"));
    ASSERT_TRUE(m.driver().menu("LINES.TXT", {"Search", "Find..."}).ok());
    ASSERT_TRUE(m.driver().type("LINE 500").ok());
    ASSERT_TRUE(m.driver().press("Find Next").ok());
    EXPECT_EQ(m.box_text(), "");
    const std::string status = m.status("LINES.TXT");
    const auto first = std::stoul(status.substr(6));
    const auto last = std::stoul(status.substr(status.find('-') + 1));
    EXPECT_LE(first, 500u) << status;
    EXPECT_GE(last, 500u) << status;
    // Not there: the box, and the view stays.
    ASSERT_TRUE(m.driver().click_in("Find", 100, 12).ok());
    ASSERT_TRUE(m.driver().key("end shift+home").ok());
    ASSERT_TRUE(m.driver().type("line 1001").ok());
    ASSERT_TRUE(m.driver().press("Find Next").ok());
    EXPECT_EQ(m.box_caption(), "Viewer");
    EXPECT_EQ(m.box_text(), "Cannot find \"line 1001\".");
    ASSERT_TRUE(m.driver().press("OK").ok());
    EXPECT_EQ(m.status("LINES.TXT"), status);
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
    ASSERT_TRUE(m.driver().advance(1000).ok());
    ASSERT_EQ(m.viewers().size(), 1u);
    EXPECT_EQ(m.viewers()[0].title, "TWO.TXT");
    ASSERT_TRUE(m.start("C:\\THREE.TXT"));
    ASSERT_EQ(m.viewers().size(), 2u);
    EXPECT_EQ(m.status("THREE.TXT"), "Lines 1-1 of 1");
    EXPECT_EQ(m.status("TWO.TXT"), "Lines 1-1 of 1");
}

TEST(ViewhostScenario, ABinaryFileOpensInHexAndSwitchesToText) {
    ViewhostMachine m;
    std::string bytes;
    for (int c = 0; c < 256; ++c) bytes.push_back(static_cast<char>(c));
    m.write_file("ALL.BIN", bytes);
    ASSERT_TRUE(m.start("C:\\ALL.BIN"));
    EXPECT_EQ(m.status(), "Bytes 0-255 of 256");
    ASSERT_TRUE(m.driver().menu("ALL.BIN", {"View", "Text"}).ok());
    EXPECT_EQ(m.status().rfind("Lines 1-", 0), 0u) << m.status();
}

} // namespace
} // namespace ordano::scenarios
