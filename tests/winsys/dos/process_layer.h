// A DOS layer of this process's own over a drive C: that other host
// processes use too: what a second machine sharing a network folder has.
#pragma once

#include "tests/support/scratch_dir.h"
#include "tests/winsys/dos/dos_machine.h"

namespace ordano::testing {

struct ProcessLayer {
    explicit ProcessLayer(const std::filesystem::path& drive_c)
        : clock(machine_start()), dos({winsys::dos::DriveConfig{'C', drive_c}}, clock, own / "machine", &faults),
          task(dos, 1) {}
    ScratchDir own;
    winsys::MachineClock clock;
    winsys::FaultInjector faults;
    winsys::dos::DosFileSystem dos;
    winsys::dos::TaskDosState task;
};

// The open mode byte of 3Dh.
inline std::uint8_t open_mode(winsys::dos::Access access, winsys::dos::ShareMode share) {
    return static_cast<std::uint8_t>(static_cast<int>(access) | (static_cast<int>(share) << 4));
}

} // namespace ordano::testing
