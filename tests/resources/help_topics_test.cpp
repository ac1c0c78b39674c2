// The help library's topics, read the way the help window reads them: found
// by type 2000 and number, locked, cut at the first backslash, zero byte or
// 0x14. Every topic starts with its title and keeps the layout the help
// window shows.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "tests/resources/help_topic_reader.h"
#include "tests/support/system_machine.h"
#include "winsys/windows.h"

namespace {

using ordano::testing::kHelpTopics;

// Gives each test a fresh machine with the help library loaded on it.
class HelpTopics : public ::testing::Test {
  protected:
    void SetUp() override {
        instance_ = LoadLibrary("C:\\ORDANO\\KESTHELP.DLL");
        // Win16 LoadLibrary reports an error as a value below 32. A fatal failure in SetUp skips
        // the test body but not TearDown, which is why TearDown looks at the handle again.
        ASSERT_GE(instance_, 32) << "load failed with " << instance_;
    }
    void TearDown() override {
        if (instance_ >= 32) FreeLibrary(instance_);
    }

    // As a member, the machine exists before SetUp runs and outlives TearDown, so the library is
    // loaded and freed while it is there.
    ordano::testing::SystemMachine machine_;
    HINSTANCE instance_ = 0;
};

// Splits at CR LF pairs only; a lone CR or LF stays inside its line, where the paragraph test can
// find it. The result has at least one line, even for empty text, and a break at the very end adds
// an empty last line: "A\r\n\r\nB" gives "A", "" and "B".
std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find("\r\n", start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 2;
    }
}

TEST_F(HelpTopics, EveryTopicStartsWithItsTitleThenAnEmptyLine) {
    for (const auto& [id, title] : kHelpTopics) {
        SCOPED_TRACE(id);
        auto topic = ordano::testing::read_help_topic(instance_, id);
        ASSERT_TRUE(topic.has_value()) << "no topic " << id;
        ASSERT_TRUE(topic->ends_with_backslash) << "the text must end at its backslash, not at a zero byte";
        std::vector<std::string> lines = split_lines(topic->text);
        // Title, empty line and at least one line of body; it also guards the indexing below.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], title) << "title, blanks and full stops as they stand";
        EXPECT_EQ(lines[1], "");
    }
}

TEST_F(HelpTopics, ParagraphsAreWholeLinesAndStepsCountFromOne) {
    for (const auto& [id, title] : kHelpTopics) {
        SCOPED_TRACE(id);
        auto topic = ordano::testing::read_help_topic(instance_, id);
        ASSERT_TRUE(topic.has_value());
        std::vector<std::string> lines = split_lines(topic->text);
        int expected_step = 1;
        for (std::size_t i = 2; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            EXPECT_FALSE(line.empty()) << "an empty paragraph after line " << i;
            EXPECT_EQ(line.find_first_of("\r\n\t"), std::string::npos) << "a break inside a paragraph: " << line;
            EXPECT_NE(line.front(), ' ') << line;
            EXPECT_NE(line.back(), ' ') << line;
            // A step is one digit, a blank and some text: "1 Choose" counts, "10 items" does not,
            // as its second character is a digit. The cast is needed because isdigit is undefined
            // for negative char values.
            bool step = line.size() > 2 && std::isdigit(static_cast<unsigned char>(line[0])) && line[1] == ' ';
            if (step) {
                EXPECT_EQ(line[0] - '0', expected_step) << line;
                ++expected_step;
            } else {
                // Any other paragraph ends the list, so steps may run 1, 2, then text, then 1
                // again.
                expected_step = 1;
            }
        }
    }
}

TEST_F(HelpTopics, TopicsWithTheSameTitleAreDifferentTopics) {
    for (auto [first, second] : {std::pair{2025, 2026}, std::pair{2046, 2047}, std::pair{2073, 2082}}) {
        auto a = ordano::testing::read_help_topic(instance_, first);
        auto b = ordano::testing::read_help_topic(instance_, second);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(split_lines(a->text)[0], split_lines(b->text)[0]);
        // Equal titles with different texts show that each number leads to its own topic.
        EXPECT_NE(a->text, b->text) << first << " and " << second;
    }
}

TEST_F(HelpTopics, NumbersWithoutATopicYieldNoText) {
    // The reader refuses 0 by its range check; the others are in range but absent from the table,
    // among them gaps such as 2013 and numbers just past a group, such as 2115 and 2202.
    for (int id : {0, 2000, 2009, 2013, 2027, 2050, 2103, 2115, 2202, 2049 + 1000})
        EXPECT_FALSE(ordano::testing::read_help_topic(instance_, id).has_value()) << id;
}

TEST_F(HelpTopics, TheCommandSyntaxTopicsExplainEverySign) {
    for (int id : {2060, 2104}) {
        auto topic = ordano::testing::read_help_topic(instance_, id);
        ASSERT_TRUE(topic.has_value());
        // "{Delay" has no closing brace, so it is found whatever follows the word in the topic.
        for (std::string_view sign : {"$F", "$N", "$D", "$$", "?Text?", "$?", "$K", "{Pause}", "{Delay", "{Slow}", "/ra", "/ps", "/fs"})
            EXPECT_NE(topic->text.find(sign), std::string::npos) << id << " does not explain " << sign;
    }
}

} // namespace
