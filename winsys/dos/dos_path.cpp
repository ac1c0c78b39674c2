/*
 * Resolves path text into a drive letter and a stack of normalised components, and turns such a
 * stack back into text. Parsing picks the drive, starts from that drive's current directory unless
 * a separator comes first, and cuts the remainder into pieces. The pieces are then played onto the
 * stack in order, a name pushing and ".." popping. Length is tested on the raw text and again on
 * the resolved path.
 */
#include "winsys/dos/dos_path.h"

#include "winsys/dos/dos_name.h"

namespace winsys::dos {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Measures the first `count` components as directory_text would write them: "\A\B" is 1 + 1 + 2 =
// 4, and a count of 0 gives 1 for the root.
std::size_t joined_length(const std::vector<std::string>& components, std::size_t count) {
    std::size_t length = 1; // the leading backslash
    for (std::size_t i = 0; i < count; ++i) length += components[i].size() + (i > 0 ? 1 : 0);
    return length;
}

} // namespace

std::string DosPath::directory_text() const {
    std::string text = "\\";
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i > 0) text += '\\';
        text += components[i];
    }
    return text;
}

std::string DosPath::text() const { return std::string{drive, ':'} + directory_text(); }

DosPath DosPath::parent() const {
    DosPath up = *this;
    if (!up.components.empty()) up.components.pop_back();
    return up;
}

// Whole components are compared, so "\AB" does not lie below "\A" as a text prefix test would have
// it.
bool DosPath::contains(const DosPath& other) const {
    if (drive != other.drive || other.components.size() < components.size()) return false;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i] != other.components[i]) return false;
    }
    return true;
}

std::vector<std::string> split_directory_text(std::string_view text) {
    std::vector<std::string> components;
    std::size_t start = 0;
    // Each round steps one past the separator or the end, so start reaches size + 1 and the loop
    // stops. Empty pieces are skipped: "\A\\B\" gives A and B.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) components.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

Result<DosPath, DosError> parse_dos_path(std::string_view text, const CurrentDirectories& current,
                                         PathUse use) {
    if (text.empty() || text.size() > kMaxPathText) return fail(DosError::path_not_found);
    if (text.find('\0') != std::string_view::npos) return fail(DosError::path_not_found);

    DosPath path;
    path.drive = current.current_drive();
    std::string_view rest = text;
    if (rest.size() >= 2 && rest[1] == ':') {
        char letter = rest[0];
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        if (letter < 'A' || letter > 'Z') return fail(DosError::invalid_drive);
        path.drive = letter;
        rest.remove_prefix(2);
    }

    bool absolute = !rest.empty() && is_separator(rest.front());
    // The drive named in the text decides: "D:X" starts from D's current directory even while C is
    // current.
    if (!absolute) path.components = current.current_directory(path.drive);
    if (absolute) rest.remove_prefix(1);

    // Split; an empty piece (doubled or trailing separator) is malformed,
    // except for a bare root or a bare drive.
    std::vector<std::string_view> pieces;
    if (!rest.empty()) {
        std::size_t start = 0;
        while (true) {
            std::size_t end = start;
            while (end < rest.size() && !is_separator(rest[end])) ++end;
            if (end == start) return fail(DosError::path_not_found);
            pieces.push_back(rest.substr(start, end - start));
            if (end == rest.size()) break;
            start = end + 1;
        }
    }

    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string_view piece = pieces[i];
        bool last = i + 1 == pieces.size();
        if (piece == ".") continue;
        if (piece == "..") {
            // This can also pop components taken from the current directory: "..\X" in "\A\B"
            // gives "\A\X". At the root it does nothing.
            if (!path.components.empty()) path.components.pop_back();
            continue;
        }
        auto normal = (last && use == PathUse::pattern) ? normalise_pattern(piece)
                                                        : normalise_name(piece);
        if (!normal) return fail(DosError::path_not_found);
        path.components.push_back(std::move(*normal));
    }

    std::size_t count = path.components.size();
    // The last component may be a file, so only those before it count against the directory limit.
    if (count > 0 && joined_length(path.components, count - 1) > kMaxDirectoryText) {
        return fail(DosError::path_not_found);
    }
    // The 2 is the drive letter and colon. Short relative text can still resolve to an over-long
    // path, hence this second test.
    if (2 + joined_length(path.components, count) > kMaxPathText) {
        return fail(DosError::path_not_found);
    }
    return path;
}

} // namespace winsys::dos
