// Figures for the DOS layer beside host baselines from the same run:
// find first/next over 10,000 entries against readdir + stat, and
// open-read-close of 10,000 small files through the C runtime against POSIX,
// with the system calls each open-read-close makes.
// `dos_bench --trace-one` makes one open-read-close between two probes of
// the names /ordano-trace-begin and /ordano-trace-end, for strace.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/bench/support/bench_timing.h"
#include "tests/bench/support/syscall_count.h"
#include "tests/support/scratch_dir.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/dos/dos_file_system.h"
#include "winsys/dos/task_dos_state.h"
#include "winsys/base/clock/machine_clock.h"
#include "winsys/base/context/task_context.h"

namespace {

// Both the number of files made and the modulus that keeps file numbers within them.
constexpr int kEntries = 10'000;
// A smaller sample for counting system calls, since that figure is an average per file and not a
// time.
constexpr int kCounted = 200;

// Returns the bytes read so that main can hold them against the POSIX total. File numbers wrap at
// kEntries: first 9,999 with count 2 reads F0009999.TXT and then F0000000.TXT. An F and seven
// digits fill the eight characters of a DOS base name exactly.
long layer_open_read_close(int first, int count) {
    char buffer[64];
    long bytes = 0;
    for (int i = first; i < first + count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "C:\\BIG\\F%07d.TXT", i % kEntries);
        // Binary mode rules out text translation, so the byte count can equal the host's. The ten
        // bytes in each file fit the buffer, and one read takes them all.
        int handle = winsys::crt::open(name, winsys::crt::o_rdonly | winsys::crt::o_binary);
        bytes += winsys::crt::read(handle, buffer, sizeof buffer);
        winsys::crt::close(handle);
    }
    return bytes;
}

// Uses the same file numbers, buffer size and single read as the layer's loop, so that the two
// differ only in the calls they go through.
long posix_open_read_close(const std::string& big, int first, int count) {
    char buffer[64];
    long bytes = 0;
    for (int i = first; i < first + count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/F%07d.TXT", i % kEntries);
        int fd = ::open((big + name).c_str(), O_RDONLY | O_CLOEXEC);
        bytes += ::read(fd, buffer, sizeof buffer);
        ::close(fd);
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    const bool trace_one = argc > 1 && std::string(argv[1]) == "--trace-one";
    ordano::testing::ScratchDir scratch;
    std::filesystem::create_directories(scratch / "c/BIG");
    std::filesystem::create_directories(scratch / "machine");
    // The files are written straight to the host directory before the DOS layer is set up over it,
    // so making them is no part of any figure.
    for (int i = 0; i < kEntries; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%07d.TXT", i);
        ordano::testing::write_host_file(scratch / "c/BIG" / name, "small file");
    }
    winsys::MachineClock clock;
    winsys::dos::DosFileSystem dos({winsys::dos::DriveConfig{'C', scratch / "c"}}, clock, scratch / "machine", nullptr);
    winsys::dos::TaskDosState task(dos, 1);
    // The C runtime calls take no file system argument; the context in scope is what ties them to
    // this drive and task. The scope is declared last and so ends first, while the objects the
    // context points to still exist.
    winsys::kernel::TaskContext context;
    context.dos = &dos;
    context.dos_state = &task;
    context.clock = &clock;
    winsys::kernel::ScopedTaskContext scope(context);
    std::string big = (scratch / "c/BIG").string();
    if (trace_one) {
        layer_open_read_close(0, 1); // the first open of a drive settles what later ones reuse
        ::access("/ordano-trace-begin", F_OK);
        // Reads file 1, not file 0 again, so the traced open is of a file not opened before on a
        // drive already in use.
        layer_open_read_close(1, 1);
        ::access("/ordano-trace-end", F_OK);
        return 0;
    }
    std::printf("attribute store: %s\n",
                dos.attribute_store() == winsys::dos::AttributeStoreKind::extended_attributes ? "user.DOSATTRIB"
                                                                                               : "side record");

    int found = 0;
    // The count starts anew on each run, because the comparison runs the body repeatedly and only
    // the last run's count is tested. Zero means an entry was found, and the record is handed back
    // to each findnext because it carries the search.
    auto layer_find = [&] {
        found = 0;
        winsys::crt::find_t record;
        for (unsigned r = winsys::crt::_dos_findfirst("C:\\BIG\\*.*", winsys::crt::a_hidden, &record); r == 0;
             r = winsys::crt::_dos_findnext(&record)) {
            ++found;
        }
    };
    int listed = 0;
    // The stat matches what a DOS find returns with every name, such as size and time. Counting
    // regular files only leaves out the "." and ".." entries, so the count should equal kEntries.
    auto host_find = [&] {
        listed = 0;
        DIR* dir = ::opendir(big.c_str());
        while (const dirent* entry = ::readdir(dir)) {
            struct stat info {};
            if (::stat((big + "/" + entry->d_name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) ++listed;
        }
        ::closedir(dir);
    };
    ordano::bench::compare("find first/next over 10,000 entries", layer_find, "readdir + stat", host_find, kEntries,
                           2.0);
    if (found != kEntries || listed != kEntries) std::printf("entry counts differ: %d %d\n", found, listed);

    // Both totals are assigned and not added to, so after the rounds each holds one pass: 10,000
    // files of 10 bytes give 100,000.
    long bytes = 0;
    long host_bytes = 0;
    auto layer_read = [&] { bytes = layer_open_read_close(0, kEntries); };
    auto host_read = [&] { host_bytes = posix_open_read_close(big, 0, kEntries); };
    ordano::bench::compare("open-read-close of 10,000 small files", layer_read, "POSIX open-read-close", host_read,
                           kEntries, 1.5);
    if (bytes != host_bytes) std::printf("byte counts differ: %ld %ld\n", bytes, host_bytes);

    // Counted after the timed rounds, when the drive's first open is long past. With 200 files,
    // 800 calls would print as 4.00; the cast to double keeps the fraction.
    const long layer_calls = ordano::bench::count_syscalls([&] { layer_open_read_close(0, kCounted); });
    const long posix_calls = ordano::bench::count_syscalls([&] { posix_open_read_close(big, 0, kCounted); });
    std::printf("system calls per open-read-close (%d counted): layer %.2f   POSIX %.2f\n", kCounted,
                static_cast<double>(layer_calls) / kCounted, static_cast<double>(posix_calls) / kCounted);
    return 0;
}
