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

// Copies every stub of one set, keeping its upper-case DOS name.
Status<std::string> copy_stubs(const fs::path& set, const fs::path& to) {
    std::error_code error;
    if (!fs::is_directory(set, error)) return {};
    for (const fs::directory_entry& entry : fs::directory_iterator(set, error)) {
        if (!entry.is_regular_file()) continue;
        fs::copy_file(entry.path(), to / entry.path().filename(),
                      fs::copy_options::overwrite_existing, error);
        if (error) return fail("cannot place " + entry.path().filename().string() + ": " + error.message());
    }
    if (error) return fail("cannot read the stubs in " + set.string() + ": " + error.message());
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
    if (!options.stubs_folder.empty())
        if (auto copied = copy_stubs(options.stubs_folder / "platform", windows); !copied) return copied;
    for (const MachineAddition& addition : options.additions) {
        if (!addition.folder.empty()) {
            const fs::path folder_on_c = drive_c / addition.folder;
            if (auto made = make_directory(folder_on_c); !made) return made;
            if (!options.stubs_folder.empty() && !addition.stub_set.empty())
                if (auto copied = copy_stubs(options.stubs_folder / addition.stub_set, folder_on_c); !copied)
                    return copied;
        }
        if (!addition.win_ini.empty()) win_ini += "\r\n" + addition.win_ini;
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
