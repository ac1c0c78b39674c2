// Figures for moving: a compartment of 1,000 documents moved within a drive
// and across drives, beside mv, and cp -r followed by rm -r, of the same
// tree. (The object list's figure is filing_bench's.)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/bench/support/bench_timing.h"
#include "tests/filing/move_copy_api.h"

namespace {

using namespace ordano;
using namespace ordano::testing;

constexpr int kInCompartment = 1'000;

// Lays out a compartment as a header file beside a directory of the same base name, with the
// documents inside. A thousand documents make 2,000 files in it, each text being 2,000 bytes long.
void put_tree(FilingMachine& m, const std::string& directory, const std::string& base, int documents) {
    m.put(directory + "\\" + base + ".HDR", compartment_header("Cases", 5));
    m.make_directory(directory + "\\" + base);
    for (int i = 0; i < documents; ++i) {
        std::string name = "C" + std::to_string(i);
        m.put(directory + "\\" + base + "\\" + name + ".HDR", document_header("Case " + std::to_string(i), name + ".TXT"));
        m.put(directory + "\\" + base + "\\" + name + ".TXT", std::string(2000, 'x'));
    }
}

// A move changes what the next one starts from: each is timed once.
template <typename Run>
double once_ms(Run&& run) {
    return ordano::bench::best_ms(run, 1);
}

double shell_ms(const std::string& command) {
    return once_ms([&] {
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
    });
}

bool move_compartment(FilingMachine& m) {
    MoveCopyApi moves(m);
    // Within one drive, then across drives, then the same with host tools.
    m.make_directory("C:\\FROM");
    m.make_directory("C:\\TO");
    m.make_directory("N:\\TO");
    put_tree(m, "C:\\FROM", "CASES", kInCompartment);
    ObjectReference to = place_reference(kLocationDosDirectory, "C:\\TO");
    ObjectReference cases = dos_reference("C:\\FROM", "CASES.HDR");
    BOOL within = FALSE;
    double within_ms = once_ms([&] { within = moves.move_copy(&cases, &to, 'm', 0, nullptr); });

    ObjectReference across = place_reference(kLocationDosDirectory, "N:\\TO");
    ObjectReference moved = dos_reference("C:\\TO", to.header_name);
    BOOL crossed = FALSE;
    double across_ms = once_ms([&] { crossed = moves.move_copy(&moved, &across, 'm', 0, nullptr); });

    const std::string tree = m.host("N:\\TO").string() + "/" + across.header_name;
    const std::string tree_dir = tree.substr(0, tree.size() - 4);
    const std::string host_c = m.host("C:\\TO").string();
    double mv_ms = shell_ms("mv '" + tree_dir + "' '" + host_c + "/MOVED' && mv '" + tree + "' '" + host_c + "/MOVED.HDR'");
    double cp_rm_ms = shell_ms("cp -r '" + host_c + "/MOVED' '" + m.host("N:\\TO").string() + "/COPIED' && cp '" + host_c +
                               "/MOVED.HDR' '" + m.host("N:\\TO").string() + "/COPIED.HDR' && rm -r '" + host_c +
                               "/MOVED' '" + host_c + "/MOVED.HDR'");
    ordano::bench::report({"move of a compartment of 1,000 documents within a drive", within_ms}, {"mv", mv_ms});
    ordano::bench::report({"move of the same across drives", across_ms}, {"cp -r and rm -r", cp_rm_ms});
    if (!within || !crossed) std::printf("FAILED: a move within %s, across %s\n", within ? "done" : "failed",
                                         crossed ? "done" : "failed");
    return within && crossed;
}

} // namespace

int main() {
    FilingMachine m;
    return move_compartment(m) ? 0 : 1;
}
