// The printer choice of a print-switch command: a name, in quotes when
// it holds blanks, and an optional port after a comma; anything else is 403.
#include <gtest/gtest.h>

#include "desktop/core/actions/temporary_printer.h"

namespace ordano::desktop {
namespace {

struct Case {
    const char* text;
    bool valid;
    const char* printer;
    const char* port;
};

TEST(PrinterChoice, ReadsTheNameAndThePort) {
    const std::string long_name(110, 'p');
    const Case cases[] = {
        {"Office", true, "Office", ""},
        {"   Office  ", true, "Office", ""},
        {"Office,LPT2:", true, "Office", "LPT2:"},
        {"Office ,  LPT2:  ", true, "Office", "LPT2:"},
        {"\"HP LaserJet III\",LPT1:", true, "HP LaserJet III", "LPT1:"},
        {"HP LaserJet", false, "", ""},          // blanks without quotes
        {"\"HP LaserJet", false, "", ""},        // no closing quote
        {"", false, "", ""},
        {"Office,", false, "", ""},
        {"Office,LPT1: LPT2:", false, "", ""},
        {"Office,abcdefghijklmnopqrstuvwxyz", false, "", ""}, // a port of 26 characters
    };
    for (const Case& c : cases) {
        const auto chosen = parse_printer_choice(c.text);
        ASSERT_EQ(chosen.has_value(), c.valid) << c.text;
        if (!chosen) continue;
        EXPECT_EQ(chosen->printer, c.printer) << c.text;
        EXPECT_EQ(chosen->port, c.port) << c.text;
    }
    EXPECT_FALSE(parse_printer_choice(long_name).has_value());
    EXPECT_TRUE(parse_printer_choice(long_name.substr(1)).has_value());
}

} // namespace
} // namespace ordano::desktop
