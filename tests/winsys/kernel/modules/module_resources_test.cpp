/*
 * Checks how strings, icons, cursors, menus, accelerators and custom resources are found through a
 * module's instance and read back. The blob from language_blob feeds both the library of the
 * ModuleResources fixture and the program of the last test. A module has to be registered and its
 * stub placed before LoadLibrary can find it, and the fixture does this in SetUp. The tests then
 * follow the handles: what they give, how they are counted and when they stop working.
 */
#include "module_fixture.h"
#include "winsys/kernel/modules/module_api.h"
#include "winsys/kernel/resources/resource_blob_writer.h"
#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/kernel/resources/string_bundle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

using namespace ordano::testing;
using namespace winsys::modules;
namespace res = winsys::resources;

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

// Fills the image with one colour index, a byte per pixel, so a test may sample whichever pixel it
// likes; a side of 32 takes 1024 bytes. The 2 is the hotspot's y, which the cursor test reads
// back.
res::IndexedImage square(WORD side, std::uint8_t colour) {
    return res::IndexedImage{side, side, 1, 2,
                             std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side, colour)};
}

// A language library's worth of resources: strings, an icon with a name in
// the name table, a cursor, a menu and accelerators by name, help texts of
// the custom types 2000 and 500, and a type known only by name.
std::vector<std::uint8_t> language_blob() {
    // A bundle covers sixteen ids, so string 210 lies in slot 2 and 211 in slot 3. The other slots
    // stay empty, which the lookup of the missing id 212 depends on.
    res::StringBundle bundle; // strings 208..223
    bundle.texts[res::slot_of_string(210)] = "Cannot open the document";
    bundle.texts[res::slot_of_string(211)] = "Wastebasket";
    res::MenuTemplate menu;
    menu.items.push_back(res::MenuItem{"&File", 0, MF_POPUP, {res::MenuItem{"&Open", 100, 0, {}}}});
    res::AcceleratorTable keys;
    keys.entries.push_back(res::Accelerator{0, 0x70, 2001});

    // Types and names are each a number or a text. The texts are stored in upper case while the
    // tests ask for several of them in other cases, so the lookups must not depend on case.
    const std::vector<res::BlobResource> resources{
        {res::type_id::string, res::bundle_of_string(210), res::encode_string_bundle(bundle)},
        {res::type_id::icon, WORD{7}, res::encode_image(square(32, 4))},
        {res::type_id::cursor, WORD{10}, res::encode_image(square(16, 0))},
        {res::type_id::menu, "DESKTOPMENU", res::encode_menu(menu)},
        {res::type_id::accelerator, "ACCELERATORS", res::encode_accelerators(keys)},
        {WORD{2000}, WORD{5}, bytes_of("Filing help\\rest")},
        {WORD{500}, WORD{510}, bytes_of("Installer help")},
        {"HELPTEXT", "INTRO", bytes_of("Named type")},
    };
    // The icon is stored under the number 7; this entry is what lets a lookup of TARNICON reach
    // it.
    const std::vector<res::BlobAlias> aliases{{res::type_id::icon, "TARNICON", 7}};
    auto blob = res::write_blob(resources, aliases);
    // An exception, because gtest's ASSERT macros need a function that returns void and this one
    // returns the blob.
    if (!blob) throw std::runtime_error(res::describe(blob.error()));
    return *blob;
}

// Reads a string of another module's instance from inside its own code.
int peek_string(HINSTANCE other, UINT id, LPSTR buffer) { return LoadString(other, id, buffer, 64); }

// Gives each test a new machine with KESTLANG loaded once, so a single FreeLibrary in a test ends
// the instance. READER is registered and has a stub, but is loaded by the one test that needs it.
class ModuleResources : public ::testing::Test {
  protected:
    void SetUp() override {
        ModuleDefinition language;
        language.name = "KESTLANG";
        language.resources = blob_;
        ASSERT_TRUE(machine_.registry.add(std::move(language)).ok());
        ModuleDefinition reader;
        reader.name = "READER";
        // The export is given no name, so the test has to ask for it by ordinal 1.
        reader.exports = {exported<"READER", &peek_string>(1)};
        ASSERT_TRUE(machine_.registry.add(std::move(reader)).ok());
        machine_.place_stub("C:\\WINDOWS\\KESTLANG.DLL", "KESTLANG");
        machine_.place_stub("C:\\WINDOWS\\READER.DLL", "READER");
        language_ = LoadLibrary("KESTLANG.DLL");
        // A failed load returns an error code below 32 in place of a handle, so a check against 0
        // would let failures through.
        ASSERT_GE(language_, 32);
    }

    // Declared before machine_, so it is built first and destroyed last: the bytes exist for as
    // long as the registry and its instances do.
    std::vector<std::uint8_t> blob_ = language_blob();
    ModuleMachine machine_;
    HINSTANCE language_ = 0;
};

TEST_F(ModuleResources, StringsOfAnotherModulesInstance) {
    char buffer[64];
    // The result counts the characters without the closing NUL, 24 for this text.
    EXPECT_EQ(LoadString(language_, 210, buffer, sizeof buffer), 24);
    EXPECT_STREQ(buffer, "Cannot open the document");
    EXPECT_EQ(LoadString(language_, 212, buffer, sizeof buffer), 0); // missing id: empty text
    EXPECT_STREQ(buffer, "");
    // A size of 5 leaves room for four characters and the NUL, so Wastebasket is cut to Wast.
    EXPECT_EQ(LoadString(language_, 211, buffer, 5), 4);
    EXPECT_STREQ(buffer, "Wast");

    // The same from inside another module's code, which runs in its own instance.
    const HINSTANCE reader = LoadLibrary("READER.DLL");
    ASSERT_GE(reader, 32);
    // The cast must repeat the exact signature of peek_string; calling through a different
    // function type would be undefined.
    auto peek = reinterpret_cast<int (*)(HINSTANCE, UINT, LPSTR)>(GetProcAddress(reader, MAKEINTRESOURCE(1)));
    ASSERT_NE(peek, nullptr);
    // READER is the current module during this call, yet the string comes from the instance passed
    // in. Its length is 11, well within the 64 bytes that peek_string assumes the buffer has.
    EXPECT_EQ(peek(language_, 211, buffer), 11);
    EXPECT_STREQ(buffer, "Wastebasket");
}

TEST_F(ModuleResources, IconsAndCursors) {
    ModuleTable& table = *machine_.table;
    const HICON icon = LoadIcon(language_, MAKEINTRESOURCE(7));
    ASSERT_NE(icon, 0);
    EXPECT_EQ(LoadIcon(language_, "tarnicon"), icon); // through the name table, any case
    // A number sign followed by digits is the text form of a numeric id, so this is icon 7 again.
    EXPECT_EQ(LoadIcon(language_, "#7"), icon);
    EXPECT_EQ(LoadIcon(language_, MAKEINTRESOURCE(8)), 0); // a gap gives NULL
    EXPECT_EQ(LoadIcon(language_, "NOSUCHICON"), 0);
    const auto image = icon_image(table, icon);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 32);
    // The icon was filled with colour index 4, and the decoded image gives the colour that index
    // stands for.
    EXPECT_EQ(image->pixel(0, 0), res::vga_colour(4));

    const HCURSOR cursor = LoadCursor(language_, MAKEINTRESOURCE(10));
    ASSERT_NE(cursor, 0);
    EXPECT_NE(cursor, icon);
    EXPECT_EQ(cursor_image(table, cursor)->hotspot_y, 2);
    EXPECT_EQ(LoadCursor(language_, MAKEINTRESOURCE(11)), 0);

    // Instance 0 asks for the system's own cursors instead of a module's.
    const HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    const HCURSOR wait = LoadCursor(0, IDC_WAIT);
    ASSERT_NE(arrow, 0);
    ASSERT_NE(wait, 0);
    EXPECT_NE(arrow, wait);
    // 32514 is the number behind IDC_WAIT, so a system cursor's handle leads back to the id it was
    // loaded by.
    EXPECT_EQ(system_cursor_id(table, wait), WORD{32514});
    EXPECT_EQ(LoadCursor(0, MAKEINTRESOURCE(12345)), 0);
    EXPECT_NE(LoadIcon(0, IDI_APPLICATION), 0);
    // The system's icons have pixels to draw, as a message box draws them.
    for (LPCSTR id : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
        const auto image = icon_image(table, LoadIcon(0, id));
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, 32);
        EXPECT_EQ(image->height, 32);
    }
    // This icon came from the library, so it has no system id even though its handle is valid.
    EXPECT_FALSE(system_icon_id(table, icon).has_value());

    // The handles go with the instance.
    FreeLibrary(language_);
    EXPECT_FALSE(icon_image(table, icon).has_value());
    // The system's arrow belongs to no library, so it keeps its handle when the library goes.
    EXPECT_EQ(LoadCursor(0, IDC_ARROW), arrow);
}

TEST_F(ModuleResources, MenuAndAcceleratorTemplates) {
    ModuleTable& table = *machine_.table;
    const HMENU menu = load_menu(table, language_, "DesktopMenu");
    ASSERT_NE(menu, 0);
    const auto items = menu_template(table, menu);
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->items.size(), 1u);
    // The popup is the one top item and holds Open, with id 100, as its child. If the child were
    // missing, at() would throw and fail the test instead of reading past the end.
    EXPECT_EQ(items->items[0].children.at(0).id, 100);
    EXPECT_EQ(load_menu(table, language_, "FilingMenu"), 0);

    const HACCEL keys = LoadAccelerators(language_, "Accelerators");
    ASSERT_NE(keys, 0);
    EXPECT_EQ(accelerator_table(table, keys)->entries.at(0).command, 2001);
    EXPECT_FALSE(accelerator_table(table, menu).has_value()); // a menu is no accelerator table
}

TEST_F(ModuleResources, CustomTypesByNumberAndByName) {
    // The second and third cases name the same resource, once by numbers and once by the same
    // numbers as text.
    const struct {
        LPCSTR type;
        LPCSTR name;
        std::string text;
    } cases[] = {
        {MAKEINTRESOURCE(2000), MAKEINTRESOURCE(5), "Filing help\\rest"},
        {MAKEINTRESOURCE(500), MAKEINTRESOURCE(510), "Installer help"},
        {"#500", "#510", "Installer help"},
        {"helptext", "intro", "Named type"},
    };
    for (const auto& c : cases) {
        const HRSRC found = FindResource(language_, c.name, c.type);
        ASSERT_NE(found, 0) << c.text;
        // The size is the exact number of stored bytes with no closing NUL, 16 for the first text.
        // The string below is therefore built with a length.
        EXPECT_EQ(SizeofResource(language_, found), c.text.size());
        const HGLOBAL loaded = LoadResource(language_, found);
        ASSERT_NE(loaded, 0);
        const auto* data = static_cast<const char*>(LockResource(loaded));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::string(data, c.text.size()), c.text);
        // FALSE means success here: the load count went from one to zero, so the handle can no
        // longer be locked.
        EXPECT_EQ(FreeResource(loaded), FALSE);
        EXPECT_EQ(LockResource(loaded), nullptr); // freed
    }
    EXPECT_EQ(FindResource(language_, MAKEINTRESOURCE(6), MAKEINTRESOURCE(2000)), 0); // missing topic
    // Name 5 exists under type 2000 but there is no type 2001. The next line asks for an existing
    // pair, but instance 0 does not stand for the library.
    EXPECT_EQ(FindResource(language_, MAKEINTRESOURCE(5), MAKEINTRESOURCE(2001)), 0);
    EXPECT_EQ(FindResource(0, MAKEINTRESOURCE(5), MAKEINTRESOURCE(2000)), 0);
}

TEST_F(ModuleResources, LoadedResourcesAreCountedWritableCopies) {
    const HRSRC found = FindResource(language_, MAKEINTRESOURCE(5), MAKEINTRESOURCE(2000));
    const HGLOBAL first = LoadResource(language_, found);
    const HGLOBAL second = LoadResource(language_, found);
    // Loading the same resource twice gives one handle with a count of two, not two copies.
    EXPECT_EQ(first, second);
    auto* data = static_cast<char*>(LockResource(first));
    ASSERT_NE(data, nullptr);
    data[0] = 'X'; // the copy is the caller's, the module's blob stays as it is
    // The count falls from two to one, so the handle still locks and shows the byte written above.
    EXPECT_EQ(FreeResource(first), FALSE);
    EXPECT_EQ(static_cast<char*>(LockResource(first))[0], 'X'); // still loaded once
    EXPECT_EQ(FreeResource(first), FALSE);
    EXPECT_EQ(FreeResource(first), TRUE); // no longer a loaded resource

    const HGLOBAL again = LoadResource(language_, found);
    // The earlier copy is gone, so this load copies the blob anew and the text starts with the F
    // of Filing, not the X.
    EXPECT_EQ(static_cast<char*>(LockResource(again))[0], 'F');
    EXPECT_EQ(LoadResource(0x0FFE, found), 0); // the HRSRC belongs to another instance
}

// A viewer reads a program's resources from its stub, as it reads a
// library's; nothing of the program runs, and its code is not reachable.
int must_not_run(HINSTANCE, HINSTANCE, LPSTR, int) { std::abort(); }
int viewed_export() { return 1; }

TEST(ProgramResources, AProgramsStubLoadsAsItsResourcesAlone) {
    ModuleMachine machine;
    const std::vector<std::uint8_t> blob = language_blob();
    ModuleDefinition program;
    program.name = "VIEWED";
    program.kind = ModuleKind::program;
    program.resources = blob;
    // The routine aborts, so running the program by mistake would end the whole test process.
    program.win_main = &must_not_run;
    program.exports = {exported<"VIEWED", &viewed_export>(1, "VIEWEDEXPORT")};
    // Leaves a trace in the journal if a state is ever made. Returning nullptr gives the program
    // no state, which the running copy created further down accepts.
    program.make_state = [&machine]() -> std::unique_ptr<ModuleState> {
        machine.journal.push_back("VIEWED state made");
        return nullptr;
    };
    ASSERT_TRUE(machine.registry.add(std::move(program)).ok());
    machine.place_stub("C:\\WINDOWS\\VIEWED.EXE", "VIEWED", ModuleKind::program);

    const HINSTANCE viewed = LoadLibrary("C:\\WINDOWS\\VIEWED.EXE");
    ASSERT_GE(viewed, 32);
    char buffer[64];
    EXPECT_EQ(LoadString(viewed, 210, buffer, sizeof buffer), 24);
    EXPECT_NE(LoadIcon(viewed, "TARNICON"), 0);
    EXPECT_NE(FindResource(viewed, "DesktopMenu", RT_MENU), 0);
    // The definition has this export under both ordinal 1 and a name; it stays out of reach
    // because the program was loaded for its resources.
    EXPECT_EQ(GetProcAddress(viewed, MAKEINTRESOURCE(1)), nullptr);
    EXPECT_EQ(GetProcAddress(viewed, "VIEWEDEXPORT"), nullptr);
    EXPECT_EQ(GetModuleHandle("VIEWED"), 0) << "loaded resources are no running program";
    EXPECT_TRUE(machine.journal.empty()) << "the program's state was made";

    // One instance per program, counted like a library's.
    EXPECT_EQ(LoadLibrary("VIEWED.EXE"), viewed);
    // The load by full path and the load by bare name were counted on the same instance.
    EXPECT_EQ(GetModuleUsage(viewed), 2);
    const auto* definition = machine.registry.find("VIEWED");
    const auto running = machine.table->create_program_instance(*definition, "C:\\WINDOWS\\VIEWED.EXE");
    ASSERT_TRUE(running.ok());
    EXPECT_EQ(machine.table->find(*running)->previous, 0) << "the resources were taken for a running copy";
    machine.table->release_program_instance(*running);

    FreeLibrary(viewed);
    // Two loads need two frees. The count is now one and strings can still be read; the next free
    // ends the instance.
    EXPECT_EQ(LoadString(viewed, 210, buffer, sizeof buffer), 24);
    FreeLibrary(viewed);
    EXPECT_EQ(machine.table->find(viewed), nullptr);
    EXPECT_EQ(LoadString(viewed, 210, buffer, sizeof buffer), 0);
}

} // namespace
