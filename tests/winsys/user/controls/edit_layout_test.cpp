/*
 * Checks how EditLayout cuts text into lines and maps between character positions and pixel
 * columns, with fixed metrics so the expected numbers can be worked out by hand. Each case lays
 * out a string and compares the line starts and lengths or the positions. The last test makes
 * random edits through update() and compares the result with a fresh layout() of the same text.
 */
#include "winsys/user/controls/edit_layout.h"

#include <gtest/gtest.h>

#include <random>

namespace winsys::user::controls {
namespace {

// Every character 10 pixels wide, tabs every 40.
EditLayout fixed_layout(int wrap) {
    EditLayout layout;
    EditLayout::Widths w;
    w.fill(10);
    layout.set_widths(w, 40);
    layout.set_wrap_width(wrap);
    return layout;
}

// Lengths leave out the CR LF, so starts and lengths need not join up: "ab\r\ncd" gives (0,2) and
// (4,2). Lines made by wrapping do join up, as no character is dropped.
std::vector<std::pair<std::size_t, std::size_t>> lines_of(const EditLayout& l) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (std::size_t i = 0; i < l.line_count(); ++i) out.emplace_back(l.line(i).start, l.line(i).length);
    return out;
}

using Lines = std::vector<std::pair<std::size_t, std::size_t>>;

TEST(EditLayout, TextLinesAndWrapping) {
    struct Case {
        const char* text;
        int wrap;
        Lines expect;
    };
    // A break at the end opens one more, empty line, and the empty text still has one line. A wrap
    // of 0 means no wrapping.
    const Case cases[] = {
        {"", 0, {{0, 0}}},
        {"abc", 0, {{0, 3}}},
        {"ab\r\ncd", 0, {{0, 2}, {4, 2}}},
        {"ab\r\n", 0, {{0, 2}, {4, 0}}},
        {"\r\n\r\n", 0, {{0, 0}, {2, 0}, {4, 0}}},
        // 5 characters fit in 50 pixels: break after the space.
        {"abc defgh", 50, {{0, 4}, {4, 5}}},
        // No space: cut where it no longer fits.
        {"abcdefghijk", 50, {{0, 5}, {5, 5}, {10, 1}}},
        // Spaces may hang past the edge.
        {"abcde   f", 50, {{0, 8}, {8, 1}}},
        {"ab\tc", 0, {{0, 4}}},
    };
    for (const Case& c : cases) {
        auto layout = fixed_layout(c.wrap);
        layout.layout(c.text);
        EXPECT_EQ(lines_of(layout), c.expect) << c.text;
    }
}

TEST(EditLayout, PositionsAndXAgree) {
    auto layout = fixed_layout(0);
    const std::string text = "ab\tc\r\nxyz";
    layout.layout(text);
    EXPECT_EQ(layout.x_of(text, 2), 20);
    EXPECT_EQ(layout.x_of(text, 3), 40) << "a tab reaches the next stop";
    EXPECT_EQ(layout.x_of(text, 4), 50);
    EXPECT_EQ(layout.line_of(7), 1u);
    EXPECT_EQ(layout.x_of(text, 8), 20);
    EXPECT_EQ(layout.position_at(text, 1, 0), 6u);
    EXPECT_EQ(layout.position_at(text, 1, 14), 7u);
    EXPECT_EQ(layout.position_at(text, 1, 16), 8u);
    EXPECT_EQ(layout.position_at(text, 1, 500), 9u);
    EXPECT_EQ(layout.position_at(text, 0, 500), 4u) << "the end of a text line, before its CR";
}

// Incremental updates must give exactly what a full layout gives.
TEST(EditLayout, UpdateMatchesFullLayout) {
    std::mt19937 random(7);
    const std::string pieces[] = {"a", "bc ", " ", "\r\n", "word ", "longerword", "\r\n\r\n", "x y z "};
    for (int wrap : {0, 60}) {
        auto incremental = fixed_layout(wrap);
        std::string text;
        incremental.layout(text);
        for (int step = 0; step < 400; ++step) {
            const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
            // At most 5 characters go, and the second bound keeps the range inside the text.
            std::size_t removed = text.empty() ? 0 : random() % std::min<std::size_t>(6, text.size() - at + 1);
            // Edits keep CR LF whole, as the edit text does.
            std::size_t start = at;
            if (start > 0 && start < text.size() && text[start - 1] == '\r') --start;
            std::size_t end = std::min(text.size(), start + removed);
            // In "ab\r\ncd", at 3 with one character removed gives start 2 and end 3, which this
            // moves to 4 so that the whole pair goes.
            if (end > 0 && end < text.size() && text[end - 1] == '\r') ++end;
            const std::string& piece = pieces[random() % std::size(pieces)];
            const std::string inserted = random() % 3 == 0 ? std::string() : piece;
            text.replace(start, end - start, inserted);
            // The update gets the text as it is after the edit, with the old and the new length of
            // the changed range.
            incremental.update(text, start, end - start, inserted.size());
            auto full = fixed_layout(wrap);
            full.layout(text);
            ASSERT_EQ(lines_of(incremental), lines_of(full)) << "step " << step << " wrap " << wrap;
        }
    }
}

} // namespace
} // namespace winsys::user::controls
