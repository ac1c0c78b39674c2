// The temporary default printer of a print-switch command ("/ps " and a
// printer choice): WIN.INI [windows] device is set to it for as long
// as the program that prints runs, and the kept value written back after.
#pragma once

#include <optional>
#include <string>

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// A printer choice read: the printer name (quotes removed) and the port, empty when none was given.
struct PrinterChoice {
    std::string printer;
    std::string port;
};
// Blanks, the name (in double quotes when it holds blanks, at most 109
// characters), blanks, and optionally "," and a port (at most 25); nullopt otherwise.
std::optional<PrinterChoice> parse_printer_choice(const std::string& text);

// The [windows] device value for the printer choice from the WIN.INI of the
// machine; 0 and the value, or 403 when no port of the printer fits.
WORD printer_device(const DesktopState& s, const std::string& choice, std::string& device);

// Sets it (the kept value saved, `shown_busy` marked busy, the change broadcast); 0 or 403.
WORD set_temporary_printer(DesktopState& s, const std::string& choice, HLOCAL item, HLOCAL shown_busy);
// Writes the kept value back when a temporary printer is set for `item` (any when 0).
void restore_printer(DesktopState& s, HLOCAL item);

} // namespace ordano::desktop
