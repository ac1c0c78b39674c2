/*
 * Splits the comma-separated printer entries of WIN.INI into name, driver and port, and joins them
 * again for the device line. Blanks around each field are dropped on reading, so names can be
 * compared directly with same_printer.
 */
#include "outside/accessories/printman/printer_list.h"

#include <cctype>
#include <vector>

namespace ordano::outside::printman {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Gives at least one field even for an empty value, which is what lets printer_from_entry call
// parts.front().
std::vector<std::string_view> fields(std::string_view value) {
    std::vector<std::string_view> out;
    for (;;) {
        const std::size_t comma = value.find(',');
        out.push_back(trim(value.substr(0, comma)));
        if (comma == std::string_view::npos) return out;
        value.remove_prefix(comma + 1);
    }
}

} // namespace

bool same_printer(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

Printer printer_from_entry(std::string_view name, std::string_view value, std::string_view null_port) {
    Printer printer;
    printer.name = std::string(trim(name));
    const auto parts = fields(value);
    printer.driver = std::string(parts.front());
    for (std::size_t i = 1; i < parts.size(); ++i) {
        // With null port "None", "DRV,None,LPT1:" skips "None" and takes "LPT1:". When no field
        // passes, the port stays empty and the printer is not usable.
        if (parts[i].empty() || same_printer(parts[i], trim(null_port))) continue;
        printer.port = std::string(parts[i]);
        break;
    }
    return printer;
}

std::string device_line(const Printer& printer) { return printer.name + "," + printer.driver + "," + printer.port; }

// A line without a comma is taken whole as the name.
std::string device_name(std::string_view line) { return std::string(trim(line.substr(0, line.find(',')))); }

} // namespace ordano::outside::printman
