/*
 * Reads a printer choice, finds its device in the WIN.INI profile and swaps the default printer
 * for it until restore_printer writes the old value back. Between the two calls s.launch.printer
 * holds the kept value, the owning item and the item shown busy. The choice is checked in full
 * before anything is written, so a refused one leaves the profile and the state unchanged. There
 * is room for one kept value, and set_temporary_printer does not test for it: its caller must make
 * sure that none is set.
 */
#include "desktop/core/actions/temporary_printer.h"

#include <cstring>
#include <sstream>

#include "desktop/core/items/item_store.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/selection/item_selection.h"

namespace ordano::desktop {

namespace {

constexpr WORD kMsgIncorrectPrintCommand = 403;
constexpr std::size_t kMaxPrinterName = 109;
constexpr std::size_t kMaxPortName = 25;

// Section and key are ids of program strings, not texts. The buffer has one character more than
// size for the NUL, and a missing entry comes back as an empty string.
std::string profile(const DesktopState& s, WORD section, WORD key, int size) {
    std::string value(static_cast<std::size_t>(size) + 1, '\0');
    GetProfileString(program_string(s, section, 41).c_str(), program_string(s, key, 41).c_str(), "", value.data(),
                     size + 1);
    value.resize(std::strlen(value.c_str()));
    return value;
}

std::string trimmed(std::string text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void broadcast_device_change(const DesktopState& s) {
    const std::string key = program_string(s, 326, 41);
    // SendMessage returns only after the windows have been served, so the local string outlives
    // the pointer they receive.
    SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(key.c_str()));
}

} // namespace

// '"Big Printer" , LPT1:' gives the name "Big Printer" and the port "LPT1:". Without the quotes
// the name ends at the blank as "Big", and the "P" found where a comma is expected refuses the
// text. A comma with no port after it is refused too.
std::optional<PrinterChoice> parse_printer_choice(const std::string& text) {
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string::npos) return std::nullopt;
    PrinterChoice chosen;
    if (text[at] == '"') {
        const std::size_t close = text.find('"', at + 1);
        if (close == std::string::npos) return std::nullopt;
        chosen.printer = text.substr(at + 1, close - at - 1);
        at = close + 1;
    } else {
        const std::size_t end = text.find_first_of(" ,", at);
        chosen.printer = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end;
    }
    if (chosen.printer.empty() || chosen.printer.size() > kMaxPrinterName) return std::nullopt;
    at = text.find_first_not_of(' ', at);
    if (at == std::string::npos) return chosen;
    if (text[at] != ',') return std::nullopt;
    chosen.port = trimmed(text.substr(at + 1));
    if (chosen.port.empty() || chosen.port.size() > kMaxPortName || chosen.port.find(' ') != std::string::npos)
        return std::nullopt;
    return chosen;
}

WORD printer_device(const DesktopState& s, const std::string& choice, std::string& device) {
    const auto chosen = parse_printer_choice(choice);
    if (!chosen) return kMsgIncorrectPrintCommand;
    // Devices on this port are passed over below, even when the choice names the port itself.
    const std::string null_port = profile(s, 325, 328, kMaxPortName);
    char entry[257] = {};
    GetProfileString(program_string(s, 327, 41).c_str(), chosen->printer.c_str(), "", entry, sizeof entry);
    std::istringstream fields(entry);
    std::string driver;
    // A printer missing from the profile gives an empty entry, so the first getline fails and the
    // choice is refused.
    if (!std::getline(fields, driver, ',') || trimmed(driver).empty()) return kMsgIncorrectPrintCommand;
    // What is left of the entry is a list of ports, and the first that fits is taken. With
    // "DRV,LPT1:,LPT2:" a choice of port "lpt2:" gives "name,DRV,LPT2:", and a choice without a
    // port gives LPT1:.
    for (std::string port; std::getline(fields, port, ',');) {
        port = trimmed(port);
        if (port.empty() || lstrcmpi(port.c_str(), null_port.c_str()) == 0) continue;
        if (!chosen->port.empty() && lstrcmpi(port.c_str(), chosen->port.c_str()) != 0) continue;
        device = chosen->printer + "," + trimmed(driver) + "," + port;
        return 0;
    }
    return kMsgIncorrectPrintCommand;
}

WORD set_temporary_printer(DesktopState& s, const std::string& choice, HLOCAL item, HLOCAL shown_busy) {
    std::string device;
    if (const WORD refused = printer_device(s, choice, device)) return refused;
    TemporaryPrinter& printer = s.launch.printer;
    // Read before the write below, which replaces this very entry.
    printer.kept_device = profile(s, 325, 326, 110);
    WriteProfileString(program_string(s, 325, 41).c_str(), program_string(s, 326, 41).c_str(), device.c_str());
    printer.set = true;
    printer.item = item;
    printer.shown_busy = shown_busy;
    if (shown_busy != 0) {
        set_item_busy(shown_busy, true);
        repaint_item(item_holder(shown_busy), shown_busy);
    }
    broadcast_device_change(s);
    return 0;
}

void restore_printer(DesktopState& s, HLOCAL item) {
    TemporaryPrinter& printer = s.launch.printer;
    // An item that does not own the setting changes nothing; 0 restores whoever owns it.
    if (!printer.set || (item != 0 && printer.item != item)) return;
    WriteProfileString(program_string(s, 325, 41).c_str(), program_string(s, 326, 41).c_str(),
                       printer.kept_device.c_str());
    broadcast_device_change(s);
    // Taken out first because the reset clears it. The record is tested before use, since the item
    // may have been removed while the printer was set.
    const HLOCAL busy = printer.shown_busy;
    printer = TemporaryPrinter{};
    if (busy != 0 && is_item_record(busy)) {
        set_item_busy(busy, false);
        repaint_item(item_holder(busy), busy);
    }
}

} // namespace ordano::desktop
