// Level lists: the levels above an object, topmost first, cut off at seven.
#include <gtest/gtest.h>

#include <vector>

#include "tests/filing/object_api.h"

namespace ordano::testing {
namespace {

// Builds nested compartments or plain directories on a test machine and checks the names a level
// list gives for an object inside them. levels_of creates the list, steps through it until
// get_next_level answers false, then deletes it; a list that could not be created comes back as no
// names. nest supplies the compartments and the path that the references use.
std::vector<std::string> levels_of(ObjectApi& api, ObjectReference& reference) {
    std::vector<std::string> names;
    LPLEVELLIST list = api.create_level_list(&reference);
    if (list == nullptr) return names;
    TypeKey key{};
    char name[25] = {};
    INT icon = 0;
    while (api.get_next_level(list, &key, name, &icon)) names.push_back(name);
    api.delete_level_list(list);
    return names;
}

// Compartments C1 .. Cdepth nested on the desktop, each of a lower level.
std::string nest(FilingMachine& m, int depth) {
    std::string dos = "C:\\USERS\\ANNA\\DESKTOP";
    std::string path;
    for (int i = 1; i <= depth; ++i) {
        const std::string base = "C" + std::to_string(i);
        // Each header lies beside the directory it describes, so it is put before dos moves one
        // level down. Depth 2 gives C1.HDR on the desktop, C2.HDR inside C1, and the returned path
        // "C1\C2".
        m.put(dos + "\\" + base + ".HDR", record("obj_name", "Level " + std::to_string(i)) +
                                              record("doc_type", std::to_string(40 - i)) + record("icon_id", "9") +
                                              record("contents", base));
        dos += "\\" + base;
        m.make_directory(dos);
        path += (path.empty() ? "" : "\\") + base;
    }
    return path;
}

TEST(LevelList, NamesEachLevelTopmostFirst) {
    FilingMachine m;
    ObjectApi api(m);
    std::string path = nest(m, 5);
    m.put("C:\\USERS\\ANNA\\DESKTOP\\" + path + "\\LETTER.HDR",
          record("obj_name", "Letter") + record("doc_type", "48") + record("icon_id", "7") + record("contents", "LETTER.TXT"));
    m.put("C:\\USERS\\ANNA\\DESKTOP\\" + path + "\\LETTER.TXT", "t");
    ObjectReference letter{};
    letter.location = kLocationDesktop;
    std::strcpy(letter.path, path.c_str());
    // With a header name set, the list goes on past the five compartments and ends with the letter
    // itself.
    std::strcpy(letter.header_name, "LETTER.HDR");
    EXPECT_EQ(levels_of(api, letter),
              (std::vector<std::string>{"Level 1", "Level 2", "Level 3", "Level 4", "Level 5", "Letter"}));

    ObjectReference missing = letter;
    std::strcpy(missing.header_name, "NONE.HDR");
    EXPECT_EQ(api.create_level_list(&missing), nullptr);
    EXPECT_EQ(api.get_error(), 326);
}

TEST(LevelList, EightDeepEndsInAnEllipsis) {
    FilingMachine m;
    ObjectApi api(m);
    std::string path = nest(m, 8);
    // The header name stays empty, so the path alone names the object and the list ends with the
    // innermost compartment.
    ObjectReference deepest{};
    deepest.location = kLocationDesktop;
    std::strcpy(deepest.path, path.c_str());
    std::vector<std::string> levels = levels_of(api, deepest);
    // Of eight levels the lowest six stay, and the ellipsis stands for Level 1 and Level 2, which
    // makes seven entries.
    EXPECT_EQ(levels, (std::vector<std::string>{"...", "Level 3", "Level 4", "Level 5", "Level 6", "Level 7",
                                                "Level 8"}));
}

TEST(LevelList, PlainDirectoriesAreNamedInLowerCase) {
    FilingMachine m;
    ObjectApi api(m);
    m.make_directory("C:\\DATA");
    m.make_directory("C:\\DATA\\SUB");
    ObjectReference sub = dos_reference("C:\\DATA\\SUB");
    // These directories have no headers, so the names come from the path; the drive gets no level
    // of its own.
    EXPECT_EQ(levels_of(api, sub), (std::vector<std::string>{"data", "sub"}));
}

} // namespace
} // namespace ordano::testing
