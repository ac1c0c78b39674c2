/*
 * Checks that the case-sensitive and the case-insensitive comparison of ANSI strings form one
 * consistent order. Fixed pairs pin down the language rules first; then random strings from a
 * shared generator test symmetry, equality and transitivity through compare_ansi. The last test
 * uses the same kind of strings with lstrcmp and lstrcmpi to page through a sorted list, which
 * works only if both comparisons agree wherever case is not the sole difference. The random seeds
 * are fixed, so a test starts from the same generator state on each run.
 */
#include "winsys/base/charset/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "winsys/base/charset/code_pages.h"
#include "winsys/base/charset/string_api.h"

namespace winsys::charset {
namespace {

// Reduces a result to -1, 0 or 1, because only the direction of a comparison is compared here, not
// its size.
int sign(int value) { return (value > 0) - (value < 0); }

// Lower-cases byte by byte in the ANSI set, giving the tests their own idea of "equal but for
// case" to hold against the insensitive comparison.
std::string fold(std::string text) {
    for (char& c : text) c = static_cast<char>(ansi_lower(static_cast<std::uint8_t>(c)));
    return text;
}

TEST(Collation, OrdersLikeALanguageNotLikeBytes) {
    struct Case {
        const char* lower;
        const char* higher;
    };
    // Each pair is strictly ordered by both comparisons.
    for (auto [a, b] : {Case{"", "a"}, Case{"a", "B"}, Case{"Apfel", "\xC4pfel"}, // Ä after A...
                        Case{"\xC4pfel", "Apfelbaum"},                           // ...before a longer word
                        Case{"\xE4ther", "Zebra"}, Case{"-", "0"}, Case{"9", "a"}, Case{"\xDF", "Z"},
                        Case{"s", "\xDF"}, Case{"\xDFt", "su"}, Case{"ab", "abc"}}) {
        EXPECT_LT(lstrcmpi(a, b), 0) << a << " / " << b;
        EXPECT_LT(lstrcmp(a, b), 0) << a << " / " << b;
        EXPECT_GT(lstrcmp(b, a), 0) << a << " / " << b;
    }
}

TEST(Collation, CaseDecidesOnlyWhenEverythingElseIsEqual) {
    EXPECT_EQ(lstrcmpi("APFEL", "apfel"), 0);
    EXPECT_EQ(lstrcmpi("\xC4PFEL", "\xE4pfel"), 0);
    EXPECT_LT(lstrcmp("apfel", "Apfel"), 0); // small before capital
    EXPECT_LT(lstrcmp("Apfel", "apfelx"), 0); // length beats case
    // The literal is split so that the b is not read as a further digit of \xE0. By case alone
    // "Ab" would come after a small letter, so the result shows that the accent is weighed first.
    EXPECT_LT(lstrcmp("Ab", "\xE0"
                            "b"),
              0);                             // accent beats case
    EXPECT_EQ(lstrcmp("same", "same"), 0);
    // A null pointer ranks as an empty string: equal to "" and below "a".
    EXPECT_EQ(lstrcmp(nullptr, ""), 0);
    EXPECT_LT(lstrcmpi(nullptr, "a"), 0);
}

// Random strings over the whole set, with case and accent variants of a few
// stems so that the tie-breaks are exercised.
std::vector<std::string> random_strings(std::mt19937& random, int count) {
    const std::string stems[] = {"ab", "Ab", "\xC0"
                                             "b",
                                 "\xE0"
                                 "B",
                                 "a", "", "ss", "\xDF"};
    // Bytes start at 1 because a zero would end the string early for lstrcmp, which takes C
    // strings.
    std::uniform_int_distribution<int> any_byte(1, 255), length(0, 4), pick(0, 9);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        std::string text;
        int choice = pick(random);
        // pick gives 0 to 9 and there are eight stems, so 8 and 9 leave the text empty and it
        // consists of random bytes only.
        if (choice < 8) text = stems[choice];
        for (int n = length(random); n > 0; --n) {
            char c = static_cast<char>(any_byte(random));
            if (pick(random) < 3) c = static_cast<char>(ansi_upper(static_cast<std::uint8_t>(c)));
            text += c;
        }
        out.push_back(text);
    }
    return out;
}

TEST(Collation, IsATotalOrderThatBothComparisonsShare) {
    std::mt19937 random(1234);
    auto strings = random_strings(random, 220);
    for (const auto& a : strings) {
        for (const auto& b : strings) {
            int sensitive = compare_ansi(a, b, Case::sensitive);
            int insensitive = compare_ansi(a, b, Case::insensitive);
            // Swapping the arguments must reverse the sign; for a string paired with itself this
            // also demands 0.
            ASSERT_EQ(sign(sensitive), -sign(compare_ansi(b, a, Case::sensitive))) << a << " / " << b;
            ASSERT_EQ(sign(insensitive), -sign(compare_ansi(b, a, Case::insensitive))) << a << " / " << b;
            // The sensitive comparison may call two strings equal only if they are identical byte
            // for byte; otherwise sorting could not tell them apart.
            ASSERT_EQ(sensitive == 0, a == b) << a << " / " << b;
            ASSERT_EQ(insensitive == 0, fold(a) == fold(b)) << a << " / " << b;
            if (insensitive != 0) {
                // Case may break a tie but never overturn the insensitive result. The paging test
                // below rests on this rule.
                ASSERT_EQ(sign(sensitive), sign(insensitive)) << a << " / " << b;
            }
        }
    }
    // Transitivity needs triples, and 60 strings already make 216,000 for each mode, so only a
    // part of the list is used.
    std::vector<std::string> sample(strings.begin(), strings.begin() + 60);
    for (auto mode : {Case::sensitive, Case::insensitive})
        for (const auto& a : sample)
            for (const auto& b : sample)
                for (const auto& c : sample) {
                    int ab = compare_ansi(a, b, mode), bc = compare_ansi(b, c, mode);
                    if (ab <= 0 && bc <= 0) {
                        int ac = compare_ansi(a, c, mode);
                        ASSERT_LE(ac, 0) << a << " / " << b << " / " << c;
                        // One strict step makes the whole chain strict: if a equals b and b is
                        // below c, then a has to be below c, not equal to it.
                        if (ab < 0 || bc < 0) {
                            ASSERT_LT(ac, 0) << a << " / " << b << " / " << c;
                        }
                    }
                }
}

// A listing sorted ignoring case and paged with "greater than the last name"
// (case counts) must hand out every name exactly once.
TEST(Collation, SortingIgnoringCaseAndPagingWithCaseVisitsEveryNameOnce) {
    std::mt19937 random(99);
    auto names = random_strings(random, 400);
    // Duplicates are removed first, since "greater than the last name" could never return a second
    // copy of a name.
    std::set<std::string> distinct(names.begin(), names.end());
    std::vector<std::string> all(distinct.begin(), distinct.end());
    std::shuffle(all.begin(), all.end(), random);

    // Ties of the insensitive order broken by the sensitive one.
    auto listing_order = [](const std::string& a, const std::string& b) {
        int insensitive = lstrcmpi(a.c_str(), b.c_str());
        return insensitive != 0 ? insensitive < 0 : lstrcmp(a.c_str(), b.c_str()) < 0;
    };
    // Pages of one name make each name a boundary once, 7 cuts at uneven places, and 100 covers
    // large pages.
    for (std::size_t page_size : {1u, 7u, 100u}) {
        std::vector<std::string> visited;
        std::string last;
        bool first = true;
        for (;;) {
            std::vector<std::string> page;
            // Filters with the sensitive comparison but sorts with listing_order. If the two
            // disagreed, a name sorted after the page's end could rank below last and be skipped,
            // or one already shown could come back.
            for (const auto& name : all)
                if (first || lstrcmp(name.c_str(), last.c_str()) > 0) page.push_back(name);
            std::sort(page.begin(), page.end(), listing_order);
            if (page.size() > page_size) page.resize(page_size);
            // Nothing ranks above the last name any more, which ends the paging.
            if (page.empty()) break;
            visited.insert(visited.end(), page.begin(), page.end());
            last = page.back();
            first = false;
        }
        // The multiset keeps repeats, so its size reveals a name handed out twice, while the set
        // comparison below reveals one that was left out.
        std::multiset<std::string> seen(visited.begin(), visited.end());
        ASSERT_EQ(seen.size(), all.size()) << "page size " << page_size;
        EXPECT_EQ(std::set<std::string>(visited.begin(), visited.end()), distinct);
    }
}

} // namespace
} // namespace winsys::charset
