/*
 * Moves or copies a plain DOS file or directory to the place a destination reference describes,
 * then fills that reference in from the result. The target path is resolved and checked against
 * the source before the tree is touched. Afterwards the name is read back from the disk, so the
 * reference carries what DOS stored rather than what was asked for.
 */
#include "filing/move_copy/dos_item_placement.h"

#include <cstring>

#include "filing/files/file_primitives.h"
#include "filing/store/object_location.h"
#include "filing/store/path_within.h"
#include "filing/store/store_path.h"
#include "shared/field_copy.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/windows.h"

namespace ordano::filing {

namespace crt = winsys::crt;

namespace {

// The name as DOS keeps it on disk.
std::string stored_name(const std::string& path) {
    // Without these attributes the search would miss directories and hidden or system files, and
    // the name would come from the path instead.
    crt::find_t found{};
    unsigned mask = crt::a_hidden | crt::a_system | crt::a_subdir | crt::a_rdonly;
    if (crt::_dos_findfirst(path.c_str(), mask, &found) == 0) return to_windows_form(found.name);
    return to_windows_form(last_component(path));
}

} // namespace

Done place_dos_item(KestfilState& state, const ObjectReference& source, const std::string& source_path,
                    ObjectReference& destination, PlacingMode mode) {
    std::string own_name = source.header_name[0] != '\0' ? std::string(source.header_name)
                                                         : to_windows_form(last_component(source_path));
    std::string_view given(destination.obj_name);
    // Twelve characters are the longest 8.3 name, dot included. This must come before the path is
    // resolved from the reference.
    copy_field(destination.header_name, given.empty() ? std::string_view(own_name) : given.substr(0, 12));
    auto target = resolve_reference(state, destination);
    if (!target) return failure(target.error());
    if (same_text_ignoring_case(*target, source_path)) return failure(MessageId::name_taken);
    // A directory placed below itself would keep meeting its own copy.
    if (path_within(*target, source_path)) return failure(MessageId::target_inside_source);

    Done placed = mode == PlacingMode::move ? move_tree(state, source_path, *target, false)
                                            : copy_tree(state, source_path, *target, CopyMode::new_target);
    if (!placed) return placed;

    std::string name = stored_name(*target);
    copy_field(destination.header_name, name);
    copy_field(destination.contents, name);
    std::string lower = name;
    AnsiLower(lower.data());
    copy_field(destination.obj_name, lower);
    destination.icon_id = source.icon_id;
    std::memcpy(destination.type_id, source.type_id, sizeof destination.type_id);
    destination.doc_type = source.doc_type;
    return {};
}

} // namespace ordano::filing
