// Several host processes changing one file the way the filing library
// changes a lock field: read, change and write back under a deny-write
// share, some in place and some through a temporary file and the replace
// that holds the old file open. No change may be lost.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/scratch_dir.h"
#include "tests/winsys/dos/dos_machine.h"

namespace ordano::testing {
namespace {

using winsys::dos::Access;
using winsys::dos::DosError;
using winsys::dos::OpenMode;
using winsys::dos::ShareMode;

constexpr int kProcesses = 4;
constexpr int kChangesEach = 150;

// One process's own layer over a drive C: that other processes share.
struct ProcessLayer {
    explicit ProcessLayer(const std::filesystem::path& drive_c)
        : clock(machine_start()), dos({winsys::dos::DriveConfig{'C', drive_c}}, clock, own / "machine", &faults),
          task(dos, 1) {}
    ScratchDir own;
    winsys::MachineClock clock;
    winsys::FaultInjector faults;
    winsys::dos::DosFileSystem dos;
    winsys::dos::TaskDosState task;

    std::uint16_t open_retrying(std::string_view path, Access access, ShareMode share) {
        const auto mode = static_cast<std::uint8_t>(static_cast<int>(access) | (static_cast<int>(share) << 4));
        for (;;) {
            auto opened = dos.open(task, path, mode);
            if (opened) return *opened;
            if (opened.error() != DosError::sharing_violation) throw std::runtime_error("open failed");
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    int read_count(std::uint16_t handle) {
        std::uint8_t digits[6] = {};
        auto got = dos.read(task, handle, digits);
        if (!got || *got != 6) throw std::runtime_error("short read");
        return std::stoi(std::string(reinterpret_cast<char*>(digits), 6));
    }
    void write_count(std::uint16_t handle, int count) {
        char text[12];
        std::snprintf(text, sizeof text, "%06d", count);
        if (!dos.write(task, handle, DosMachine::as_bytes(std::string(text, 6)))) throw std::runtime_error("write failed");
    }

    void change_in_place() {
        std::uint16_t handle = open_retrying("C:\\COUNT.HDR", Access::read_write, ShareMode::deny_write);
        const int count = read_count(handle);
        (void)dos.seek(task, handle, 0, winsys::dos::SeekOrigin::begin);
        write_count(handle, count + 1);
        (void)dos.close(task, handle);
    }

    // True when the change landed; a replace refused for another opener is none.
    bool change_by_replace(int process) {
        std::uint16_t reading = open_retrying("C:\\COUNT.HDR", Access::read, ShareMode::deny_write);
        const int count = read_count(reading);
        const std::string temporary = "C:\\~TMP" + std::to_string(process) + ".TMP";
        auto made = dos.create(task, temporary, 0);
        if (!made) throw std::runtime_error("create failed");
        write_count(*made, count + 1);
        (void)dos.close(task, *made);
        auto replaced = dos.replace_existing_file(task, temporary, "C:\\COUNT.HDR", reading);
        (void)dos.close(task, reading);
        if (!replaced) (void)dos.remove_file(task, temporary);
        return replaced.ok();
    }
};

TEST(DosSharedCounter, ChangesUnderDenyWriteFromSeveralProcessesAreNeverLost) {
    DosMachine parent;
    parent.put("C:\\COUNT.HDR", "000000");
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int landed = 0;
            try {
                ProcessLayer layer(parent.scratch.path() / "c");
                for (int i = 0; i < kChangesEach; ++i) {
                    if (i % 3 == 0) {
                        landed += layer.change_by_replace(p) ? 1 : 0;
                    } else {
                        layer.change_in_place();
                        ++landed;
                    }
                }
            } catch (...) {
                ::_exit(255);
            }
            ::_exit(landed);
        }
        children.push_back(child);
    }
    int landed = 0;
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 255) << "a child's file call failed";
        landed += WEXITSTATUS(status);
    }
    char expected[12];
    std::snprintf(expected, sizeof expected, "%06d", landed);
    EXPECT_EQ(read_host_file(parent.host("c/COUNT.HDR")), expected);
}

} // namespace
} // namespace ordano::testing
