// The desktop program's own resources, loaded from ORDANO.EXE the way a
// resource viewer loads them (the program does not run): its strings, byte
// for byte, and its accelerator table "Accelerators".
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/system_machine.h"
#include "winsys/display/headless_screen.h"
#include "winsys/driver/driver.h"
#include "winsys/kernel/modules/module_resources.h"
#include "winsys/windows.h"

namespace {

// Loads ORDANO.EXE as a library on a test machine and compares its strings, accelerators and class
// icon with what is expected. The fixture loads the module before each test and frees it
// afterwards, and the tests share its handle. Strings are read by id through a helper; accelerator
// entries and icon pixels are looked up in the machine's modules by the handles that the resource
// calls return.
struct Text {
    UINT id;
    std::string_view text;
};

constexpr Text kStrings[] = {
    {200, "KESTRAND DESKTOP"}, {201, "KESTRAND ARCHIVE"}, {202, "KESTRAND HELP"},
    {203, "INSTALL"},          {204, "kestsrch"},         {300, "ordano.exe"},
    {301, "install.exe"},      {302, "kestsrch.exe"},     {303, "kestsrch.cmd"},
    {304, "orddos.dll"},       {305, "ordos2.dll"},       {306, "kestlang.dll"},
    {307, "kesthelp.dll"},     {308, "pmcpl.exe"},        {309, "control.exe"},
    {310, "progman.exe"},      {311, "printman.exe"},     {312, "kestinst.exe"},
    {320, "boot"},             {321, "shell"},            {323, "load"},
    {324, "run"},              {325, "windows"},          {326, "device"},
    {327, "devices"},          {328, "NullPort"},         {330, "IconSpacing"},
    {331, "OrdanoUser"},       {332, "Desktop"},
};

class DesktopResources : public ::testing::Test {
  protected:
    void SetUp() override {
        program_ = LoadLibrary("C:\\ORDANO\\ORDANO.EXE");
        ASSERT_GE(program_, 32) << "load failed with " << program_;
    }
    void TearDown() override {
        // TearDown also runs after a fatal failure in SetUp, and a value below 32 is an error
        // code, not a module to free.
        if (program_ >= 32) FreeLibrary(program_);
    }

    // LoadString returns the count of characters copied, 0 for an id that is not there, so a
    // missing string comes back as "".
    std::string load(UINT id) {
        char buffer[256] = {};
        const int copied = LoadString(program_, id, buffer, sizeof buffer);
        return std::string(buffer, static_cast<std::size_t>(copied));
    }

    ordano::testing::SystemMachine machine_;
    HINSTANCE program_ = 0;
};

TEST_F(DesktopResources, StringsAreExact) {
    for (const Text& s : kStrings) EXPECT_EQ(load(s.id), s.text) << "string " << s.id;
    // The banner is ours; it names the product.
    EXPECT_NE(load(259).find("ORDANO"), std::string::npos);
    // Ids just outside the table's runs or in its gaps: 205 follows 204, 322 sits between 321 and
    // 323, and 258 and 260 enclose the banner's 259.
    for (UINT id : {199u, 205u, 258u, 260u, 313u, 322u, 329u, 333u}) EXPECT_EQ(load(id), "") << "id " << id;
}

TEST_F(DesktopResources, AcceleratorsAreVirtualKeys) {
    const HACCEL accelerators = LoadAccelerators(program_, "Accelerators");
    ASSERT_NE(accelerators, 0);
    const auto table = winsys::modules::accelerator_table(machine_.machine().modules(), accelerators);
    ASSERT_TRUE(table.has_value());
    using winsys::resources::Accelerator;
    const std::vector<Accelerator> expected{
        {FVIRTKEY, VK_DELETE, 1104}, {FVIRTKEY, VK_INSERT, 1100},         {FVIRTKEY, VK_F5, 1106},
        {FVIRTKEY | FSHIFT, VK_F5, 1117}, {FVIRTKEY, VK_F8, 1102},
    };
    // Vectors compare element by element, so the order of the entries counts as well as their
    // values.
    EXPECT_EQ(table->entries, expected);
}

TEST_F(DesktopResources, TheClassIconIsTheApplicationIcon) {
    const HICON own = LoadIcon(program_, "tarnicon");
    ASSERT_NE(own, 0);
    const HINSTANCE language = LoadLibrary("C:\\ORDANO\\KESTLANG.DLL");
    ASSERT_GE(language, 32);
    const HICON application = LoadIcon(language, "TARNICON");
    ASSERT_NE(application, 0);
    auto& modules = machine_.machine().modules();
    const auto own_image = winsys::modules::icon_image(modules, own);
    const auto application_image = winsys::modules::icon_image(modules, application);
    ASSERT_TRUE(own_image && application_image);
    // The two handles come from different modules, so the pixels are compared instead.
    EXPECT_EQ(own_image->argb, application_image->argb);
    FreeLibrary(language);
}

} // namespace
