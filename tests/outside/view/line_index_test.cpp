#include "outside/view/line_index.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace ordano::outside::view {
namespace {

std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The lines of `text` fed in pieces of `piece` bytes, each without its end.
std::vector<std::string> lines_of(std::string_view text, std::size_t piece) {
    LineIndex index;
    for (std::size_t at = 0; at < text.size(); at += piece)
        index.feed(bytes_of(text.substr(at, piece)));
    index.finish();
    std::vector<std::string> out;
    for (std::size_t i = 0; i < index.line_count(); ++i) {
        const auto line = without_line_end(
            bytes_of(text.substr(index.line_start(i), index.next_start(i) - index.line_start(i))));
        out.emplace_back(line.begin(), line.end());
    }
    return out;
}

TEST(LineIndex, EveryLineEndInEveryBlockSplit) {
    using Lines = std::vector<std::string>;
    const struct {
        const char* what;
        std::string text;
        Lines lines;
    } cases[] = {
        {"empty", "", {}},
        {"no final end", "one\r\ntwo", {"one", "two"}},
        {"final end", "one\r\ntwo\r\n", {"one", "two"}},
        {"LF only", "a\nb\n", {"a", "b"}},
        {"CR only", "a\rb\rc", {"a", "b", "c"}},
        {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"empty lines", "\r\n\n\r\r\n", {"", "", "", ""}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"one end alone", "\n", {""}},
    };
    for (const auto& c : cases) {
        for (std::size_t piece : {1u, 2u, 3u, 4096u}) {
            SCOPED_TRACE(std::string(c.what) + " in pieces of " + std::to_string(piece));
            EXPECT_EQ(lines_of(c.text, piece), c.lines);
        }
    }
}

// Long texts go 64 bytes at a time: ends at every place of such a stretch,
// and a CR LF split between two stretches or two blocks, against lines cut by hand.
TEST(LineIndex, LongTextsWithEveryEndAtEveryPlace) {
    const char* const ends[] = {"\r\n", "\n", "\r"};
    std::string text;
    std::vector<std::string> expected;
    for (int n = 0; text.size() < 5000; ++n) {
        std::string line(static_cast<std::size_t>(n * 7 % 67), static_cast<char>('a' + n % 26));
        text += line + ends[n % 3];
        expected.push_back(line);
    }
    for (std::size_t piece : {1u, 63u, 64u, 65u, 127u, 128u, 4096u, 100000u}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(lines_of(text, piece), expected);
    }
    // Every offset of a CR LF against the 64-byte stretches.
    for (std::size_t at = 60; at < 70; ++at) {
        const std::string split = std::string(at, 'x') + "\r\n" + std::string(100, 'y');
        EXPECT_EQ(lines_of(split, 100000),
                  (std::vector<std::string>{std::string(at, 'x'), std::string(100, 'y')}))
            << at;
        EXPECT_EQ(lines_of(split, 64),
                  (std::vector<std::string>{std::string(at, 'x'), std::string(100, 'y')}))
            << at;
    }
}

TEST(LineIndex, FindsTheLineOfAnOffsetAndTheLongestLine) {
    LineIndex index;
    const std::string text = "ab\r\n" + std::string(300, 'x') + "\ncd";
    index.feed(bytes_of(text));
    index.finish();
    ASSERT_EQ(index.line_count(), 3u);
    EXPECT_EQ(index.line_of(0), 0u);
    EXPECT_EQ(index.line_of(3), 0u);
    EXPECT_EQ(index.line_of(4), 1u);
    EXPECT_EQ(index.line_of(static_cast<std::uint32_t>(text.size())), 2u);
    EXPECT_EQ(index.longest_line(), 301u);
    EXPECT_EQ(index.size(), text.size());
}

TEST(LineIndex, AHundredThousandLines) {
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "line\r\n";
    LineIndex index;
    for (std::size_t at = 0; at < text.size(); at += 65536)
        index.feed(bytes_of(std::string_view(text).substr(at, 65536)));
    index.finish();
    EXPECT_EQ(index.line_count(), 100000u);
    EXPECT_EQ(index.line_start(99999), text.size() - 6);
}

} // namespace
} // namespace ordano::outside::view
