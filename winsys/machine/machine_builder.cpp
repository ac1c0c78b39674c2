#include "winsys/machine/machine_builder.h"

#include <fstream>
#include <system_error>

#include "winsys/machine/fresh_machine_files.h"
#include "winsys/machine/machine_config.h"

namespace winsys {

namespace fs = std::filesystem;

namespace {

Status<std::string> write_file(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) return fail("cannot write " + path.string());
    return {};
}

Status<std::string> make_directory(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) return fail("cannot make " + path.string() + ": " + error.message());
    return {};
}

} // namespace

Status<std::string> create_machine(const fs::path& folder, const NewMachineOptions& options) {
    if (fs::exists(folder / "machine.ini"))
        return fail(folder.string() + " already holds a machine; it is left as it is");

    MachineConfig config;
    config.drives.push_back(MachineDrive{.letter = 'C', .folder = "drive_c"});

    const fs::path drive_c = folder / "drive_c";
    const fs::path windows = drive_c / "WINDOWS";
    for (const fs::path& dir : {windows / "SYSTEM", drive_c / "TEMP", drive_c / "DOS"})
        if (auto made = make_directory(dir); !made) return made;

    std::string win_ini(fresh_files::kWinIni);
    if (options.with_system) {
        if (auto made = make_directory(drive_c / "ORDANO"); !made) return made;
        win_ini += "\r\n[ORDANO]\r\nDirectory=c:\\ordano\r\n";
    }

    struct File {
        fs::path path;
        std::string_view bytes;
    } files[] = {
        {drive_c / "AUTOEXEC.BAT", fresh_files::kAutoexecBat},
        {drive_c / "CONFIG.SYS", fresh_files::kConfigSys},
        {windows / "WIN.INI", win_ini},
        {windows / "SYSTEM.INI", fresh_files::kSystemIni},
    };
    for (const File& file : files)
        if (auto written = write_file(file.path, file.bytes); !written) return written;

    // machine.ini last: a folder without it is not yet a machine.
    return write_file(folder / "machine.ini", format_machine_ini(config));
}

} // namespace winsys
