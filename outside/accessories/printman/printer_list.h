// The printers of WIN.INI as a print manager lists them: each [devices]
// entry "Name=driver,port1,port2,..." with the first of its ports that is not
// [windows] NullPort, and the [windows] device line "Name,driver,port".
#pragma once

#include <string>
#include <string_view>

namespace ordano::outside::printman {

struct Printer {
    std::string name;
    std::string driver;
    std::string port; // empty: no port it can print to

    // A printer can be made the default only with a driver and a port.
    bool usable() const { return !driver.empty() && !port.empty(); }
};

// One [devices] entry; ports equal to `null_port` (any case) or blank are skipped.
Printer printer_from_entry(std::string_view name, std::string_view value, std::string_view null_port);

// The [windows] device value that makes `printer` the default.
std::string device_line(const Printer& printer);

// The printer a device line names (the text before its first comma, trimmed).
std::string device_name(std::string_view device_line);

// Printer names compare as WIN.INI keys do: without regard to case.
bool same_printer(std::string_view a, std::string_view b);

} // namespace ordano::outside::printman
