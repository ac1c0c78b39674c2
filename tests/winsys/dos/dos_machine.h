// A throw-away machine for the DOS layer's tests: drives C: and D: (fixed),
// A: (removable) over scratch folders, a virtual clock, a fault injector, and
// two tasks.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "winsys/dos/dos_file_system.h"
#include "winsys/dos/task_dos_state.h"
#include "winsys/base/clock/machine_clock.h"
#include "winsys/base/faults/fault_injector.h"

namespace ordano::testing {

// Gives each test a DOS file system over host folders of its own. Constructing a DosMachine makes
// the folders, starts the clock at a fixed time and passes both to the file system, on which the
// two task states are then built. Tests write through the layer with put and reach the same file
// from the host side through host.
inline winsys::LocalTime machine_start() {
    winsys::LocalTime start;
    start.year = 2003;
    start.month = 4;
    start.day = 17;
    start.hour = 9;
    start.minute = 30;
    start.second = 10;
    return start;
}

struct DosMachine {
    explicit DosMachine(std::optional<std::uint64_t> c_limit_kb = std::nullopt,
                        winsys::dos::AttributeStoreChoice store = winsys::dos::AttributeStoreChoice::automatic)
        : clock(machine_start()),
          dos(make_drives(c_limit_kb), clock, scratch / "machine", &faults, store),
          task(dos, 1),
          other(dos, 2) {}

    // Runs inside the initializer of dos, so it may use only members declared before dos; here
    // that is scratch.
    std::vector<winsys::dos::DriveConfig> make_drives(std::optional<std::uint64_t> c_limit_kb) {
        for (const char* folder : {"c", "d", "a", "machine", "outside"}) {
            // "machine" and "outside" become no drive; the constructor passes "machine" to dos
            // separately.
            std::filesystem::create_directories(scratch / folder);
        }
        winsys::dos::DriveConfig c{'C', scratch / "c"};
        c.limit_kb = c_limit_kb;
        winsys::dos::DriveConfig d{'D', scratch / "d"};
        winsys::dos::DriveConfig a{'A', scratch / "a", winsys::dos::DriveType::removable};
        return {c, d, a};
    }

    // Takes the host spelling below the scratch folder: C:\KEEP.TXT is "c/KEEP.TXT".
    std::filesystem::path host(const std::string& relative) const { return scratch / relative; }

    // Creates (or truncates) a DOS file with `bytes` through the layer.
    void put(const std::string& path, const std::string& bytes) {
        auto handle = dos.create(task, path, 0);
        // A failed ASSERT leaves only put, so the calling test runs on.
        ASSERT_TRUE(handle.ok()) << path << " error " << static_cast<int>(handle.error());
        auto written = dos.write(task, *handle, as_bytes(bytes));
        ASSERT_TRUE(written.ok());
        ASSERT_EQ(*written, bytes.size());
        ASSERT_TRUE(dos.close(task, *handle).ok());
    }

    // The span borrows the text's storage, so the string must outlive its use.
    static std::span<const std::uint8_t> as_bytes(const std::string& text) {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }

    // Declaration order is construction order: dos needs scratch, clock and faults first, and the
    // tasks need dos. Destruction runs backwards, so the tasks go before dos.
    ScratchDir scratch;
    winsys::MachineClock clock;
    winsys::FaultInjector faults;
    winsys::dos::DosFileSystem dos;
    winsys::dos::TaskDosState task;
    winsys::dos::TaskDosState other;
};

inline int code(winsys::dos::DosError error) { return static_cast<int>(error); }

} // namespace ordano::testing
