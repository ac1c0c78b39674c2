// The compartment types of [COMPARTMENTS] through SFDV*.
#include <array>
#include <cstring>

#include "tests/config/kestconf_fixture.h"

namespace ordano::testing {
namespace {

using namespace ordano::config;

// A test writes the [COMPARTMENTS] section it needs and logs in, then reaches the slots through
// the SFDV calls. These share one current entry, which lookups and walks move.
class CompartmentTypes : public KestconfTest {
  protected:
    void SetUp() override { add_user("bob", kBobDirectory); }
    void start(const std::string& config) {
        write_file(kBobConfig, config);
        ASSERT_TRUE(log_in("bob"));
    }
    struct Slot {
        INT level;
        std::string description;
        INT icon;
    };
    // A compartment type has no type id, so the level travels in the number of the key and the id
    // is expected to be empty for each slot.
    std::vector<Slot> slots() {
        std::vector<Slot> result;
        for (BOOL more = lib_.fn<&SFDVFIRSTENTRY>(53)(); more; more = lib_.fn<&SFDVNEXTENTRY>(54)()) {
            TypeKey key{};
            std::array<char, kDescriptionBuffer> description{};
            INT icon = 0;
            EXPECT_TRUE(lib_.fn<&SFDVGETENTRY>(55)(&key, description.data(), &icon));
            EXPECT_EQ(key.type_id[0], '\0');
            result.push_back({key.doc_type, description.data(), icon});
        }
        return result;
    }
};

TEST_F(CompartmentTypes, ReadsSixSlotsInLevelOrder) {
    // The comment line does not use up a place, so Drawer is in the second one and gets level 2
    // and icon 2 from it. The quotes around the third description keep its colon from ending the
    // value.
    start("[COMPARTMENTS]\r\n"
          "level=1:description=Cabinet:iconid=21\r\n"
          "# a comment is not a slot\r\n"
          "description=Drawer\r\n" // no level or icon: those of its place
          "level=3:description=\"Folder: red\":iconid=23\r\n");
    ASSERT_TRUE(lib_.fn<&SFDVOPENTABLE>(51)());
    EXPECT_EQ(lib_.fn<&SFDVTOTAL>(56)(), 3);
    auto read = slots();
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].description, "Cabinet");
    EXPECT_EQ(read[0].icon, 21);
    EXPECT_EQ(read[1].level, 2);
    EXPECT_EQ(read[1].description, "Drawer");
    EXPECT_EQ(read[1].icon, 2);
    EXPECT_EQ(read[2].description, "Folder: red");

    // Only the number of the type key counts.
    TypeKey key{};
    std::strcpy(key.type_id, "LETTER");
    key.doc_type = 2;
    ASSERT_TRUE(lib_.fn<&SFDVENTRYFROMTYPE>(47)(&key));
    std::array<char, kDescriptionBuffer> description{};
    ASSERT_TRUE(lib_.fn<&SFDVGETENTRY>(55)(nullptr, description.data(), nullptr));
    EXPECT_STREQ(description.data(), "Drawer");
    // A failed lookup also leaves no current entry: the read that follows fails with 368 instead
    // of returning Drawer again.
    key.doc_type = 5;
    EXPECT_FALSE(lib_.fn<&SFDVENTRYFROMTYPE>(47)(&key));
    EXPECT_EQ(last_error(), 368);
    EXPECT_FALSE(lib_.fn<&SFDVGETENTRY>(55)(nullptr, description.data(), nullptr));
    EXPECT_EQ(last_error(), 368);

    ASSERT_TRUE(lib_.fn<&SFDVENTRYFROMDESC>(48)("Folder: red"));
    EXPECT_FALSE(lib_.fn<&SFDVENTRYFROMDESC>(48)("folder: red")); // case counts
}

TEST_F(CompartmentTypes, AMissingSectionIsAnEmptyTable) {
    start("[GENERAL]\r\n");
    ASSERT_TRUE(lib_.fn<&SFDVOPENTABLE>(51)());
    EXPECT_EQ(lib_.fn<&SFDVTOTAL>(56)(), 0);
    EXPECT_FALSE(lib_.fn<&SFDVFIRSTENTRY>(53)());
}

TEST_F(CompartmentTypes, ValidateChecksGapsAndDuplicates) {
    start("");
    auto validate = lib_.fn<&SFDVVALIDATE>(57);
    // An empty description in third place with a filled one in fourth is a gap, which gives 388.
    // Empty places at the end are allowed and do not count as duplicates of each other.
    EXPECT_FALSE(validate("A", "B", "", "D", "", ""));
    EXPECT_EQ(last_error(), 388);
    EXPECT_FALSE(validate("Same", "Same", "", "", "", ""));
    EXPECT_EQ(last_error(), 382);
    EXPECT_TRUE(validate("Same", "same", "", "", "", "")); // compared with regard to case
    EXPECT_TRUE(validate("", "", "", "", "", ""));
    EXPECT_EQ(last_error(), 0);
    // Null arguments are accepted like empty descriptions.
    EXPECT_TRUE(validate(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
}

TEST_F(CompartmentTypes, ChangeAndSaveWriteSixLevelLines) {
    // The four slots cover the icon cases: a set number, zero, none at all, and a number on a slot
    // without a description.
    start("[COMPARTMENTS]\r\nlevel=1:description=Old:iconid=31\r\n"
          "level=2:description=Old2:iconid=0\r\nlevel=3:description=Old3\r\n"
          "level=4:description=:iconid=44\r\n");
    ASSERT_TRUE(lib_.fn<&SFDVOPENTABLE>(51)());
    ASSERT_TRUE(lib_.fn<&SFDVCHANGE>(46)("Cabinet", "Drawer", "Folder", "", "", ""));
    // Slots without a description are not counted, although the fourth still has an icon.
    EXPECT_EQ(lib_.fn<&SFDVTOTAL>(56)(), 3);
    // The change reaches the file through this call, so it must come before the file is read.
    ASSERT_TRUE(lib_.fn<&SFWRITEKESTRANDINI>(35)());
    std::string saved = read_file(kBobConfig);
    auto at = saved.find("[COMPARTMENTS]\r\n");
    ASSERT_NE(at, std::string::npos) << saved;
    // The comparison stops where [SERVERS] begins, so it relies on that section following this
    // one. SFDVCHANGE takes descriptions alone: icons 31 and 44 stay, while a zero or missing icon
    // is saved as the slot's own level, such as 2 for Drawer.
    EXPECT_EQ(saved.substr(at, saved.find("[SERVERS]") - at),
              "[COMPARTMENTS]\r\n"
              "level=1:description=Cabinet:iconid=31\r\n"
              "level=2:description=Drawer:iconid=2\r\n"
              "level=3:description=Folder:iconid=3\r\n"
              "level=4:description=:iconid=44\r\n"
              "level=5:description=:iconid=5\r\n"
              "level=6:description=:iconid=6\r\n");
}

} // namespace
} // namespace ordano::testing
