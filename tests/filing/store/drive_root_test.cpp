// The root of a drive as a place of the store: a drive's window opens and
// closes on it, lists it, and objects move onto the disk and off it; a drive
// without a disk says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/filing/move_copy_api.h"

namespace ordano::testing {
namespace {

class DriveRoot : public ::testing::Test {
  protected:
    DriveRoot() : api(m), moves(m) {
        m.put("A:\\LETTER.HDR", document_header("Letter", "LETTER.TXT"));
        m.put("A:\\LETTER.TXT", "text of Letter");
        m.put("A:\\NOTES.TXT", "notes");
        m.make_directory("A:\\OLD");
    }
    void take_disk_out() { m.machine().dos().set_removable_state('A', false, true); }

    // The names a listing in mode 'a' gives for the reference.
    std::vector<std::string> listed(ObjectReference place, WORD* error) {
        std::vector<std::string> names;
        filing::ObjectList* list = api.create_object_list(&place, nullptr, 'a', 20, '7', nullptr, 'n', 0);
        *error = api.get_error();
        if (list == nullptr) return names;
        ObjectReference directory = place_reference(place.location, place.path);
        ObjectReference entry{};
        while (api.get_next_object(list, &entry, &directory)) names.emplace_back(entry.obj_name);
        api.delete_object_list(list);
        return names;
    }

    FilingMachine m;
    KestfilApi api;
    // The window's lock calls, as the desktop binds them.
    struct {
        decltype(&CFOPENDIV) open_div;
        decltype(&CFCLOSEDIV) close_div;
        decltype(&CFGETERROR) get_error;
    } objects{m.function<decltype(&CFOPENDIV)>(25), m.function<decltype(&CFCLOSEDIV)>(4),
              m.function<decltype(&CFGETERROR)>(19)};
    MoveCopyApi moves;
};

// How callers name the root: the drive's window (258 with the root as its
// path), a drive item's DOS name as header name, and a bare drive.
struct RootNaming {
    const char* what;
    WORD location;
    const char* path;
    const char* header_name;
};

const RootNaming kRootNamings[] = {
    {"drive window", kLocationDrive, "A:\\", ""},
    {"drive item", kLocationDrive, "", "A:\\"},
    {"bare drive", kLocationDrive, "A:", ""},
    {"absolute root", kLocationDosDirectory, "A:\\", ""},
};

TEST_F(DriveRoot, EveryNamingOfTheRootOpensClosesAndListsIt) {
    for (const RootNaming& naming : kRootNamings) {
        SCOPED_TRACE(naming.what);
        ObjectReference root = object_reference(naming.location, naming.path, naming.header_name);
        EXPECT_TRUE(objects.open_div(&root)) << objects.get_error();
        EXPECT_TRUE(objects.close_div(&root, 0)) << objects.get_error();
        WORD error = 0;
        EXPECT_EQ(listed(root, &error), (std::vector<std::string>{"Letter", "NOTES.TXT", "OLD"}));
        EXPECT_EQ(error, 0);
    }
    // Opening a place records nothing on the disk.
    EXPECT_EQ(m.get("A:\\LETTER.HDR"), document_header("Letter", "LETTER.TXT"));
}

TEST_F(DriveRoot, ADirectoryOfTheDiskOpensAndAMissingOneDoesNot) {
    ObjectReference old = place_reference(kLocationDrive, "A:\\OLD");
    EXPECT_TRUE(objects.open_div(&old)) << objects.get_error();
    EXPECT_TRUE(objects.close_div(&old, 0));
    ObjectReference missing = place_reference(kLocationDrive, "A:\\MISSING");
    EXPECT_FALSE(objects.open_div(&missing));
    EXPECT_EQ(objects.get_error(), 326);
}

TEST_F(DriveRoot, ADriveWithoutADiskCannotBeFound) {
    take_disk_out();
    for (const RootNaming& naming : kRootNamings) {
        SCOPED_TRACE(naming.what);
        ObjectReference root = object_reference(naming.location, naming.path, naming.header_name);
        EXPECT_FALSE(objects.open_div(&root));
        EXPECT_EQ(objects.get_error(), 305);
        WORD error = 0;
        EXPECT_TRUE(listed(root, &error).empty());
        EXPECT_EQ(error, 305);
        // Closing what was never opened changes nothing and succeeds.
        EXPECT_TRUE(objects.close_div(&root, 0));
    }
    // A drive that does not exist at all is not found either.
    ObjectReference no_drive = place_reference(kLocationDrive, "Q:\\");
    EXPECT_FALSE(objects.open_div(&no_drive));
    EXPECT_EQ(objects.get_error(), 305);
}

TEST_F(DriveRoot, ADocumentMovesOffTheDiskAndBackWithItsContents) {
    ObjectReference to_desktop = place_reference(kLocationDesktop);
    ObjectReference on_disk = object_reference(kLocationDrive, "A:\\", "LETTER.HDR");
    ASSERT_TRUE(moves.move_copy(&on_disk, &to_desktop, 'm', 0, nullptr)) << moves.get_error();
    EXPECT_FALSE(m.exists("A:\\LETTER.HDR"));
    EXPECT_FALSE(m.exists("A:\\LETTER.TXT"));
    const std::string desktop = "C:\\USERS\\ANNA\\DESKTOP\\";
    EXPECT_EQ(m.get(desktop + to_desktop.contents), "text of Letter");
    EXPECT_EQ(HeaderText(m.get(desktop + to_desktop.header_name))["contents"], to_desktop.contents);

    ObjectReference back = place_reference(kLocationDrive, "A:\\");
    ObjectReference on_desktop = object_reference(kLocationDesktop, "", to_desktop.header_name);
    ASSERT_TRUE(moves.move_copy(&on_desktop, &back, 'm', 0, nullptr)) << moves.get_error();
    EXPECT_FALSE(m.exists(desktop + to_desktop.header_name));
    EXPECT_FALSE(m.exists(desktop + to_desktop.contents));
    EXPECT_EQ(m.get(std::string("A:\\") + back.contents), "text of Letter");
    EXPECT_EQ(HeaderText(m.get(std::string("A:\\") + back.header_name))["obj_name"], "Letter");
}

TEST_F(DriveRoot, NothingMovesOntoADiskThatTakesNoWrites) {
    struct Case {
        const char* what;
        bool write_protected;
        bool not_ready;
        WORD error;
    };
    const Case cases[] = {{"no disk", false, true, 305}, {"write-protected disk", true, false, 320}};
    m.put("C:\\USERS\\ANNA\\DESKTOP\\MEMO.HDR", document_header("Memo", "MEMO.TXT"));
    m.put("C:\\USERS\\ANNA\\DESKTOP\\MEMO.TXT", "text of Memo");
    const StoreSnapshot before = snapshot_drives(m);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.machine().dos().set_removable_state('A', c.write_protected, c.not_ready);
        ObjectReference memo = object_reference(kLocationDesktop, "", "MEMO.HDR");
        ObjectReference onto_disk = place_reference(kLocationDrive, "A:\\");
        EXPECT_FALSE(moves.move_copy(&memo, &onto_disk, 'm', 0, nullptr));
        EXPECT_EQ(moves.get_error(), c.error);
        EXPECT_EQ(snapshot_drives(m), before);
    }
    m.machine().dos().set_removable_state('A', false, false);
    EXPECT_FALSE(m.exists("A:\\MEMO.HDR"));
}

} // namespace
} // namespace ordano::testing
