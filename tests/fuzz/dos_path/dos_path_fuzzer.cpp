// Feeds arbitrary bytes to the DOS path parser: it must never crash, and what
// it accepts must be a normalised path that parses back to itself.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "winsys/dos/dos_name.h"
#include "winsys/dos/dos_path.h"

namespace {

// Parses arbitrary text as a DOS path against a fixed current directory and aborts if an accepted
// result is not in normal form. The first input byte selects name or pattern mode and the rest is
// the path. Accepted components are checked one by one, and the path's text is then parsed again
// and must give an equal path.
struct Current final : winsys::dos::CurrentDirectories {
    char current_drive() const override { return 'C'; }
    // Ignores the drive letter: every drive has WORK\SUB as its current directory.
    const std::vector<std::string>& current_directory(char) const override { return directory; }
    std::vector<std::string> directory{"WORK", "SUB"};
};

void check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The mode byte must exist; a single byte gives an empty path text.
    if (size == 0) return 0;
    Current current;
    auto use = (data[0] & 1) ? winsys::dos::PathUse::pattern : winsys::dos::PathUse::name;
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    auto path = winsys::dos::parse_dos_path(text, current, use);
    if (!path.ok()) return 0;
    check(path->drive >= 'A' && path->drive <= 'Z');
    check(path->text().size() <= winsys::dos::kMaxPathText);
    for (std::size_t i = 0; i < path->components.size(); ++i) {
        const std::string& component = path->components[i];
        bool last = i + 1 == path->components.size();
        // Only the last component of a pattern is held to the pattern rules; those before it must
        // be normal names.
        if (last && use == winsys::dos::PathUse::pattern) {
            check(winsys::dos::normalise_pattern(component) == component);
        } else {
            check(winsys::dos::normalise_name(component) == component);
        }
    }
    auto again = winsys::dos::parse_dos_path(path->text(), current, use);
    check(again.ok() && *again == *path);
    return 0;
}
