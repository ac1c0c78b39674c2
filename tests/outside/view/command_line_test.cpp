#include "viewhost/viewhost_command_line.h"

#include <gtest/gtest.h>

namespace ordano::viewhost {
namespace {

TEST(ViewhostCommandLine, FirstWordIsThePathAndTheTitleFollowsTheLastBackslash) {
    const std::string long_name =
        std::string(30, 'A') + std::string(30, 'B') + ".TXT"; // 64 characters
    const struct {
        std::string line;
        std::string path;
        std::string title;
    } cases[] = {
        {"C:\\DOCS\\NOTE.TXT", "C:\\DOCS\\NOTE.TXT", "NOTE.TXT"},
        {"   C:\\NOTE.TXT more words", "C:\\NOTE.TXT", "NOTE.TXT"},
        {"NOTE.TXT", "NOTE.TXT", "NOTE.TXT"},
        {"C:/DOCS/NOTE.TXT", "C:/DOCS/NOTE.TXT",
         "C:/DOCS/NOTE.TXT"},                         // DOS takes '/', the title does not
        {"\"C:\\MY DOCS\\A.TXT\"", "\"C:\\MY", "MY"}, // quotes are not recognised
        {"C:\\" + long_name, "C:\\" + long_name, long_name.substr(14)},
        {"C:\\DIR\\", "C:\\DIR\\", ""},
        {"", "", ""},
        {"    ", "", ""},
    };
    for (const auto& c : cases) {
        const ViewRequest r = parse_command_line(c.line);
        EXPECT_EQ(r.path, c.path) << c.line;
        EXPECT_EQ(r.title, c.title) << c.line;
    }
    EXPECT_EQ(parse_command_line("C:\\" + long_name).title.size(), 50u);
    EXPECT_EQ(parse_command_line(std::string(51, 'X')).title, std::string(50, 'X'));
}

} // namespace
} // namespace ordano::viewhost
