// Figures for what a claim costs an open: claim and release with nothing in
// the way, with many holders of the file, and the open-anywhere question.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/winsys/dos/sharing/child_process.h"
#include "winsys/dos/sharing/share_modes.h"

namespace {

using namespace winsys::dos;
using ordano::testing::open_for;

// Times the whole batch with one pair of steady clock readings and prints the mean, so the cost of
// the std::function call is part of each figure. As an example, 20000 rounds that take 100000 us
// in total print 5.00 us per call.
void report(const char* what, int rounds, const std::function<void()>& body) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) body();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    std::printf("%-48s %8.2f us per call\n", what, spent.count() / rounds);
}

} // namespace

int main() {
    ordano::testing::ScratchDir dir;
    const auto file = dir / "BENCH.DAT";
    ordano::testing::write_host_file(file, "contents");
    ShareTable table;
    const UniqueFd fd = open_for(file, Access::read_write);
    constexpr int kRounds = 20000;

    report("claim + release, file free (deny-write)", kRounds, [&] {
        // The claim dies at the end of the lambda body, so each timed call includes the release.
        // The next round needs that: a second read-write open would clash with a deny-write claim
        // still held.
        auto claim = table.claim(fd.get(), 1, Access::read_write, ShareMode::deny_write, false);
        if (!claim) std::abort();
    });
    report("claim + release, compatibility mode", kRounds, [&] {
        auto claim = table.claim(fd.get(), 1, Access::read_write, ShareMode::compatibility, false);
        if (!claim) std::abort();
    });
    report("is_open_anywhere, file free", kRounds, [&] { (void)table.is_open_anywhere(fd.get()); });

    std::vector<UniqueFd> readers_fds;
    std::vector<ShareClaim> readers;
    // Reading with deny-none shuts nobody out, so all 200 owners are granted. Both vectors live
    // until main returns, which keeps these claims held through the remaining reports.
    for (ShareOwner owner = 1; owner <= 200; ++owner) {
        readers_fds.push_back(open_for(file, Access::read));
        auto claim = table.claim(readers_fds.back().get(), owner, Access::read, ShareMode::deny_none, false);
        if (!claim) std::abort();
        readers.push_back(std::move(*claim));
    }
    report("claim + release, 200 readers hold it (deny-none)", kRounds, [&] {
        auto claim = table.claim(fd.get(), 1, Access::read, ShareMode::deny_none, false);
        if (!claim) std::abort();
    });
    report("refused claim, 200 readers hold it (deny-all)", kRounds, [&] {
        // Success is the failure here: deny-all cannot coexist with the readers, so the figure
        // covers a refused attempt with no claim to release.
        auto claim = table.claim(fd.get(), 1, Access::read, ShareMode::deny_all, false);
        if (claim) std::abort();
    });
    report("is_open_anywhere, 200 readers hold it", kRounds, [&] { (void)table.is_open_anywhere(fd.get()); });
    return 0;
}
