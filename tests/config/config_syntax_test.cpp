// The configuration file's text rules on their own: pairs, headers, quoting
// and wrapping.
#include <gtest/gtest.h>

#include "config/file/config_section.h"
#include "config/file/config_syntax.h"

namespace ordano::config {
namespace {

TEST(ConfigSyntax, HeadersMatchByPrefixWithoutRegardToCase) {
    EXPECT_TRUE(header_matches("[general]", "GENERAL"));
    EXPECT_TRUE(header_matches("[GENERALX]", "GENERAL"));
    EXPECT_TRUE(header_matches("[Tools", "TOOLS"));
    EXPECT_FALSE(header_matches("[ GENERAL]", "GENERAL"));
    EXPECT_FALSE(header_matches("[GEN]", "GENERAL"));
    EXPECT_FALSE(header_matches("GENERAL", "GENERAL"));
}

TEST(ConfigSyntax, WholeLinePairs) {
    struct Case {
        const char* line;
        const char* key;
        const char* value;
    } cases[] = {
        {"diskspace=2048", "diskspace=", "2048"},
        {"   template=  c:\\t", "template=", "c:\\t"},
        {"template=\"c:\\x:y\"", "template=", "c:\\x:y"},
        {"template=\"open", "template=", "open"},      // unterminated quote: the rest
        {"template=\"a\"b\"", "template=", "a\"b"},    // only a closing quote at the end goes
        {"key=\"", "key=", ""},
        {"key=", "key=", ""},
    };
    for (const Case& c : cases) {
        auto pair = parse_whole_line_pair(c.line);
        ASSERT_TRUE(pair) << c.line;
        EXPECT_EQ(pair->key, c.key) << c.line;
        EXPECT_EQ(pair->value, c.value) << c.line;
    }
    EXPECT_FALSE(parse_whole_line_pair("no equals sign"));
    EXPECT_FALSE(parse_whole_line_pair(std::string(31, 'k') + "=v"));
    EXPECT_TRUE(parse_whole_line_pair(std::string(30, 'k') + "=v"));
}

TEST(ConfigSyntax, PairLookupTakesKeysAtItemStartsOnly) {
    const std::string line = "name=Search:command=\"c:\\x.exe name=a:b\":  iconid=  7:appl_type=W";
    EXPECT_EQ(lookup_pair(line, "name=", 24), "Search");
    EXPECT_EQ(lookup_pair(line, "command=", 200), "c:\\x.exe name=a:b");
    EXPECT_EQ(lookup_pair(line, "iconid=", 6), "7");
    EXPECT_EQ(lookup_pair(line, "appl_type=", 6), "W");
    EXPECT_EQ(lookup_pair(line, "missing=", 6), "");
    EXPECT_EQ(lookup_pair(line, "command=", 5), "c:\\x.");
    // A key inside another item's quoted value is not an occurrence.
    EXPECT_EQ(lookup_pair("command=\"a :description=wrong\":description=right", "description=", 40),
              "right");
    // Quotes inside a quoted value are kept; it ends at a quote before ":" or the end.
    EXPECT_EQ(lookup_pair("command=\"say \"hi\" now\"", "command=", 200), "say \"hi\" now");
    EXPECT_EQ(lookup_pair("command=\"unterminated", "command=", 200), "unterminated");
}

TEST(ConfigSyntax, Numbers) {
    EXPECT_EQ(decimal_int("1024"), 1024);
    EXPECT_EQ(decimal_int("  -12x"), -12);
    EXPECT_EQ(decimal_int("x12"), 0);
    EXPECT_EQ(decimal_int(""), 0);
    EXPECT_EQ(decimal_int("65537"), 1); // 16 bits, as the field holds
    EXPECT_EQ(decimal_long("1048848"), 1048848);
    EXPECT_EQ(decimal_long("99999999999999999999"), decimal_long("99999999999999999999"));
}

TEST(ConfigSyntax, LinesWrapBeforeColumn79AndQuoteValuesWithColons) {
    EXPECT_EQ(format_line({{"archive=", "D:\\ARC"}}), "archive=\"D:\\ARC\"\r\n");
    EXPECT_EQ(format_line({{"a=", "1"}, {"b=", "2"}}), "a=1:b=2\r\n");
    EXPECT_EQ(format_line({{"template=", "\"x"}}), "template=\"\"x\"\r\n");
    // A value ending in a backslash would read as a continued line: quoted.
    EXPECT_EQ(format_line({{"template=", "\\T\\"}}), "template=\"\\T\\\"\r\n");

    std::string forty(40, 'x');
    std::string text = format_line({{"name=", forty}, {"command=", forty}, {"iconid=", "3"}});
    EXPECT_EQ(text, "name=" + forty + ":\\\r\ncommand=" + forty + ":iconid=3\r\n");
    // A single item longer than a line is not broken.
    std::string long_command(200, 'c');
    EXPECT_EQ(format_line({{"command=", long_command}}), "command=" + long_command + "\r\n");
}

TEST(ConfigSyntax, WrapCountsQuotesAndTheSeparator) {
    // 5 + 72 + 1 (":") = 78 fits; the quoted 9-character item after it does not.
    std::string value(72, 'v');
    std::string text = format_line({{"name=", value}, {"d=", "C:\\X"}});
    EXPECT_EQ(text, "name=" + value + ":\\\r\nd=\"C:\\X\"\r\n");
    // A line of exactly 79 characters stays whole; one more wraps.
    std::string seventy(70, 'v'); // "name=" 70 ":" is 76, "a=1" makes 79
    EXPECT_EQ(format_line({{"name=", seventy}, {"a=", "1"}}), "name=" + seventy + ":a=1\r\n");
    std::string seventy_one(71, 'v');
    EXPECT_EQ(format_line({{"name=", seventy_one}, {"a=", "1"}}),
              "name=" + seventy_one + ":\\\r\na=1\r\n");
}

} // namespace
} // namespace ordano::config
