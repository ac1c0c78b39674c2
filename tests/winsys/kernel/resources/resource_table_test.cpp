// The runtime table over blobs laid out directly (no compiler involved):
// lookups, LoadString, and refusal of damaged blobs.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "winsys/kernel/resources/resource_blob_writer.h"
#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/kernel/resources/resource_table.h"
#include "winsys/kernel/resources/string_bundle.h"

namespace {

using namespace winsys::resources;

// Copies the characters alone, with no terminating zero, so the lookups can compare the stored
// text exactly.
std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The blob that most tests here start from. The order of the resources matters: the
// resealed-damage test reaches directory entries by position, so 0 must stay the menu, 1 the
// strings, 2 and 3 the two numeric types and 4 the named one.
std::vector<std::uint8_t> sample_blob() {
    MenuTemplate menu;
    menu.items.push_back({"&File", 0, MF_POPUP, {{"&Open", 10, 0, {}}}});
    StringBundle strings;
    strings.texts[1] = "one";
    strings.texts[15] = "fifteen";
    // Types 2000 and 500 both have a resource numbered 7, so a lookup that ignored the type would
    // return the wrong text. Strings 1 and 15 share bundle 1, which is why one record serves both.
    std::vector<BlobResource> resources = {
        {ResourceName(type_id::menu), ResourceName(1), encode_menu(menu)},
        {ResourceName(type_id::string), ResourceName(bundle_of_string(1)), encode_string_bundle(strings)},
        {ResourceName(2000), ResourceName(7), bytes("topic\\")},
        {ResourceName(500), ResourceName(7), bytes("other type")},
        {ResourceName("Help"), ResourceName("Intro"), bytes("named")},
        {ResourceName(type_id::rcdata), ResourceName("\xC9t\xE9"), bytes("accented")},
    };
    // Gives menu number 1 a second key, the name "MainMenu", without storing another resource.
    std::vector<BlobAlias> aliases = {{ResourceName(type_id::menu), "MainMenu", 1}};
    auto blob = write_blob(resources, aliases);
    EXPECT_TRUE(blob.ok());
    // If writing failed, the callers get an empty vector instead of reading a value that isn't
    // there.
    return blob.ok() ? *blob : std::vector<std::uint8_t>{};
}

// Rewrites the size and checksum after a deliberate change.
void reseal(std::vector<std::uint8_t>& blob) {
    // Stores the value low byte first: 0x1234 becomes 34 12 00 00.
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) blob[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    // The size goes in before the checksum is computed, so the checksum is taken over the blob
    // with its final size.
    put(8, static_cast<std::uint32_t>(blob.size()));
    put(kChecksumOffset, blob_checksum(blob));
}

std::string text_of(const ResourceTable& table, std::optional<std::size_t> index) {
    if (!index) return "<none>";
    auto b = table.bytes(*index);
    return {b.begin(), b.end()};
}

TEST(ResourceTable, FindsByNumberNameAndNameTable) {
    auto blob = sample_blob();
    auto table = ResourceTable::load(blob);
    ASSERT_TRUE(table.ok()) << describe(table.error());

    EXPECT_EQ(text_of(*table, table->find(ResourceName(2000), ResourceName(7))), "topic\\");
    EXPECT_EQ(text_of(*table, table->find(ResourceName(500), ResourceName(7))), "other type");
    // A "#" followed by digits means the number itself, so these find the same entry as the line
    // above.
    EXPECT_EQ(text_of(*table, table->find(ResourceName::from_win16("#500"), ResourceName::from_win16("#7"))),
              "other type");
    EXPECT_EQ(text_of(*table, table->find(ResourceName("HELP"), ResourceName("intro"))), "named");
    // Accented letters fold too: É/é are one letter to the ANSI case mapping.
    EXPECT_EQ(text_of(*table, table->find(ResourceName(type_id::rcdata), ResourceName("\xE9T\xC9"))), "accented");

    auto menu = table->find(ResourceName::from_win16(RT_MENU), ResourceName(1));
    // This has to stop the test on a miss: the loop below compares optionals, and two empty ones
    // would count as equal.
    ASSERT_TRUE(menu);
    for (const char* name : {"MainMenu", "MAINMENU", "mainmenu"})
        EXPECT_EQ(table->find(ResourceName::from_win16(RT_MENU), ResourceName::from_win16(name)), menu) << name;

    // Misses: another type, a name that is only the other type's, a number not present.
    EXPECT_FALSE(table->find(ResourceName(2000), ResourceName(8)));
    // The alias belongs to the menu type only, so the same name under another type finds nothing.
    EXPECT_FALSE(table->find(ResourceName(type_id::dialog), ResourceName("MainMenu")));
    EXPECT_FALSE(table->find(ResourceName("Help"), ResourceName(1)));
    // Digits followed by other characters are not a number, so this must not fall back to 2000.
    EXPECT_FALSE(table->find(ResourceName::from_win16("#2000x"), ResourceName(7)));
    // A table that was never loaded can still be asked, and finds nothing.
    EXPECT_FALSE(ResourceTable().find(ResourceName(2000), ResourceName(7)));
}

TEST(ResourceTable, LoadStringCopiesAtMostSizeMinusOne) {
    auto blob = sample_blob();
    auto table = ResourceTable::load(blob);
    ASSERT_TRUE(table.ok());
    // The size includes room for the terminating zero but the returned count leaves it out. With
    // size 3, "one" is cut to "on" plus the zero, and the count is 2.
    struct Case {
        UINT id;
        int size;
        int count;
        const char* text;
    };
    // The ids with count 0 miss in two ways: 0 and 2 are empty slots of a bundle that exists,
    // while 16 and 9999 belong to bundles 2 and 625, which the blob lacks. Either way the buffer
    // must end up holding an empty string.
    const Case cases[] = {
        {1, 10, 3, "one"}, {1, 4, 3, "one"}, {1, 3, 2, "on"}, {1, 1, 0, ""},
        {15, 100, 7, "fifteen"}, {0, 10, 0, ""}, {2, 10, 0, ""}, {16, 10, 0, ""}, {9999, 10, 0, ""},
    };
    for (const Case& c : cases) {
        char buffer[128];
        // The filler makes a missing terminator visible, since leftover X characters would spoil
        // the comparison.
        std::memset(buffer, 'X', sizeof buffer);
        EXPECT_EQ(table->load_string(c.id, buffer, c.size), c.count) << c.id << "/" << c.size;
        EXPECT_STREQ(buffer, c.text) << c.id << "/" << c.size;
    }
    EXPECT_EQ(table->load_string(1, nullptr, 10), 0);
}

TEST(ResourceTable, RefusesEveryTruncation) {
    auto blob = sample_blob();
    for (std::size_t size = 0; size < blob.size(); ++size)
        EXPECT_FALSE(ResourceTable::load(std::span(blob).first(size)).ok()) << size;
}

TEST(ResourceTable, RefusesEveryChangedByte) {
    auto blob = sample_blob();
    // Covers bytes whose change breaks no structure, such as resource text, which only the
    // checksum can reveal. The XOR value isn't zero, so the chosen byte really changes, and each
    // round damages a fresh copy.
    for (std::size_t at = 0; at < blob.size(); ++at) {
        auto damaged = blob;
        damaged[at] ^= 0x5A;
        EXPECT_FALSE(ResourceTable::load(damaged).ok()) << at;
    }
}

TEST(ResourceTable, RefusesResealedInconsistencies) {
    // Each change keeps the checksum right, so the structure checks must catch it.
    auto entry = [](std::size_t n, std::size_t field) { return kHeaderSize + n * kEntrySize + field; };
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table can't capture anything; the offset
        // helper is handed to them as the second argument instead.
        void (*change)(std::vector<std::uint8_t>&, std::size_t (*)(std::size_t, std::size_t));
        FormatError error;
    };
    // Each case expects its own error, so being refused for another reason fails the test. As the
    // cases use it, an entry has its name key at bytes 2 and 3, its data offset from 8 and its
    // length from 12. The equal-keys case turns entry 3 from type 500 into 2000, stored as D0 07,
    // which clashes with entry 2 because both are number 7.
    const Case cases[] = {
        {"version", [](auto& b, auto) { b[4] = 2; }, FormatError::bad_version},
        {"magic", [](auto& b, auto) { b[0] = 'X'; }, FormatError::bad_magic},
        {"data past the end", [](auto& b, auto e) { b[e(2, 12)] = 0xFF; }, FormatError::bad_offset},
        {"data in the directory", [](auto& b, auto e) { b[e(2, 8)] = 0; b[e(2, 9)] = 0; }, FormatError::bad_offset},
        {"name index", [](auto& b, auto e) { b[e(4, 2)] = 0x40; }, FormatError::bad_name},
        {"unknown key flag", [](auto& b, auto e) { b[e(0, 0)] = 0x04; }, FormatError::bad_record},
        {"names offset", [](auto& b, auto) { b[24] += 1; }, FormatError::bad_offset},
        {"two equal keys", [](auto& b, auto e) { b[e(3, 2)] = 2000 & 0xFF; b[e(3, 3)] = 2000 >> 8; },
         FormatError::duplicate},
        {"menu child count without popup", [](auto& b, auto e) {
             // Reads only the two low bytes of the data offset, which is enough while the sample
             // stays below 64 KiB.
             std::size_t offset = b[e(0, 8)] | (b[e(0, 9)] << 8);
             b[offset + 2] = 0; // the popup's MF_POPUP flag
         }, FormatError::bad_record},
        {"string bundle length", [](auto& b, auto e) {
             // Slot 0 is empty in the sample. Its length now claims 80 bytes, more than the record
             // has left.
             std::size_t offset = b[e(1, 8)] | (b[e(1, 9)] << 8);
             b[offset] = 0x50;
         }, FormatError::truncated},
    };
    for (const Case& c : cases) {
        // The change is made in place, so each case needs its own blob.
        auto blob = sample_blob();
        c.change(blob, entry);
        reseal(blob);
        auto table = ResourceTable::load(blob);
        ASSERT_FALSE(table.ok()) << c.what;
        EXPECT_EQ(table.error(), c.error) << c.what << ": " << describe(table.error());
    }
}

TEST(ResourceTable, WriterRefusesWhatTheReaderWould) {
    // Names that differ only in case count as the same key, since lookups ignore case.
    std::vector<BlobResource> twins = {{ResourceName(10), ResourceName("a"), {}},
                                       {ResourceName(10), ResourceName("A"), {}}};
    EXPECT_FALSE(write_blob(twins, {}).ok());
    std::vector<BlobResource> unnamed = {{ResourceName(10), ResourceName(""), {}}};
    EXPECT_FALSE(write_blob(unnamed, {}).ok());
    std::vector<BlobResource> long_name = {{ResourceName(10), ResourceName(std::string(256, 'n')), {}}};
    EXPECT_FALSE(write_blob(long_name, {}).ok());
    std::vector<BlobAlias> alias_twins = {{ResourceName(4), "m", 1}, {ResourceName(4), "M", 2}};
    EXPECT_FALSE(write_blob({}, alias_twins).ok());
    // Having no resources at all is valid: the result loads as an empty table.
    auto empty = write_blob({}, {});
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(ResourceTable::load(*empty).ok());
}

} // namespace
