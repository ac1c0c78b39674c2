/*
 * Writes a plain-text summary of a machine to a stream. print_boot_report fixes the order of the
 * parts and takes most values straight from the machine, while two helpers ask its DOS file
 * system, through the host's DOS state, for disk space and the root directory. A drive that cannot
 * be read is reported in its own row and the report goes on.
 */
#include "winsys/host/boot_report.h"

#include <iomanip>

namespace winsys::host {

namespace {

// `fixed` leaves the switch instead of returning, so a value outside the enumeration also ends at
// the last return.
const char* drive_type_name(dos::DriveType type) {
    switch (type) {
    case dos::DriveType::removable: return "removable";
    case dos::DriveType::remote: return "remote";
    case dos::DriveType::fixed: break;
    }
    return "fixed";
}

void print_drives(Machine& machine, std::ostream& out) {
    dos::DosFileSystem& dos = machine.dos();
    for (const MachineDrive& drive : machine.config().drives) {
        // std::left stays in force on the stream until std::right replaces it, while setw holds
        // for one item, so each column sets both.
        out << "  " << drive.letter << ":  " << std::left << std::setw(10)
            << drive_type_name(drive.type);
        // Drives are numbered from 1 here: 'A' gives 1 and 'C' gives 3.
        auto free = dos.disk_free(machine.host_dos_state(), drive.letter - 'A' + 1);
        if (free) {
            // Widened to 64 bits before multiplying, so big disks do not overflow. Four sectors of
            // 512 bytes make a cluster of 2048, and 1000 free clusters print as 2000 KB.
            std::uint64_t cluster = std::uint64_t{free->sectors_per_cluster} * free->bytes_per_sector;
            out << std::right << std::setw(9) << cluster * free->free_clusters / 1024 << " KB free of "
                << cluster * free->total_clusters / 1024 << " KB";
        } else {
            out << "  (no disk: DOS error " << static_cast<int>(free.error()) << ")";
        }
        out << "   " << drive.folder << "\n";
    }
}

void print_root(Machine& machine, std::ostream& out) {
    dos::DosFileSystem& dos = machine.dos();
    dos::FindData found;
    constexpr std::uint8_t kEverything = 0x16; // hidden, system and directories too
    auto status = dos.find_first(machine.host_dos_state(), "C:\\*.*", kEverything, found);
    out << "Directory of C:\\\n";
    // A failed first search and the end of the listing both end the loop. The same `found` goes
    // back into each find_next, which continues the search from it.
    while (status) {
        out << "  " << std::left << std::setw(13) << found.name
            << ((found.attrib & 0x10) ? "<DIR>" : "") << "\n";
        status = dos.find_next(machine.host_dos_state(), found);
    }
}

} // namespace

void print_boot_report(Machine& machine, std::ostream& out) {
    const MachineConfig& config = machine.config();
    out << "Machine " << machine.folder().string() << "\n"
        << "  Windows directory " << config.windows_directory << ", screen "
        << config.screen_width << "x" << config.screen_height
        << (config.os2_mode ? ", OS/2 mode" : "") << "\n"
        << "  clock " << (machine.clock().is_virtual() ? "virtual" : "real") << ", now "
        << format_local_time(machine.clock().now()) << "\n"
        << "  DOS attributes kept in "
        << (machine.dos().attribute_store() == dos::AttributeStoreKind::extended_attributes
                ? "user.DOSATTRIB extended attributes"
                : "a side record in the machine folder")
        << "\n\nDrives\n";
    print_drives(machine, out);

    const BootPlan& plan = machine.boot_plan();
    out << "\nEnvironment\n";
    for (const std::string& line : environment_strings(plan)) out << "  " << line << "\n";
    out << "  resident programs:";
    if (plan.resident.empty()) out << " none";
    for (const std::string& program : plan.resident) out << " " << program;
    out << "\n\n";
    print_root(machine, out);
    for (const std::string& note : machine.boot_notes()) out << "note: " << note << "\n";
}

} // namespace winsys::host
