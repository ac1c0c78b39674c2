// The icon a document gets from its type and its editor, and the comparison
// of type keys.
#include <gtest/gtest.h>

#include "tests/config/system/system_fixture.h"

namespace ordano::testing {
namespace {

TypeKey key(const char* type_id, INT number) {
    TypeKey made{};
    std::strncpy(made.type_id, type_id, sizeof made.type_id - 1);
    made.doc_type = number;
    return made;
}

class Editors : public AnnaTablesTest {
  protected:
    INT icon_of(const TypeKey& type, const char* file_name) {
        INT icon = -99;
        EXPECT_TRUE(lib_.fn<&config::SFGETICONID>(88)(&type, file_name, &icon));
        return icon;
    }
};

TEST_F(Editors, IconsComeFromTheTypeTheEditorAndTheExtension) {
    write_file(kAnnaEditors, "48:name=Letter:id=LETTER:icon=41:extension=TXT,120,DOC,0,WRI,121:\r\n"
                             "49:name=Numbered:icon=44:\r\n");
    struct Case {
        TypeKey type;
        const char* file_name;
        INT icon;
    } cases[] = {
        {key("", 3), nullptr, 3},                    // built-in types carry their icon
        {key("ANY", 48), "NOTES.TXT", 48},
        {key("LETTER", 50), "NOTES.TXT", 120},       // the editor found by its type_id
        {key("LETTER", 50), "NOTES.txt", 120},       // extensions ignore case
        {key("LETTER", 50), "NOTES", 41},
        {key("LETTER", 50), nullptr, 41},
        {key("LETTER", 50), "NOTES.DOC", 41},        // an extension without an icon
        {key("LETTER", 50), "A.B.WRI", 121},         // the text after the last dot
        {key("LETTER", 50), "C:\\OLD.TXT\\NOTES", 41}, // that dot belongs to a directory
        {key("", 49), "X.TXT", 44},                  // no type_id: the number
        {key("MEMO", 60), "X.TXT", 13},              // no editor
        {key("", -3), "X.TXT", 13},                  // no type at all: no editor either
    };
    for (const Case& c : cases)
        EXPECT_EQ(icon_of(c.type, c.file_name), c.icon)
            << c.type.type_id << "," << c.type.doc_type << " " << (c.file_name ? c.file_name : "(null)");
}

TEST_F(Editors, TypeKeysCompareByTypeIdElseByNumber) {
    auto compare = lib_.fn<&config::SFEDTYPECOMPARE>(75);
    struct Case {
        TypeKey first, second;
        BOOL same;
    } cases[] = {
        {key("LETTER", 48), key("LETTER", 49), TRUE},
        {key("", 2), key("LETTER", 2), TRUE},
        {key("LETTER", 48), key("MEMO", 48), FALSE},
        {key("letter", 48), key("LETTER", 48), FALSE},
        {key("", 7), key("", 8), FALSE},
        {key("", -3), key("", -3), TRUE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compare(&c.first, &c.second), c.same) << c.first.type_id << " / " << c.second.type_id;
        EXPECT_EQ(compare(&c.second, &c.first), c.same);
    }
}

} // namespace
} // namespace ordano::testing
