// ordano-man-pages OUTDIR: writes win.1 and ordano-store.1 from the texts
// `--help` shows, at build time.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "host/build_version.h"
#include "host/store_tool/store_tool_help.h"
#include "host/win_help.h"

namespace {

// Renders the two help texts as roff pages that carry the build version and writes them into one
// folder, which main creates first.
bool write_page(const std::filesystem::path& file, const std::string& roff) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << roff;
    // Closing flushes the buffer, so the test after it also catches a write that fails at the very
    // end, as on a full disk.
    out.close();
    if (out) return true;
    std::cerr << "ordano-man-pages: cannot write " << file.string() << "\n";
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ordano-man-pages OUTDIR\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string_view version = ordano::host::build_version();
    bool written = write_page(folder / "win.1", winsys::host::as_roff(ordano::host::win_help(), version));
    // &= and not &&, so the second page is tried even when the first could not be written.
    written &= write_page(folder / "ordano-store.1",
                          winsys::host::as_roff(ordano::store_tool::store_tool_help(), version));
    return written ? 0 : 1;
}
