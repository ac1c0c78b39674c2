/*
 * Builds the candidate paths for a module name and returns the first that probes as a file. The
 * name is first spread over the extensions; the variants are then tried as given when the name
 * holds a directory, or combined with each search directory when it does not. The order of the
 * candidate list is the search order.
 */
#include "winsys/kernel/modules/module_search.h"

#include "winsys/kernel/modules/module_name.h"

namespace winsys::modules {

namespace {

bool has_directory(std::string_view name) {
    return name.find_first_of("\\/:") != std::string_view::npos;
}

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> name_variants(std::string_view name,
                                       std::span<const std::string_view> extensions) {
    // Only the file part is checked for a dot: "C:\DIR.X\KEST" still gets the extensions, while
    // "KEST.DRV" is tried as it is.
    if (file_part(name).find('.') != std::string_view::npos || extensions.empty())
        return {std::string(name)};
    std::vector<std::string> out;
    for (const std::string_view extension : extensions) out.push_back(std::string(name) + std::string(extension));
    return out;
}

std::string join(std::string_view directory, std::string_view name) {
    std::string out(directory);
    // Nothing is added after a drive colon, so "C:" and "X.DLL" give "C:X.DLL", relative to that
    // drive's current directory.
    if (!out.empty() && out.back() != '\\' && out.back() != ':') out += '\\';
    out += name;
    return out;
}

} // namespace

std::vector<std::string> split_path_variable(std::string_view path) {
    std::vector<std::string> out;
    while (!path.empty()) {
        const auto cut = path.find(';');
        const std::string_view part = trim(path.substr(0, cut));
        // An empty part, as in "A;;B", is dropped; joined with a name it would only repeat the
        // current directory.
        if (!part.empty()) out.emplace_back(part);
        // The last part has no ';' after it. Going on would compute npos + 1, which wraps to 0,
        // remove nothing and loop forever.
        if (cut == std::string_view::npos) break;
        path.remove_prefix(cut + 1);
    }
    return out;
}

std::vector<std::string> search_directories(const SearchPlaces& places) {
    std::vector<std::string> out;
    if (!places.windows_directory.empty()) {
        out.push_back(places.windows_directory);
        out.push_back(join(places.windows_directory, "SYSTEM"));
    }
    if (!places.task_module_directory.empty()) out.push_back(places.task_module_directory);
    out.insert(out.end(), places.path_directories.begin(), places.path_directories.end());
    return out;
}

Result<std::string, LoadError> find_module_file(const ModuleFiles& files, std::string_view name,
                                                std::span<const std::string_view> extensions,
                                                const SearchPlaces& places) {
    // A name ending in a separator, such as "C:\DIR\", has no file part and stops here.
    if (trim(name).empty() || file_part(name).empty()) return fail(LoadError::file_not_found);
    const std::vector<std::string> variants = name_variants(name, extensions);

    if (has_directory(name)) {
        for (const std::string& variant : variants) {
            auto full = files.full_path(variant);
            if (!full) return fail(full.error());
            switch (files.probe(*full)) {
            case EntryKind::file: return std::move(*full);
            // The variants share one directory, so a missing one ends the search; a missing file
            // only moves on to the next extension.
            case EntryKind::missing_path: return fail(LoadError::path_not_found);
            case EntryKind::directory:
            case EntryKind::missing: break;
            }
        }
        return fail(LoadError::file_not_found);
    }

    // The current directory first: a bare name resolves against it.
    std::vector<std::string> candidates = variants;
    for (const std::string& directory : search_directories(places))
        for (const std::string& variant : variants) candidates.push_back(join(directory, variant));
    for (const std::string& candidate : candidates) {
        auto full = files.full_path(candidate);
        // Unlike the branch above, a candidate that cannot be resolved is skipped, so one bad PATH
        // entry does not end the search.
        if (full && files.probe(*full) == EntryKind::file) return std::move(*full);
    }
    return fail(LoadError::file_not_found);
}

} // namespace winsys::modules
