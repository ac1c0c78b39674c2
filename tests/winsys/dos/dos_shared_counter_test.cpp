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

#include "tests/winsys/dos/process_layer.h"

namespace ordano::testing {
namespace {

using winsys::dos::Access;
using winsys::dos::DosError;
using winsys::dos::OpenMode;
using winsys::dos::ShareMode;

constexpr int kProcesses = 4;
// A child returns its number of landed changes as its exit status, which holds only 0 to 255, and
// 255 is kept for failure. This value therefore has to stay below 255.
constexpr int kChangesEach = 150;

// Only a sharing violation is waited out, as it means another process has the file for the moment.
// Other errors throw and end the child. The attempts have no limit, so progress depends on each
// holder closing its handle.
std::uint16_t open_retrying(ProcessLayer& layer, std::string_view path, Access access, ShareMode share) {
    for (;;) {
        auto opened = layer.dos.open(layer.task, path, open_mode(access, share));
        if (opened) return *opened;
        if (opened.error() != DosError::sharing_violation) throw std::runtime_error("open failed");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// A short read throws instead of being parsed, because part of a number could pass for a valid
// smaller count.
int read_count(ProcessLayer& layer, std::uint16_t handle) {
    std::uint8_t digits[6] = {};
    auto got = layer.dos.read(layer.task, handle, digits);
    if (!got || *got != 6) throw std::runtime_error("short read");
    return std::stoi(std::string(reinterpret_cast<char*>(digits), 6));
}

// The fixed width lets an in-place write cover the old number completely: 42 becomes 000042, the
// same six bytes as any earlier count.
std::string six_digits(int count) {
    char text[12];
    std::snprintf(text, sizeof text, "%06d", count);
    return text;
}

void write_count(ProcessLayer& layer, std::uint16_t handle, int count) {
    // The string from six_digits is a temporary that lives until the whole condition has been
    // evaluated, so its bytes stay valid during the write.
    if (!layer.dos.write(layer.task, handle, DosMachine::as_bytes(six_digits(count)))) throw std::runtime_error("write failed");
}

// One open with deny write spans the read and the write, so no other process can change the file
// between them and count cannot go stale.
void change_in_place(ProcessLayer& layer) {
    std::uint16_t handle = open_retrying(layer, "C:\\COUNT.HDR", Access::read_write, ShareMode::deny_write);
    const int count = read_count(layer, handle);
    (void)layer.dos.seek(layer.task, handle, 0, winsys::dos::SeekOrigin::begin);
    // The read left the position at 6, so without the seek above the new digits would land behind
    // the old ones.
    write_count(layer, handle, count + 1);
    (void)layer.dos.close(layer.task, handle);
}

// True when the change landed; a replace refused for another opener is none.
bool change_by_replace(ProcessLayer& layer, int process) {
    // Stays open until after the replace, to keep writers out while count is in use. Another
    // process may hold the same kind of open; the replace is then refused and the change does not
    // count.
    std::uint16_t reading = open_retrying(layer, "C:\\COUNT.HDR", Access::read, ShareMode::deny_write);
    const int count = read_count(layer, reading);
    // The process number keeps the children from writing their new counts into one another's
    // temporary file.
    const std::string temporary = "C:\\~TMP" + std::to_string(process) + ".TMP";
    auto made = layer.dos.create(layer.task, temporary, 0);
    if (!made) throw std::runtime_error("create failed");
    write_count(layer, *made, count + 1);
    (void)layer.dos.close(layer.task, *made);
    auto replaced = layer.dos.replace_existing_file(layer.task, temporary, "C:\\COUNT.HDR", reading);
    (void)layer.dos.close(layer.task, reading);
    if (!replaced) (void)layer.dos.remove_file(layer.task, temporary);
    return replaced.ok();
}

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
                // Created after the fork, so each child has its own layer and task state and meets
                // the others only through the shared directory.
                ProcessLayer layer(parent.scratch.path() / "c");
                for (int i = 0; i < kChangesEach; ++i) {
                    // Of 150 rounds, 50 go through the replace and 100 change in place. An
                    // in-place change either lands or throws, so it is counted without a check.
                    if (i % 3 == 0) {
                        landed += change_by_replace(layer, p) ? 1 : 0;
                    } else {
                        change_in_place(layer);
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
    // A lost change would leave the file below the sum of the landed ones. If all 600 landed, it
    // holds 000600.
    EXPECT_EQ(read_host_file(parent.host("c/COUNT.HDR")), six_digits(landed));
}

} // namespace
} // namespace ordano::testing
