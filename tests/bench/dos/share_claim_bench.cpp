// Figures for what a claim costs an open: claim and release with nothing in
// the way, with many holders of the file, and the open-anywhere question;
// beside the byte-range lock calls a claim cannot do without.
#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/bench/support/bench_timing.h"
#include "tests/support/scratch_dir.h"
#include "tests/winsys/dos/sharing/child_process.h"
#include "winsys/dos/sharing/share_modes.h"

namespace {

using namespace winsys::dos;
using ordano::testing::open_for;

// One claim is too short to time alone, so each timed body repeats it this often and the same
// number is passed on as the operation count.
constexpr int kRounds = 20000;

// One open-file-description lock of a byte taken and given back, or asked about.
void lock_unlock(int fd) {
    // Zeroing matters beyond tidiness: open-file-description locks require l_pid to be 0, and a
    // zero l_whence counts l_start from the start of the file.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_start = 1;
    lock.l_len = 1;
    // This call does not wait, so a conflicting lock makes it fail at once and ends the run
    // instead of stretching the time.
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) std::abort();
    lock.l_type = F_UNLCK;
    ::fcntl(fd, F_OFD_SETLK, &lock);
}

// Only asks whether the lock could be had. The answer overwrites the structure and nothing is
// taken, so there is nothing to give back.
void ask_lock(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_start = 1;
    lock.l_len = 1;
    ::fcntl(fd, F_OFD_GETLK, &lock);
}

// Wraps both sides in the same loop, so the loop's own cost falls on each alike.
template <typename Body, typename Baseline>
void report(const char* what, Body&& body, const char* baseline_what, Baseline&& baseline) {
    ordano::bench::compare(
        what, [&] { for (int i = 0; i < kRounds; ++i) body(); }, baseline_what,
        [&] { for (int i = 0; i < kRounds; ++i) baseline(); }, kRounds);
}

} // namespace

int main() {
    ordano::testing::ScratchDir dir;
    const auto file = dir / "BENCH.DAT";
    ordano::testing::write_host_file(file, "contents");
    ShareTable table;
    // Two separate opens give two open file descriptions. Locks of this kind belong to the
    // description, so the baseline's unlock through the second cannot drop a lock held through the
    // first.
    const UniqueFd fd = open_for(file, Access::read_write);
    const UniqueFd other = open_for(file, Access::read_write);
    const auto lock = [&] { lock_unlock(other.get()); };
    const auto ask = [&] { ask_lock(other.get()); };

    report("claim + release, file free (deny-write)", [&] {
        // The claim is a local of the body and is released as the body ends, which leaves the file
        // free for the next round.
        auto claim = table.claim(fd.get(), 1, Access::read_write, ShareMode::deny_write, false);
        if (!claim) std::abort();
    }, "one byte lock + unlock", lock);
    report("claim + release, compatibility mode", [&] {
        auto claim = table.claim(fd.get(), 1, Access::read_write, ShareMode::compatibility, false);
        if (!claim) std::abort();
    }, "one byte lock + unlock", lock);
    report("is_open_anywhere, file free", [&] { (void)table.is_open_anywhere(fd.get()); }, "one lock query", ask);

    // The descriptors are declared before the claims and so are destroyed after them; each claim
    // is released while its descriptor is still open.
    std::vector<UniqueFd> readers_fds;
    std::vector<ShareClaim> readers;
    // Each reader has its own descriptor and owner number. Reading with deny-none conflicts with
    // no other such reader, so all 200 can hold the file together; moving the claims into the
    // vector keeps them held to the end of main.
    for (ShareOwner owner = 1; owner <= 200; ++owner) {
        readers_fds.push_back(open_for(file, Access::read));
        auto claim = table.claim(readers_fds.back().get(), owner, Access::read, ShareMode::deny_none, false);
        if (!claim) std::abort();
        readers.push_back(std::move(*claim));
    }
    report("claim + release, 200 readers hold it (deny-none)", [&] {
        auto claim = table.claim(fd.get(), 1, Access::read, ShareMode::deny_none, false);
        if (!claim) std::abort();
    }, "one byte lock + unlock", lock);
    // Here the refusal is the expected result, since deny-all cannot stand beside existing
    // readers; a claim that succeeds ends the run.
    report("refused claim, 200 readers hold it (deny-all)", [&] {
        auto claim = table.claim(fd.get(), 1, Access::read, ShareMode::deny_all, false);
        if (claim) std::abort();
    }, "one byte lock + unlock", lock);
    report("is_open_anywhere, 200 readers hold it", [&] { (void)table.is_open_anywhere(fd.get()); }, "one lock query",
           ask);
    return 0;
}
