/*
 * Makes new machine folders on the host and adds programs to existing ones. create_machine checks
 * the stub files first, then lets build_machine make the directories, copy the stubs and write the
 * start-up files, and removes what was made if a step fails. add_to_machine instead finds drive C:
 * and WIN.INI through the machine's own configuration and merges in only the keys that are
 * missing. Helpers return a Status, and their callers stop at the first failure and hand it on.
 */
#include "winsys/machine/machine_builder.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "winsys/machine/fresh_machine_files.h"
#include "winsys/machine/machine_config.h"
#include "winsys/kernel/profiles/profile_document.h"

namespace winsys {

namespace fs = std::filesystem;

namespace {

Status<std::string> write_file(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test because buffered bytes may reach the disk only now; a full disk would
    // otherwise go unnoticed.
    out.close();
    if (!out) return fail("cannot write " + path.string());
    return {};
}

Status<std::string> make_directory(const fs::path& path) {
    std::error_code error;
    // Makes missing parents as well, and a directory that already exists is not an error.
    fs::create_directories(path, error);
    if (error) return fail("cannot make " + path.string() + ": " + error.message());
    return {};
}

// Copies every stub of one set, keeping its upper-case DOS name.
Status<std::string> copy_stubs(const fs::path& set, const fs::path& to) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(set, error)) {
        if (!entry.is_regular_file()) continue;
        fs::copy_file(entry.path(), to / entry.path().filename(),
                      fs::copy_options::overwrite_existing, error);
        if (error) return fail("cannot place " + entry.path().filename().string() + ": " + error.message());
    }
    // If the set cannot be opened, the iterator starts at its end and the loop body never runs, so
    // the error is picked up here.
    if (error) return fail("cannot read the stubs in " + set.string() + ": " + error.message());
    return {};
}

// A folder that is missing or cannot be read counts as empty, which check_stub_sets then reports
// as missing.
bool holds_a_file(const fs::path& set) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(set, error))
        if (entry.is_regular_file(error)) return true;
    return false;
}

// Every stub set the machine is to get, checked before anything is made.
Status<std::string> check_stub_sets(const NewMachineOptions& options, bool platform) {
    // Without a stubs folder no stubs are copied at all, so there is nothing to check.
    if (options.stubs_folder.empty()) return {};
    std::vector<std::string> sets;
    if (platform) sets.push_back("platform");
    for (const MachineAddition& addition : options.additions)
        if (!addition.folder.empty() && !addition.stub_set.empty()) sets.push_back(addition.stub_set);
    std::string missing;
    // Goes through all sets before failing, so that one message names every missing folder.
    for (const std::string& set : sets)
        if (!holds_a_file(options.stubs_folder / set))
            missing += (missing.empty() ? "" : ", ") + (options.stubs_folder / set).string();
    if (missing.empty()) return {};
    return fail("the stub files are missing (no files in " + missing + "); nothing was made");
}

Status<std::string> place_addition(const fs::path& drive_c, const MachineAddition& addition,
                                   const NewMachineOptions& options) {
    // An addition without a folder brings only its WIN.INI text.
    if (addition.folder.empty()) return {};
    const fs::path folder_on_c = drive_c / addition.folder;
    if (auto made = make_directory(folder_on_c); !made) return made;
    if (options.stubs_folder.empty() || addition.stub_set.empty()) return {};
    return copy_stubs(options.stubs_folder / addition.stub_set, folder_on_c);
}

Status<std::string> build_machine(const fs::path& folder, const NewMachineOptions& options) {
    MachineConfig config;
    // The folder is relative, so booting resolves it against the machine folder.
    config.drives.push_back(MachineDrive{.letter = 'C', .folder = "drive_c"});

    const fs::path drive_c = folder / "drive_c";
    const fs::path windows = drive_c / "WINDOWS";
    // WINDOWS itself is made as the parent of SYSTEM and must exist before the platform stubs are
    // copied into it.
    for (const fs::path& dir : {windows / "SYSTEM", drive_c / "TEMP", drive_c / "DOS"})
        if (auto made = make_directory(dir); !made) return made;

    std::string win_ini(fresh_files::kWinIni);
    if (!options.stubs_folder.empty())
        if (auto copied = copy_stubs(options.stubs_folder / "platform", windows); !copied) return copied;
    for (const MachineAddition& addition : options.additions) {
        if (auto placed = place_addition(drive_c, addition, options); !placed) return placed;
        if (!addition.win_ini.empty()) win_ini += "\r\n" + addition.win_ini;
    }

    // bytes is only a view, so win_ini has to be complete before this table is built and must not
    // change until the files are written.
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

std::string upper_case(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The host path of a DOS path on the machine, each component found in the
// spelling the host folder has (upper case where it does not exist yet).
std::optional<fs::path> host_path(const fs::path& machine_folder, const MachineConfig& config,
                                  std::string_view dos_path) {
    if (dos_path.size() < 2 || dos_path[1] != ':') return std::nullopt;
    const MachineDrive* drive = config.drive(upper_case(std::string(dos_path.substr(0, 1)))[0]);
    if (drive == nullptr) return std::nullopt;
    fs::path path = fs::path(drive->folder).is_absolute() ? fs::path(drive->folder) : machine_folder / drive->folder;
    std::string_view rest = dos_path.substr(2);
    while (!rest.empty()) {
        // min turns npos into the end of the text for the last component. In "C:\WINDOWS\WIN.INI"
        // the part before the first backslash is empty and skipped, so "C:\" alone gives the root
        // folder of the drive.
        const std::size_t end = std::min(rest.find('\\'), rest.size());
        const std::string wanted = upper_case(std::string(rest.substr(0, end)));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (wanted.empty()) continue;
        std::string spelled = wanted;
        std::error_code error;
        // On a case-sensitive host a folder spelled "windows" is found for WINDOWS. If path does
        // not exist yet, the iterator yields nothing and the upper-case name stays.
        for (const fs::directory_entry& entry : fs::directory_iterator(path, error)) {
            if (upper_case(entry.path().filename().string()) == wanted) {
                spelled = entry.path().filename().string();
                break;
            }
        }
        path /= spelled;
    }
    return path;
}

// Adds to `target` every key of `addition` it lacks.
std::string merged_profile(std::string_view target, std::string_view addition) {
    profiles::ProfileDocument merged = profiles::ProfileDocument::parse(target);
    const profiles::ProfileDocument added = profiles::ProfileDocument::parse(addition);
    std::string_view section;
    for (const profiles::ProfileLine& line : added.lines()) {
        if (line.kind == profiles::LineKind::section) section = line.name;
        if (line.kind != profiles::LineKind::key || section.empty()) continue;
        // Existing values win: if the target has Beep=yes, an added Beep=no is dropped. The same
        // holds between additions, where the first to set a key keeps it. Keys before any section
        // header are ignored.
        if (!merged.find_value(section, line.name)) merged.set_value(section, line.name, line.value);
    }
    return merged.text();
}

} // namespace

Status<std::string> create_machine(const fs::path& folder, const NewMachineOptions& options) {
    if (fs::exists(folder / "machine.ini"))
        return fail(folder.string() + " already holds a machine; it is left as it is");
    if (auto checked = check_stub_sets(options, true); !checked) return checked;

    std::error_code error;
    // Noted before building, since afterwards it can no longer be told which folders this call
    // made.
    const bool folder_existed = fs::exists(folder, error);
    const bool drive_existed = fs::exists(folder / "drive_c", error);
    auto built = build_machine(folder, options);
    if (!built) {
        // No half-made machine: what this call made goes again.
        if (!folder_existed) fs::remove_all(folder, error);
        else if (!drive_existed) fs::remove_all(folder / "drive_c", error);
    }
    return built;
}

Status<std::string> add_to_machine(const fs::path& folder, const NewMachineOptions& options) {
    auto config = load_machine_ini(folder.string());
    if (!config) return fail(config.error().text());
    if (auto checked = check_stub_sets(options, false); !checked) return checked;
    const auto drive_c = host_path(folder, *config, "C:\\");
    const auto win_ini = host_path(folder, *config, config->windows_directory + "\\WIN.INI");
    if (!drive_c || !win_ini) return fail("the machine in " + folder.string() + " has no drive C: or Windows directory");

    std::string additions;
    for (const MachineAddition& addition : options.additions) {
        // Files are placed before WIN.INI is touched, so a failed copy leaves the settings
        // unchanged. Stubs of the same name already in the folder are overwritten.
        if (auto placed = place_addition(*drive_c, addition, options); !placed) return placed;
        additions += addition.win_ini;
    }
    std::ifstream in(*win_ini, std::ios::binary);
    std::ostringstream current;
    // A WIN.INI that does not exist reads as empty text, so the merge then holds just the added
    // keys.
    current << in.rdbuf();
    const std::string merged = merged_profile(current.str(), additions);
    // Adding the same programs again brings no new keys, and the file is then not rewritten.
    if (merged == current.str()) return {};
    return write_file(*win_ini, merged);
}

} // namespace winsys
