// A header whose `contents` is no plain DOS name ("..", a path, a drive, a
// wildcard) names something outside its object: destroying, moving and
// copying it refuse with 340 and the object list passes it over, each
// without changing a byte on disk.
#include <gtest/gtest.h>

#include <string>

#include "tests/filing/move_copy_api.h"

namespace ordano::testing {
namespace {

TEST(BadContents, EveryOperationRefusesAndChangesNothing) {
    FilingMachine m;
    MoveCopyApi moves(m);
    KestfilApi api(m);
    auto destroy = m.function<decltype(&CFDESTROYOBJECT)>(15);
    m.make_directory("C:\\DOCS");
    m.make_directory("C:\\DOCS\\STORE");
    m.make_directory("C:\\DOCS\\OTHER");
    m.make_directory("C:\\DOCS\\STORE\\A");
    // What each name would reach if it were taken as one.
    m.put("C:\\DOCS\\KEEP.TXT", "outside the store");
    m.put("C:\\DOCS\\STORE\\A\\B", "inside a directory");
    m.put("C:\\DOCS\\STORE\\X", "on the current directory of C:");
    m.put("C:\\DOCS\\STORE\\A1.TXT", "a wildcard's match");

    for (const char* contents : {".", "..", "A\\B", "C:X", "A*.TXT", "..\\KEEP.TXT"}) {
        m.put("C:\\DOCS\\STORE\\BAD.HDR", document_header("Bad", contents));
        const StoreSnapshot before = snapshot_drives(m);

        ObjectReference bad = dos_reference("C:\\DOCS\\STORE", "BAD.HDR");
        EXPECT_FALSE(destroy(&bad)) << contents;
        EXPECT_EQ(api.get_error(), 340) << contents << " destroyed";
        EXPECT_EQ(snapshot_drives(m), before) << contents << " destroyed";

        for (WORD mode : {WORD{'m'}, WORD{'c'}}) {
            ObjectReference source = dos_reference("C:\\DOCS\\STORE", "BAD.HDR");
            ObjectReference to = place_reference(kLocationDosDirectory, "C:\\DOCS\\OTHER");
            EXPECT_FALSE(moves.move_copy(&source, &to, mode, 0, nullptr)) << contents << " " << char(mode);
            EXPECT_EQ(moves.get_error(), 340) << contents << " " << char(mode);
            EXPECT_EQ(snapshot_drives(m), before) << contents << " " << char(mode);
        }

        ObjectReference directory = dos_reference("C:\\DOCS\\STORE");
        LPOBJECTLIST list = api.create_object_list(&directory, nullptr, 'd', 100, 0, nullptr, 'n', FALSE);
        ASSERT_NE(list, nullptr) << contents << ": " << api.get_error();
        ObjectReference listed{};
        EXPECT_FALSE(api.get_next_object(list, &listed, &directory)) << contents << " listed as " << listed.obj_name;
        api.delete_object_list(list);
        EXPECT_EQ(snapshot_drives(m), before) << contents << " listed";
    }
}

} // namespace
} // namespace ordano::testing
