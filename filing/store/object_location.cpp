#include "filing/store/object_location.h"

#include "filing/store/store_path.h"

namespace ordano::filing {

namespace {

Outcome<std::string> user_subdirectory(const KestfilState& state, const char* name) {
    auto directory = state.configuration().user_directory();
    if (!directory) return directory;
    return append_component(*directory, name);
}

std::string with_root_backslash(std::string_view path) {
    std::string text(path);
    if (is_bare_drive(text)) text += '\\';
    return text;
}

} // namespace

Outcome<std::string> location_root(const KestfilState& state, WORD kind, INT archive_no) {
    switch (kind) {
    case kLocationDosDirectory:
    case kLocationDrive: return std::string();
    case kLocationArchive: return state.configuration().archive_directory(archive_no == 0 ? 1 : archive_no);
    case kLocationSecondArchive: return state.configuration().archive_directory(2);
    case kLocationDesktop: return user_subdirectory(state, "DESKTOP");
    case kLocationWastebasket: return user_subdirectory(state, "WASTE");
    case kLocationTemplates: return state.configuration().template_directory();
    default: return failure(MessageId::invalid_argument);
    }
}

Outcome<std::string> resolve_reference(const KestfilState& state, const ObjectReference& reference) {
    auto root = location_root(state, reference.location, reference.archive_no);
    if (!root) return root;
    const bool absolute = reference.location == kLocationDosDirectory;
    auto start_with = [&](std::string_view part) -> Outcome<std::string> {
        if (absolute) return within_limit(with_root_backslash(part));
        return append_component(*root, with_root_backslash(part));
    };

    std::string_view header_name(reference.header_name);
    std::string_view path(reference.path);
    Outcome<std::string> result = std::string(*root);
    if (header_name.empty()) {
        if (!path.empty()) result = start_with(path);
    } else if (path.empty()) {
        result = start_with(header_name);
    } else {
        result = start_with(path);
        // A path may name a compartment by its header; its objects live in
        // the directory of that base name.
        if (result && is_header_path(*result)) result = remove_extension(*result);
        if (result) result = append_component(*result, header_name);
    }
    if (!result) return result;
    return within_limit(to_dos_form(*result));
}

Outcome<std::string> resolve_directory(const KestfilState& state, const ObjectReference& reference) {
    auto path = resolve_reference(state, reference);
    if (path && is_header_path(*path)) return remove_extension(*path);
    return path;
}

} // namespace ordano::filing
