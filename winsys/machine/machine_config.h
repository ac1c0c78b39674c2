// machine.ini: what a machine is. Its drives (each a host folder relative to
// the machine folder), the Windows directory, the screen, the OS/2 personality
// and the clock.
//
//   [machine]
//   windows = C:\WINDOWS
//   screen = 1024x768
//   os2 = no
//   clock = real                       ; or: virtual 1994-06-01 09:00:00
//
//   [drives]
//   C = drive_c, fixed
//   A = drive_a, removable, write-protected
//   N = ../shared_net, remote, limit=20480
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "winsys/dos/dos_types.h"
#include "winsys/base/clock/machine_clock.h"
#include "winsys/base/context/result.h"

namespace winsys {

struct MachineDrive {
    char letter = 'C';
    std::string folder; // host folder, relative to the machine folder unless absolute
    dos::DriveType type = dos::DriveType::fixed;
    bool write_protected = false;
    bool not_ready = false;
    std::optional<std::uint64_t> limit_kb;

    bool operator==(const MachineDrive&) const = default;
};

struct MachineConfig {
    std::string windows_directory = "C:\\WINDOWS";
    int screen_width = 1024;
    int screen_height = 768;
    bool os2_mode = false;
    std::optional<LocalTime> virtual_clock_start; // nullopt: the real clock
    std::vector<MachineDrive> drives;

    const MachineDrive* drive(char letter) const;
    bool operator==(const MachineConfig&) const = default;
};

// A malformed line, reported as "FILE:LINE: message".
struct ConfigError {
    std::string file;
    int line = 0;
    std::string message;

    std::string text() const;
};

Result<MachineConfig, ConfigError> parse_machine_ini(std::string_view text, std::string_view file);
std::string format_machine_ini(const MachineConfig& config);

// Reads DIR/machine.ini.
Result<MachineConfig, ConfigError> load_machine_ini(const std::string& machine_folder);

} // namespace winsys
