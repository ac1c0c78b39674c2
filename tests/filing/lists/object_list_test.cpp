// Object lists: modes, bounds, conditions and paging, odd headers among good
// ones and a lack of file handles; header lookup by contents across pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/filing/kestfil_api.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_errno.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::testing {
namespace {

std::string record(const std::string& key, const std::string& value) { return key + "=" + value + ":\r\n"; }

std::string document(const std::string& name, const std::string& contents) {
    return record("obj_name", name) + record("doc_type", "48") + record("type_id", "WORDPRO") +
           record("contents", contents);
}

class ObjectListTest : public ::testing::Test {
  protected:
    ObjectListTest() : api(m) { m.make_directory("C:\\DOCS"); }

    std::vector<std::string> names(char mode, WORD capacity = 100, char condition = 0, const char* text = nullptr,
                                   char order = 'n', INT delete_flag = 0) {
        ObjectReference directory = dos_reference("C:\\DOCS");
        LPOBJECTLIST list = api.create_object_list(&directory, nullptr, mode, capacity, condition, text, order,
                                                   delete_flag);
        listing_error = api.get_error();
        EXPECT_NE(list, nullptr) << listing_error;
        std::vector<std::string> listed;
        ObjectReference object{};
        while (list != nullptr && api.get_next_object(list, &object, &directory)) listed.emplace_back(object.obj_name);
        if (list != nullptr) {
            EXPECT_TRUE(api.delete_object_list(list));
        }
        return listed;
    }

    // An object named `name` whose header and contents bear `base`.
    void add_document(const std::string& base, const std::string& name) {
        m.put("C:\\DOCS\\" + base + ".HDR", document(name, base + ".DOC"));
        m.put("C:\\DOCS\\" + base + ".DOC", "text");
    }

    FilingMachine m;
    KestfilApi api;
    WORD listing_error = 0; // the last error right after the last listing
};

using Names = std::vector<std::string>;

TEST_F(ObjectListTest, ModesSeparateStoreObjectsFromDosEntries) {
    add_document("LETTER", "Letter");
    m.put("C:\\DOCS\\NOTES.TXT", "notes");
    EXPECT_EQ(names('a'), (Names{"Letter", "NOTES.TXT"}));
    EXPECT_EQ(names('c'), (Names{"LETTER.DOC", "NOTES.TXT"}));
    EXPECT_EQ(names('d'), (Names{"Letter"}));
    EXPECT_EQ(names('n'), (Names{}));

    ObjectReference directory = dos_reference("C:\\DOCS");
    LPOBJECTLIST list = api.create_object_list(&directory, nullptr, 'a', 10, 0, nullptr, 'k', 0);
    ASSERT_NE(list, nullptr);
    ObjectReference object{};
    ASSERT_TRUE(api.get_next_object(list, &object, &directory));
    EXPECT_STREQ(object.contents, "LETTER.DOC");
    EXPECT_STREQ(object.header_name, "LETTER.HDR");
    EXPECT_STREQ(object.type_id, "WORDPRO");
    EXPECT_EQ(+object.icon_id, 48); // asked from the configuration
    EXPECT_EQ(+object.location, kLocationDosDirectory);
    EXPECT_STREQ(object.path, "C:\\DOCS");
    ASSERT_TRUE(api.get_next_object(list, &object, &directory));
    EXPECT_EQ(+object.doc_type, -2);
    EXPECT_EQ(+object.icon_id, 112);
    EXPECT_FALSE(api.get_next_object(list, &object, &directory));
    api.delete_object_list(list);

    ObjectReference missing = dos_reference("C:\\NOWHERE");
    EXPECT_EQ(api.create_object_list(&missing, nullptr, 'a', 10, 0, nullptr, 'n', 0), nullptr);
    EXPECT_EQ(api.get_error(), 301);
}

TEST_F(ObjectListTest, HeadersWithoutContentsOrWithForeignContentsAreLeftOut) {
    add_document("LETTER", "Letter");
    m.put("C:\\DOCS\\GONE.HDR", document("Gone", "GONE.DOC"));
    // A contents naming anything but an entry of this directory.
    m.put("C:\\SECRET.TXT", "secret");
    m.put("C:\\DOCS\\ESCAPE.HDR", document("Escape", "..\\SECRET.TXT"));
    m.put("C:\\DOCS\\DRIVE.HDR", document("Drive", "C:SECRET.TXT"));
    EXPECT_EQ(names('d'), (Names{"Letter"}));
    EXPECT_TRUE(m.exists("C:\\DOCS\\GONE.HDR"));

    EXPECT_EQ(names('d', 100, 0, nullptr, 'n', 1), (Names{"Letter"}));
    EXPECT_EQ(listing_error, 340); // broken headers were deleted
    EXPECT_FALSE(m.exists("C:\\DOCS\\GONE.HDR"));
    EXPECT_FALSE(m.exists("C:\\DOCS\\ESCAPE.HDR"));
    EXPECT_TRUE(m.exists("C:\\SECRET.TXT"));

    m.put("C:\\DOCS\\ESCAPE.HDR", document("Escape", "..\\SECRET.TXT"));
    ObjectReference escape = dos_reference("C:\\DOCS", "ESCAPE.HDR");
    EXPECT_FALSE(api.get_contents_name(&escape));
    EXPECT_EQ(api.get_error(), 340);
}

// One odd header among good ones: the listing names every good object and
// passes the odd one over without changing the disk, but for a corrupt or
// broken header, which the listing deletes as reading one does (340 says
// so), giving its contents back as a DOS entry.
TEST(ObjectListOddHeaders, OneHeaderThatCannotBeReadHidesNoOtherObject) {
    // 56 characters: "A.HDR" fits beside it within 66, "TODOLIST.HDR" does not.
    const std::string deep = "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF";
    ASSERT_EQ(deep.size(), 56u);
    const std::string long_name(300, 'N');
    struct Case {
        const char* what;
        std::string header;   // its DOS name
        std::string text;     // what it holds
        std::string contents; // the file beside it
        Names all;            // mode 'a', delete flag on
        WORD error;           // the last error after that listing
        bool kept;            // the header still there after it
        Names stored;         // mode 'd' right after
    };
    const std::vector<Case> cases = {
        {"header path past 66", "TODOLIST.HDR", document("To do", "TODOLIST.TXT"), "TODOLIST.TXT",
         {"A", "TODOLIST.TXT", "Z"}, 0, true, {"A", "Z"}},
        {"contents path past 66", "B.HDR", document("Bee", "LONGNAME.TXT"), "LONGNAME.TXT",
         {"A", "LONGNAME.TXT", "Z"}, 0, true, {"A", "Z"}},
        {"corrupt", "C.HDR", std::string(600, 'x'), "C.DOC", {"A", "C.DOC", "Z"}, 340, false, {"A", "Z"}},
        {"cut in its first record", "D.HDR", "obj_name=Dee:\r\ndoc_ty", "D.DOC", {"A", "D.DOC", "Z"}, 340, false,
         {"A", "Z"}},
        {"cut in its last record", "E.HDR", document("Eee", "E.DOC").substr(0, 55), "E.DOC",
         {"A", "E.DOC", "Eee", "Z"}, 0, true, {"A", "Eee", "Z"}},
        {"name and path longer than a chunk", "F.HDR",
         record("obj_name", long_name) + record("doc_type", "48") + record("type_id", "WORDPRO") +
             record("old_path", std::string(2000, 'P')) + record("contents", "F.DOC"),
         "F.DOC", {"A", long_name.substr(0, 24), "Z"}, 0, true, {"A", long_name.substr(0, 24), "Z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FilingMachine m;
        KestfilApi api(m);
        for (std::size_t at = 3; at < deep.size(); ++at) {
            if (deep[at] == '\\') m.make_directory(deep.substr(0, at));
        }
        m.make_directory(deep);
        for (const char* name : {"A", "Z"}) {
            m.put(deep + "\\" + name + ".HDR", document(name, std::string(name) + ".DOC"));
            m.put(deep + "\\" + name + ".DOC", name);
        }
        m.put(deep + "\\" + c.header, c.text);
        m.put(deep + "\\" + c.contents, "odd");

        ObjectReference place = dos_reference(deep);
        WORD error = 0; // right after the listing was made
        auto listing = [&](char mode, INT delete_flag) {
            LPOBJECTLIST list = api.create_object_list(&place, nullptr, mode, 101, '7', "", 'n', delete_flag);
            error = api.get_error();
            EXPECT_NE(list, nullptr) << mode << ": " << error;
            Names listed;
            ObjectReference object{};
            while (list != nullptr && api.get_next_object(list, &object, &place)) listed.emplace_back(object.obj_name);
            if (list != nullptr) api.delete_object_list(list);
            return listed;
        };
        EXPECT_EQ(listing('a', 1), c.all);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(m.exists(deep + "\\" + c.header), c.kept);
        EXPECT_EQ(listing('d', 0), c.stored);
        EXPECT_EQ(error, 0);
        EXPECT_TRUE(m.exists(deep + "\\" + c.contents));
    }
}

// With no file handle left no header can be read, which says nothing of the
// headers: the listing fails (329) rather than look empty, and keeps them.
TEST_F(ObjectListTest, NoFileHandleLeftEndsTheListing) {
    namespace crt = winsys::crt;
    add_document("LETTER", "Letter");
    std::vector<int> handles;
    for (int handle; (handle = crt::open("C:\\DOCS\\LETTER.DOC", crt::o_rdonly | crt::o_binary)) >= 0;)
        handles.push_back(handle);
    ASSERT_EQ(crt::errno_value(), crt::e_mfile);
    ObjectReference directory = dos_reference("C:\\DOCS");
    EXPECT_EQ(api.create_object_list(&directory, nullptr, 'd', 10, 0, nullptr, 'n', 1), nullptr);
    EXPECT_EQ(api.get_error(), 329);
    for (int handle : handles) crt::close(handle);
    EXPECT_TRUE(m.exists("C:\\DOCS\\LETTER.HDR"));
    EXPECT_EQ(names('d'), (Names{"Letter"}));
}

TEST_F(ObjectListTest, ContentsAreFoundAsDosFindsThemWhateverTheirSpellingOrAttributes) {
    namespace crt = winsys::crt;
    // "Résumé" in the Windows set in the header, in the OEM set on disk.
    m.put("C:\\DOCS\\CV.HDR", document("Cv", "R\xC9SUM\xC9.DOC"));
    m.put("C:\\DOCS\\R\x90SUM\x90.DOC", "cv");
    m.put("C:\\DOCS\\LOWER.HDR", document("Lower", "lower.doc"));
    m.put("C:\\DOCS\\LOWER.DOC", "lower");
    m.put("C:\\DOCS\\SECRET.HDR", document("Secret", "SECRET.DOC"));
    m.put("C:\\DOCS\\SECRET.DOC", "secret");
    ASSERT_EQ(crt::_dos_setfileattr("C:\\DOCS\\SECRET.DOC", crt::a_hidden), 0u);
    m.put("C:\\DOCS\\BOX.HDR", record("obj_name", "Box") + record("doc_type", "3"));
    m.make_directory("C:\\DOCS\\BOX");
    ASSERT_EQ(crt::_dos_setfileattr("C:\\DOCS\\BOX", crt::a_hidden), 0u);
    // A compartment whose directory is a file has no contents.
    m.put("C:\\DOCS\\FLAT.HDR", record("obj_name", "Flat") + record("doc_type", "3"));
    m.put("C:\\DOCS\\FLAT", "not a directory");
    // A system file is no header, and neither is a directory named like one.
    m.put("C:\\DOCS\\SYSTEM.HDR", document("System", "LOWER.DOC"));
    ASSERT_EQ(crt::_dos_setfileattr("C:\\DOCS\\SYSTEM.HDR", crt::a_system), 0u);
    m.make_directory("C:\\DOCS\\ODD.HDR");

    EXPECT_EQ(names('d'), (Names{"Box", "Cv", "Lower", "Secret"}));
    // Each contents is listed once, as its object; FLAT is a plain file.
    EXPECT_EQ(names('a'), (Names{"Box", "Cv", "FLAT", "Lower", "Secret"}));
    EXPECT_EQ(names('c'), (Names{"BOX", "FLAT", "LOWER.DOC", "R\xC9SUM\xC9.DOC"}));
}

TEST_F(ObjectListTest, DocumentsWithoutContentsNameFindTheirsBesideTheHeader) {
    namespace crt = winsys::crt;
    m.config().editors["WORDPRO"] = {'f', 7};
    m.config().editors["FOLDERS"] = {'d', 7};
    auto unnamed = [](const std::string& name, const std::string& type) {
        return record("obj_name", name) + record("doc_type", "48") + record("type_id", type);
    };
    m.put("C:\\DOCS\\PLAIN.HDR", unnamed("Plain", "WORDPRO"));
    m.put("C:\\DOCS\\PLAIN.TXT", "plain");
    // The first in name order that is neither hidden nor a directory.
    m.put("C:\\DOCS\\SKIP.HDR", unnamed("Skip", "WORDPRO"));
    m.put("C:\\DOCS\\SKIP.A", "hidden");
    ASSERT_EQ(crt::_dos_setfileattr("C:\\DOCS\\SKIP.A", crt::a_hidden), 0u);
    m.make_directory("C:\\DOCS\\SKIP.B");
    m.put("C:\\DOCS\\SKIP.C", "shown");
    // An editor that keeps its documents as directories.
    m.put("C:\\DOCS\\FOLDER.HDR", unnamed("Folder", "FOLDERS"));
    m.put("C:\\DOCS\\FOLDER", "a file of the bare name");
    m.make_directory("C:\\DOCS\\FOLDER.D");
    // Only the whole base name counts.
    m.put("C:\\DOCS\\LOST.HDR", unnamed("Lost", "WORDPRO"));
    m.put("C:\\DOCS\\LOSTER.TXT", "another");

    ObjectReference directory = dos_reference("C:\\DOCS");
    LPOBJECTLIST list = api.create_object_list(&directory, nullptr, 'a', 20, 0, nullptr, 'n', 1);
    ASSERT_NE(list, nullptr) << api.get_error();
    std::vector<std::pair<std::string, std::string>> listed;
    ObjectReference object{};
    while (api.get_next_object(list, &object, &directory)) listed.emplace_back(object.obj_name, object.contents);
    api.delete_object_list(list);
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::string>>{{"Folder", "FOLDER.D"},
                                                                        {"FOLDER", "FOLDER"},
                                                                        {"LOSTER.TXT", "LOSTER.TXT"},
                                                                        {"Plain", "PLAIN.TXT"},
                                                                        {"Skip", "SKIP.C"},
                                                                        {"SKIP.B", "SKIP.B"}}));
    EXPECT_FALSE(m.exists("C:\\DOCS\\LOST.HDR")); // nothing of its own: deleted by the flag
}

TEST_F(ObjectListTest, BoundsConditionsAndPatterns) {
    add_document("BETA", "Beta");
    add_document("ALPHA", "Alpha");
    add_document("GAMMA", "Gamma");
    EXPECT_EQ(names('d', 1), (Names{"Alpha"}));
    EXPECT_EQ(names('d', 2, '1', "Alpha"), (Names{"Beta", "Gamma"}));
    EXPECT_EQ(names('d', 9, '4', "Beta"), (Names{"Alpha", "Beta"}));
    EXPECT_EQ(names('d', 9, '6', "Beta"), (Names{"Alpha", "Gamma"}));
    EXPECT_EQ(names('d', 9, 'x', "Beta"), (Names{}));
    EXPECT_EQ(names('d', 9, 'x', ""), (Names{"Alpha", "Beta", "Gamma"}));

    add_document("REPORT1", "Annual Report 1");
    add_document("REPORT2", "report");
    add_document("REPORT3", "REPORT card");
    EXPECT_EQ(names('d', 9, '7', "*rep?rt*"), (Names{"Annual Report 1", "report", "REPORT card"}));
    EXPECT_EQ(names('d', 9, '7', "*REPORT*"), (Names{"REPORT card"}));
    EXPECT_EQ(names('d', 9, '8', "*rep?rt*"), (Names{"Alpha", "Beta", "Gamma"}));
}

TEST_F(ObjectListTest, OrderByKindPutsLevelsFirstAndDosFilesLast) {
    m.put("C:\\DOCS\\BOX.HDR", record("obj_name", "Box") + record("doc_type", "2"));
    m.make_directory("C:\\DOCS\\BOX");
    m.put("C:\\DOCS\\TOP.HDR", record("obj_name", "Top") + record("doc_type", "5"));
    m.make_directory("C:\\DOCS\\TOP");
    add_document("LETTER", "Letter");
    m.put("C:\\DOCS\\A.TXT", "a");
    m.make_directory("C:\\DOCS\\SUB");
    EXPECT_EQ(names('a', 10, 0, nullptr, 'k'), (Names{"Top", "Box", "SUB", "Letter", "A.TXT"}));
}

// The order pinned: by name ignoring case, then by the name with its case,
// then by the header name. Each tie's header names run against its case
// order, so neither tie-break can stand in for the other; by kind, the
// same ties within one kind.
TEST_F(ObjectListTest, OrderIsNameThenCaseThenHeaderName) {
    add_document("A1", "ITEM");
    add_document("A2", "Item");
    add_document("A3", "item");
    add_document("B1", "beta");
    add_document("B0", "beta");
    add_document("C9", "Alpha");
    add_document("C8", "alpha");
    add_document("Z0", "zed");
    m.put("C:\\DOCS\\K2.HDR", record("obj_name", "Item") + record("doc_type", "3"));
    m.make_directory("C:\\DOCS\\K2");
    m.put("C:\\DOCS\\K1.HDR", record("obj_name", "item") + record("doc_type", "3"));
    m.make_directory("C:\\DOCS\\K1");
    auto listed = [&](char order) {
        ObjectReference directory = dos_reference("C:\\DOCS");
        LPOBJECTLIST list = api.create_object_list(&directory, nullptr, 'd', 100, 0, nullptr, order, 0);
        EXPECT_NE(list, nullptr);
        Names entries;
        ObjectReference object{};
        while (list != nullptr && api.get_next_object(list, &object, &directory))
            entries.push_back(std::string(object.obj_name) + " " + object.header_name);
        if (list != nullptr) api.delete_object_list(list);
        return entries;
    };
    EXPECT_EQ(listed('n'), (Names{"alpha C8.HDR", "Alpha C9.HDR", "beta B0.HDR", "beta B1.HDR", "item A3.HDR",
                                  "item K1.HDR", "Item A2.HDR", "Item K2.HDR", "ITEM A1.HDR", "zed Z0.HDR"}));
    EXPECT_EQ(listed('k'), (Names{"item K1.HDR", "Item K2.HDR", "alpha C8.HDR", "Alpha C9.HDR", "beta B0.HDR",
                                  "beta B1.HDR", "item A3.HDR", "Item A2.HDR", "ITEM A1.HDR", "zed Z0.HDR"}));
}

TEST_F(ObjectListTest, BoundedListsAndPagingAgreeWithMixedCaseNames) {
    // Names that byte order and the list's order sort differently.
    std::vector<std::string> all;
    for (int i = 0; i < 260; ++i) {
        std::string name = std::string(1, "aAbBcC"[i % 6]) + "item" + std::to_string(i / 6);
        if (i % 7 == 0) name[1] = 'I';
        all.push_back(name);
        char base[9];
        std::snprintf(base, sizeof base, "D%05d", i);
        add_document(base, name);
    }
    // Every bounded list is the head of the whole list.
    Names whole = names('d', 300);
    ASSERT_EQ(whole.size(), all.size());
    for (WORD capacity : {1, 7, 100}) {
        Names head = names('d', capacity);
        EXPECT_EQ(head, Names(whole.begin(), whole.begin() + capacity)) << capacity;
    }
    // Paging by "greater than the last name" visits every object once.
    std::vector<std::string> paged;
    std::string last;
    for (;;) {
        Names page = names('d', 50, '1', last.empty() ? nullptr : last.c_str());
        paged.insert(paged.end(), page.begin(), page.end());
        if (page.size() < 50) break;
        last = page.back();
    }
    EXPECT_EQ(paged, whole);
    // The header of every object is found by its contents, across pages.
    for (int i : {0, 99, 100, 101, 199, 250, 259}) {
        char contents[13];
        std::snprintf(contents, sizeof contents, "D%05d.DOC", i);
        ObjectReference wanted = dos_reference("C:\\DOCS\\" + std::string(contents));
        ObjectReference found{};
        ASSERT_TRUE(api.find_header(&wanted, &found)) << contents;
        EXPECT_EQ(std::string(found.obj_name), all[static_cast<std::size_t>(i)]);
        EXPECT_STREQ(wanted.header_name, contents);
        EXPECT_STREQ(wanted.path, "C:\\DOCS");
    }
    ObjectReference nothing = dos_reference("C:\\DOCS", "NONE.DOC");
    ObjectReference found{};
    EXPECT_FALSE(api.find_header(&nothing, &found));
}

TEST_F(ObjectListTest, FindingMeetsObjectsOfEqualNamesOnBothSidesOfAPage) {
    for (int i = 0; i < 150; ++i) {
        char base[9];
        std::snprintf(base, sizeof base, "S%05d", i);
        add_document(base, "Same");
    }
    for (int i : {0, 99, 100, 149}) {
        char contents[13];
        std::snprintf(contents, sizeof contents, "S%05d.DOC", i);
        ObjectReference wanted = dos_reference("C:\\DOCS", contents);
        ObjectReference found{};
        EXPECT_TRUE(api.find_header(&wanted, &found)) << contents;
    }
}

} // namespace
} // namespace ordano::testing
