// The key table's text: entries, comments, and each way a line can be wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "outside/kestpars/key_table.h"
#include "outside/kestpars/parser_messages.h"

namespace ordano::outside::kestpars {
namespace {

TEST(KeyTable, ReadsEntriesCommentsAndBlankLines) {
    auto table = parse_key_table("; keys\r\n\r\nEnter = 0D, 1C ; the big one\r\n  end=23,4f\r\n\x1A");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->keys().size(), 2u);
    const NamedKey* end = table->find("END");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->name, "end");
    EXPECT_EQ(end->virtual_key, 0x23);
    EXPECT_EQ(end->scan_code, 0x4F);
    EXPECT_EQ(table->find("enter")->scan_code, 0x1C);
    EXPECT_EQ(table->find("Home"), nullptr);
}

TEST(KeyTable, EachFaultHasItsMessage) {
    struct Case {
        const char* text;
        WORD error;
    };
    const Case cases[] = {
        {"", kKeyTableEmpty},
        {"; nothing but comments\r\n\r\n", kKeyTableEmpty},
        {"Enter 0D, 1C", kKeyTableBadLine},          // no '='
        {"Enter = 0D 1C", kKeyTableBadLine},          // no ','
        {"Enter = 0D, 1C, 2", kKeyTableBadLine},      // a third value
        {"= 0D, 1C", kKeyTableBadLine},               // no name
        {"Page Up = 21, 49", kKeyTableBadLine},       // a blank in the name
        {"Ctrl+X = 21, 49", kKeyTableBadLine},        // the brace syntax's own characters
        {"Enter = 0G, 1C", kKeyTableBadLine},         // not hex
        {"Enter = 100, 1C", kKeyTableBadLine},        // above FF
        {"Enter = 0D, 0", kKeyTableBadLine},          // a scan code of 0 would read as a pause
        {"Enter = 0, 1C", kKeyTableBadLine},          // no virtual key
        {"Enter = 0D, 1C\nENTER = 0D, 1C", kKeyTableBadLine}, // the same name twice
        {"Enter = 0D, 1C\ngarbage", kKeyTableBadLine}, // a good line does not save a bad one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto table = parse_key_table(c.text);
        ASSERT_FALSE(table);
        EXPECT_EQ(table.error(), c.error);
    }
}

TEST(KeyTable, TheShippedTableHoldsTheNamesMenusUse) {
    std::ifstream in(ORDANO_KEY_TABLE, std::ios::binary);
    ASSERT_TRUE(in) << ORDANO_KEY_TABLE;
    std::stringstream text;
    text << in.rdbuf();
    auto table = parse_key_table(text.str());
    ASSERT_TRUE(table);
    for (const char* name : {"Enter", "Esc", "Tab", "Del", "Ins", "Home", "End", "PgUp", "PgDn", "Up", "Down",
                             "Left", "Right", "Backspace", "Space", "Alt", "F1", "F6", "F10", "F12"})
        EXPECT_NE(table->find(name), nullptr) << name;
    EXPECT_EQ(table->find("Alt")->virtual_key, 18);
    EXPECT_EQ(table->find("F1")->virtual_key, 0x70);
    EXPECT_EQ(table->find("F1")->scan_code, 0x3B);
}

} // namespace
} // namespace ordano::outside::kestpars
