/*
 * Builds module images with make_ne_stub and checks that read_ne_stub recovers the name, kind and
 * description. A separate header check, application_type, confirms that the images also pass as
 * Windows modules by their bytes alone. Four of the five refusal cases come from one valid image.
 */
#include "winsys/kernel/modules/ne_stub.h"

#include <gtest/gtest.h>

namespace winsys::modules {
namespace {

std::uint16_t word_at(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// The check a program test makes on the first 64 bytes and the new header.
char application_type(const std::vector<std::uint8_t>& b) {
    if (b.size() < 64 || b[0] != 'M' || b[1] != 'Z') return 'U';
    std::uint16_t relocations = word_at(b, 0x18);
    // A relocation table that starts below 0x40 and ends by 0x3E marks a plain DOS program: at
    // 0x1C with two entries it ends at 0x24.
    if (relocations < 0x40 && relocations + 4u * word_at(b, 6) <= 0x3E) return 'D';
    std::size_t ne = word_at(b, 0x3C) + 16u * word_at(b, 0x3E);
    if (ne + 0x37 > b.size() || b[ne] != 'N' || b[ne + 1] != 'E') return 'D';
    return b[ne + 0x36] == 2 ? 'W' : 'U';
}

TEST(NeStub, RoundTripsAndPassesTheHeaderCheckAsWindows) {
    for (ModuleKind kind : {ModuleKind::program, ModuleKind::library}) {
        auto bytes = make_ne_stub({.module_name = "kestconf", .kind = kind,
                                   .description = "Configuration library"});
        EXPECT_EQ(application_type(bytes), 'W');
        auto info = read_ne_stub(bytes);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->module_name, "KESTCONF");
        EXPECT_EQ(info->kind, kind);
        EXPECT_EQ(info->description, "Configuration library");
    }
}

TEST(NeStub, RefusesWhatIsNoWindowsModule) {
    auto good = make_ne_stub({.module_name = "CLOCK"});
    auto truncated = std::vector<std::uint8_t>(good.begin(), good.begin() + 0x90);
    auto os2 = good;
    // The new header starts at 0x80. This changes its target system byte; no_name below clears the
    // first byte after the header's 0x40 bytes.
    os2[0x80 + 0x36] = 1;
    auto old_dos = good;
    old_dos[0x18] = 0x1C;
    auto no_name = good;
    no_name[0x80 + 0x40] = 0;
    std::vector<std::uint8_t> text = {'#', '!', '/', 'b', 'i', 'n'};
    for (const auto& bytes : {truncated, os2, old_dos, no_name, text})
        EXPECT_FALSE(read_ne_stub(bytes));
}

} // namespace
} // namespace winsys::modules
