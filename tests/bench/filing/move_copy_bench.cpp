// Figures for listing and moving: an object list (capacity 101, by name) of
// a directory of 10,000 objects beside a plain readdir with a raw read of
// the same headers in the same run (goal: within 3x); a move of a
// compartment of 1,000 documents within a drive and across drives beside
// mv, and cp -r followed by rm -r, of the same tree. An argument "listing"
// or "moves" runs only that half (the other's setup costs time under a
// profiler).
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/filing/move_copy_api.h"

namespace {

using namespace ordano;
using namespace ordano::testing;

constexpr int kListed = 10'000;
constexpr int kInCompartment = 1'000;

double ms_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void put_tree(FilingMachine& m, const std::string& directory, const std::string& base, int documents) {
    m.put(directory + "\\" + base + ".HDR", compartment_header("Cases", 5));
    m.make_directory(directory + "\\" + base);
    for (int i = 0; i < documents; ++i) {
        std::string name = "C" + std::to_string(i);
        m.put(directory + "\\" + base + "\\" + name + ".HDR", document_header("Case " + std::to_string(i), name + ".TXT"));
        m.put(directory + "\\" + base + "\\" + name + ".TXT", std::string(2000, 'x'));
    }
}

// Reads every header of the directory the plain way.
std::size_t raw_listing(const std::filesystem::path& directory) {
    std::size_t bytes = 0;
    char buffer[512];
    DIR* dir = opendir(directory.c_str());
    for (dirent* entry = readdir(dir); entry != nullptr; entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.size() < 4 || name.substr(name.size() - 4) != ".HDR") continue;
        int fd = open((directory / name).c_str(), O_RDONLY);
        for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) bytes += static_cast<std::size_t>(got);
        close(fd);
    }
    closedir(dir);
    return bytes;
}

double shell_ms(const std::string& command) {
    auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
    return ms_since(start);
}

bool list_objects(FilingMachine& m) {
    KestfilApi api(m);
    m.make_directory("C:\\LISTED");
    for (int i = 0; i < kListed; ++i) {
        std::string name = "D" + std::to_string(i);
        m.put("C:\\LISTED\\" + name + ".HDR", document_header("Document " + std::to_string(i), name + ".TXT"));
        m.put("C:\\LISTED\\" + name + ".TXT", "x");
    }

    ObjectReference directory = dos_reference("C:\\LISTED");
    auto start = std::chrono::steady_clock::now();
    LPOBJECTLIST list = api.create_object_list(&directory, nullptr, 'd', 101, 0, nullptr, 'n', FALSE);
    double listing = ms_since(start);
    if (list == nullptr) return false;
    api.delete_object_list(list);
    start = std::chrono::steady_clock::now();
    std::size_t bytes = raw_listing(m.host("C:\\LISTED"));
    double raw = ms_since(start);
    std::printf("object list of %d objects (capacity 101, by name): %.1f ms; readdir and raw header reads: %.1f ms "
                "(%zu bytes); ratio %.2f (goal: within 3x)\n",
                kListed, listing, raw, bytes, listing / raw);
    return true;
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
    auto start = std::chrono::steady_clock::now();
    BOOL within = moves.move_copy(&cases, &to, 'm', 0, nullptr);
    double within_ms = ms_since(start);

    ObjectReference across = place_reference(kLocationDosDirectory, "N:\\TO");
    ObjectReference moved = dos_reference("C:\\TO", to.header_name);
    start = std::chrono::steady_clock::now();
    BOOL crossed = moves.move_copy(&moved, &across, 'm', 0, nullptr);
    double across_ms = ms_since(start);

    const std::string tree = m.host("N:\\TO").string() + "/" + across.header_name;
    const std::string tree_dir = tree.substr(0, tree.size() - 4);
    const std::string host_c = m.host("C:\\TO").string();
    double mv_ms = shell_ms("mv '" + tree_dir + "' '" + host_c + "/MOVED' && mv '" + tree + "' '" + host_c + "/MOVED.HDR'");
    double cp_rm_ms = shell_ms("cp -r '" + host_c + "/MOVED' '" + m.host("N:\\TO").string() + "/COPIED' && cp '" + host_c +
                               "/MOVED.HDR' '" + m.host("N:\\TO").string() + "/COPIED.HDR' && rm -r '" + host_c +
                               "/MOVED' '" + host_c + "/MOVED.HDR'");
    std::printf("move of a compartment of %d documents within a drive: %.1f ms (%s); mv: %.1f ms\n", kInCompartment,
                within_ms, within ? "done" : "failed", mv_ms);
    std::printf("move of the same across drives: %.1f ms (%s); cp -r and rm -r: %.1f ms\n", across_ms,
                crossed ? "done" : "failed", cp_rm_ms);
    return within && crossed;
}

} // namespace

int main(int argc, char** argv) {
    std::string only = argc > 1 ? argv[1] : "";
    FilingMachine m;
    bool done = true;
    if (only != "moves") done = list_objects(m) && done;
    if (only != "listing") done = move_compartment(m) && done;
    return done ? 0 : 1;
}
