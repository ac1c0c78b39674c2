/*
 * Checks the in-memory form of a profile file: parsing, lookup, key listing, edits and the rules
 * for valid names and values. Text goes in through parse, is queried or edited, and comes back out
 * through text(), where untouched lines must keep their exact bytes. Lookups and key edits use the
 * first section of a name, while erasing a section removes every section of that name. The tests
 * work on strings alone, with no files or task context.
 */
#include "winsys/kernel/profiles/profile_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace winsys::profiles {
namespace {

using Names = std::vector<std::string_view>;

// Copies the value into a string of its own, so the result does not depend on the local document.
// An absent key gives nullopt and a present but empty one gives an empty string; the cases below
// depend on that difference.
std::optional<std::string> value_of(const std::string& text, std::string_view section,
                                    std::string_view key) {
    ProfileDocument document = ProfileDocument::parse(text);
    auto value = document.find_value(section, key);
    if (!value) return std::nullopt;
    return std::string(*value);
}

struct LookupCase {
    const char* what;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

TEST(ProfileDocumentLookup, FollowsThePlatformRules) {
    // Blanks around a value go first, then one matching pair of quotes, so blanks inside quotes
    // survive: =  " v "   reads as v with a blank on each side. A lone quote is no pair and stays.
    // The first section of a name hides later ones even for keys it lacks, so j in the second [A]
    // is not found. The literals with \xDF are split because the e or E that follows would
    // otherwise be read as part of the hex escape.
    const std::vector<LookupCase> cases = {
        {"plain", "[a]\r\nk=v\r\n", "a", "k", "v"},
        {"LF only", "[a]\nk=v\n", "a", "k", "v"},
        {"no final line end", "[a]\r\nk=v", "a", "k", "v"},
        {"blanks around names and value", "  [ a ]  \r\n\t k \t=  v w \t\r\n", "a", "k", "v w"},
        {"caller's names trimmed", "[a]\r\nk=v\r\n", " a ", " k\t", "v"},
        {"section and key case", "[OrDaNo]\r\nDirectory=c:\\o\r\n", "ORDANO", "directory", "c:\\o"},
        {"accented section name", "[G\xC9N\xC9RAL]\r\nk=v\r\n", "g\xE9n\xE9ral", "k", "v"},
        {"accented key name", "[a]\r\n\xC0la=v\r\n", "a", "\xE0LA", "v"},
        {"letter without an upper case", "[a]\r\nStra\xDF" "e=v\r\n", "a", "STRA\xDF" "E", "v"},
        {"double quotes dropped", "[a]\r\nk=\"c:\\x\"\r\n", "a", "k", "c:\\x"},
        {"single quotes dropped", "[a]\r\nk='v w'\r\n", "a", "k", "v w"},
        {"blanks then quotes", "[a]\r\nk=  \" v \"  \r\n", "a", "k", " v "},
        {"only one pair dropped", "[a]\r\nk=\"\"v\"\"\r\n", "a", "k", "\"v\""},
        {"inner quotes kept", "[a]\r\nk=\"a\"b\"\r\n", "a", "k", "a\"b"},
        {"unmatched opening quote", "[a]\r\nk=\"v\r\n", "a", "k", "\"v"},
        {"mixed quotes kept", "[a]\r\nk=\"v'\r\n", "a", "k", "\"v'"},
        {"a lone quote", "[a]\r\nk=\"\r\n", "a", "k", "\""},
        {"empty quotes are empty", "[a]\r\nk=\"\"\r\n", "a", "k", ""},
        {"present and empty", "[a]\r\nk=\r\n", "a", "k", ""},
        {"present, blanks only", "[a]\r\nk=   \r\n", "a", "k", ""},
        {"value keeps later '='", "[a]\r\nk=x=y\r\n", "a", "k", "x=y"},
        {"value keeps ';'", "[a]\r\nk=x ; y\r\n", "a", "k", "x ; y"},
        {"first key wins", "[a]\r\nk=1\r\nK=2\r\n", "a", "k", "1"},
        {"first section wins", "[a]\r\nk=1\r\n[A]\r\nk=2\r\nj=3\r\n", "a", "k", "1"},
        {"later duplicate section ignored", "[a]\r\nk=1\r\n[A]\r\nj=3\r\n", "a", "j", std::nullopt},
        {"missing key", "[a]\r\nk=v\r\n", "a", "j", std::nullopt},
        {"missing section", "[a]\r\nk=v\r\n", "b", "k", std::nullopt},
        {"key of another section", "[a]\r\n[b]\r\nk=v\r\n", "a", "k", std::nullopt},
        {"key before any section", "k=v\r\n[a]\r\n", "a", "k", std::nullopt},
        {"comment is no key", "[a]\r\n;k=v\r\n", "a", "k", std::nullopt},
        {"indented comment", "[a]\r\n  ;k=v\r\n", "a", "k", std::nullopt},
        {"line without '='", "[a]\r\nk\r\n", "a", "k", std::nullopt},
        {"text after the header's ']'", "[a] junk\r\nk=v\r\n", "a", "k", "v"},
        {"header without ']'", "[a\r\nk=v\r\n", "a", "k", "v"},
        {"CR inside a line kept", "[a]\r\nk=x\ry\r\n", "a", "k", "x\ry"},
        {"missing file reads as empty", "", "a", "k", std::nullopt},
    };
    for (const LookupCase& c : cases)
        EXPECT_EQ(value_of(c.text, c.section, c.key), c.expected) << c.what;
}

TEST(ProfileDocumentEnumeration, ListsKeysOnceInFileOrder) {
    auto document = ProfileDocument::parse("[other]\r\nz=0\r\n"
                                           "[users]\r\n"
                                           "bob=c:\\bob\r\n"
                                           "; a comment=no\r\n"
                                           "ann=\r\n"
                                           "BOB=c:\\b2\r\n"
                                           "not a key\r\n"
                                           "  carl  = c:\\carl\r\n"
                                           "[USERS]\r\n"
                                           "dora=c:\\dora\r\n");
    // BOB repeats bob and is dropped, with the first spelling kept. The comment does not count
    // despite its equals sign, the line without one is no key, carl loses its blanks, and dora
    // sits in a second section of the same name, which is not read.
    EXPECT_EQ(document.key_names("Users"), (Names{"bob", "ann", "carl"}));
    EXPECT_EQ(document.key_names("other"), (Names{"z"}));
    EXPECT_EQ(ProfileDocument::parse("[empty]\r\n").key_names("empty"), Names{});
    // A missing section gives nullopt, whereas a section without keys gives an empty list.
    EXPECT_EQ(document.key_names("missing"), std::nullopt);
}

// The edits below all start from this file: comments, blank lines, CR LF
// and duplicates that must come through untouched.
const std::string kFixture = "; machine settings\r\n"
                             "[windows]\r\n"
                             "load=clock.exe\r\n"
                             "; keep this\r\n"
                             "run=\r\n"
                             "\r\n"
                             "[ORDANO]\r\n"
                             "Directory=c:\\ordano\r\n"
                             "bob=c:\\users\\bob\r\n"
                             "; users above\r\n"
                             "\r\n"
                             "[devices]\r\n"
                             "Printer=drv,LPT1:\r\n"
                             "[ordano]\r\n"
                             "bob=stale\r\n";

struct EditCase {
    const char* what;
    std::string before;
    // Returns whether the edit was done. The set_value edits return a fixed true, while the erase
    // edits pass on the document's own answer.
    std::function<bool(ProfileDocument&)> edit;
    std::string after;
};

TEST(ProfileDocumentEdits, ChangeOnlyTheLinesTheyMust) {
    // The inner lambda runs after this one has returned, so it captures by value. It holds only
    // pointers, which stay valid because the cases pass string literals.
    auto set = [](const char* s, const char* k, const char* v) {
        return [=](ProfileDocument& d) {
            d.set_value(s, k, v);
            return true;
        };
    };
    auto erase_key = [](const char* s, const char* k) {
        return [=](ProfileDocument& d) { return d.erase_key(s, k); };
    };
    auto erase_section = [](const char* s) {
        return [=](ProfileDocument& d) { return d.erase_section(s); };
    };
    // A replaced line takes the caller's spelling of the key, so bob becomes BOB. A new key goes
    // after the section's last key line, or directly below the header if there is none, and so
    // stays ahead of trailing comments and blank lines. New lines use the file's own line ending,
    // and CR LF in a new file. In the lone CR case a bare LF would turn that CR into part of a
    // line ending, so CR LF is added and the CR remains content.
    const std::vector<EditCase> cases = {
        {"replace the first match in place", kFixture, set("ordano", "BOB", "d:\\bob"),
         "; machine settings\r\n[windows]\r\nload=clock.exe\r\n; keep this\r\nrun=\r\n\r\n"
         "[ORDANO]\r\nDirectory=c:\\ordano\r\nBOB=d:\\bob\r\n; users above\r\n\r\n"
         "[devices]\r\nPrinter=drv,LPT1:\r\n[ordano]\r\nbob=stale\r\n"},
        {"new key after the section's last key line", kFixture, set("ORDANO", "ann", "c:\\ann"),
         "; machine settings\r\n[windows]\r\nload=clock.exe\r\n; keep this\r\nrun=\r\n\r\n"
         "[ORDANO]\r\nDirectory=c:\\ordano\r\nbob=c:\\users\\bob\r\nann=c:\\ann\r\n"
         "; users above\r\n\r\n[devices]\r\nPrinter=drv,LPT1:\r\n[ordano]\r\nbob=stale\r\n"},
        {"new key in a section without keys", "[a]\r\n; note\r\n[b]\r\n", set("a", "k", "v"),
         "[a]\r\nk=v\r\n; note\r\n[b]\r\n"},
        {"new section after a blank line", "[a]\r\nk=v\r\n", set("b", "j", "w"),
         "[a]\r\nk=v\r\n\r\n[b]\r\nj=w\r\n"},
        {"no second blank line", "[a]\r\nk=v\r\n\r\n", set("b", "j", "w"),
         "[a]\r\nk=v\r\n\r\n[b]\r\nj=w\r\n"},
        {"the file's LF endings kept", "[a]\nk=v\n", set("a", "j", "w"), "[a]\nk=v\nj=w\n"},
        {"a last line without an ending", "[a]\nk=v", set("a", "j", "w"), "[a]\nk=v\nj=w\n"},
        {"a last line's lone CR stays in it", "[a]\nk=v\r", set("a", "j", "w"),
         "[a]\nk=v\r\r\nj=w\n"},
        {"a new file", "", set("Desktop", "IconSpacing", "75"), "[Desktop]\r\nIconSpacing=75\r\n"},
        {"an empty value written", "[a]\r\nk=v\r\n", set("a", "k", ""), "[a]\r\nk=\r\n"},
        {"delete removes every match of the first section", kFixture, erase_key("Ordano", "bob"),
         "; machine settings\r\n[windows]\r\nload=clock.exe\r\n; keep this\r\nrun=\r\n\r\n"
         "[ORDANO]\r\nDirectory=c:\\ordano\r\n; users above\r\n\r\n"
         "[devices]\r\nPrinter=drv,LPT1:\r\n[ordano]\r\nbob=stale\r\n"},
        {"delete a duplicated key", "[a]\r\nk=1\r\nj=2\r\nK=3\r\n", erase_key("a", "k"),
         "[a]\r\nj=2\r\n"},
        {"delete a section and its lines", kFixture, erase_section("windows"),
         "; machine settings\r\n[ORDANO]\r\nDirectory=c:\\ordano\r\nbob=c:\\users\\bob\r\n"
         "; users above\r\n\r\n[devices]\r\nPrinter=drv,LPT1:\r\n[ordano]\r\nbob=stale\r\n"},
        {"delete every section of the name", kFixture, erase_section("ordano"),
         "; machine settings\r\n[windows]\r\nload=clock.exe\r\n; keep this\r\nrun=\r\n\r\n"
         "[devices]\r\nPrinter=drv,LPT1:\r\n"},
    };
    for (const EditCase& c : cases) {
        // Parsed afresh for each case, so no edit builds on an earlier one.
        ProfileDocument document = ProfileDocument::parse(c.before);
        EXPECT_TRUE(c.edit(document)) << c.what;
        EXPECT_EQ(document.text(), c.after) << c.what;
    }
}

TEST(ProfileDocumentEdits, DeletingWhatIsMissingChangesNothing) {
    ProfileDocument document = ProfileDocument::parse(kFixture);
    EXPECT_FALSE(document.erase_key("ordano", "nobody"));
    EXPECT_FALSE(document.erase_key("nosection", "bob"));
    EXPECT_FALSE(document.erase_section("nosection"));
    EXPECT_EQ(document.text(), kFixture);
}

TEST(ProfileDocumentEdits, WrittenValuesReadBack) {
    ProfileDocument document = ProfileDocument::parse(kFixture);
    document.set_value("GENERAL", "archive", "\"c:\\arch\"");
    document.set_value("ordano", "bob", "");
    EXPECT_EQ(document.find_value("general", "ARCHIVE"), "c:\\arch");
    EXPECT_EQ(document.find_value("ordano", "bob"), "");
    EXPECT_TRUE(document.erase_key("ordano", "bob"));
    // The second [ordano] section still has bob=stale, but lookups stop at the first section, so
    // the key counts as gone.
    EXPECT_EQ(document.find_value("ordano", "bob"), std::nullopt);
}

TEST(ProfileDocumentNames, RejectWhatWouldChangeTheFilesStructure) {
    EXPECT_TRUE(is_valid_section_name("ORDANO"));
    EXPECT_TRUE(is_valid_key_name("Ann Smith"));
    // A value runs from the first equals sign to the end of the line, so these characters cannot
    // be mistaken for structure.
    EXPECT_TRUE(is_valid_value("c:\\x;=[y]\"'"));
    for (const char* section : {"", "  ", "a]b", "a\r\n[b", "a\nb"})
        EXPECT_FALSE(is_valid_section_name(section)) << section;
    // An equals sign would split the name early, a leading semicolon would make the line a
    // comment, and a leading bracket would make it a header.
    for (const char* key : {"", " ", "a=b", ";a", "[a", "a\r\nb=c", "a\r"})
        EXPECT_FALSE(is_valid_key_name(key)) << key;
    // A CR at the very end is refused too, since it would run into the line ending that follows
    // it.
    for (const char* value : {"x\r\n[windows]\r\nload=evil.exe", "x\ny", "x\r"})
        EXPECT_FALSE(is_valid_value(value)) << value;
}

TEST(ProfileDocumentRobustness, LongLinesAndBinaryBytesRoundTrip) {
    std::string long_value(5000, 'x');
    std::string binary;
    // These bytes include NUL, CR, LF, the equals sign and brackets, so the block spans more than
    // one line and the text must be handled by length, not up to a NUL.
    for (int i = 0; i < 256; ++i) binary.push_back(static_cast<char>(i));
    std::string text = "[a]\r\nlong=" + long_value + "\r\n" + binary + "\r\n[" +
                       std::string(5000, 'S') + "]\r\nk=v";
    ProfileDocument document = ProfileDocument::parse(text);
    EXPECT_EQ(document.text(), text);
    EXPECT_EQ(document.find_value("a", "long"), long_value);
    // Written with 5000 capitals and looked up in lower case, so a long section name is neither
    // cut nor compared by exact case.
    EXPECT_EQ(document.find_value(std::string(5000, 's'), "k"), "v");

    document.set_value("a", "new", "1");
    auto reparsed = ProfileDocument::parse(document.text());
    EXPECT_EQ(reparsed.find_value("a", "new"), "1");
    // The inserted key must not split or alter the binary block, so it is searched for as one
    // piece.
    EXPECT_NE(reparsed.text().find(binary), std::string::npos);
}

} // namespace
} // namespace winsys::profiles
