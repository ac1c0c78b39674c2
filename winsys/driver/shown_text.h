// Texts as a user reads them on the screen, for finding things by name.
#pragma once

#include <string>
#include <string_view>

namespace winsys::driver {

// Equal without regard to case.
bool same_text(std::string_view a, std::string_view b);
// A control's text without its mnemonic marks: "&" marks, "&&" is one "&".
std::string without_mnemonics(std::string_view text);
// Line breaks ("\r\n", "\r", "\n") read as one blank each.
std::string breaks_as_blanks(std::string_view text);
// Double quotes around the text, with \\, \", \r, \n and \t escaped.
std::string in_quotes(std::string_view text);

} // namespace winsys::driver
