#include "filing/removal/object_removal.h"

#include "filing/files/file_primitives.h"
#include "filing/store/object_names.h"
#include "filing/store/store_path.h"

namespace ordano::filing {

namespace {

constexpr const char* kAsideName = "$removed";

Done rename_within(KestfilState& state, const std::string& from, const std::string& to) {
    auto renamed = rename_entry(state, from, to);
    if (!renamed) return failure(renamed.error());
    return {};
}

} // namespace

Done remove_object(KestfilState& state, const std::string& header_path, const std::optional<std::string>& contents) {
    const std::string directory = remove_last_component(header_path);
    auto aside = unique_dos_name(directory, kAsideName);
    if (!aside) return failure(aside.error());
    const std::string base = base_name(to_dos_form(*aside));
    auto header_aside = append_component(directory, base + ".$HD");
    auto contents_aside = append_component(directory, base + ".$CT");
    if (!header_aside || !contents_aside) return failure(MessageId::path_too_long);

    if (auto moved = rename_within(state, header_path, *header_aside); !moved) return moved;
    if (contents) {
        if (auto moved = rename_within(state, *contents, *contents_aside); !moved) {
            (void)rename_within(state, *header_aside, header_path);
            return moved;
        }
    }
    if (auto deleted = delete_file(state, *header_aside); !deleted) {
        if (contents) (void)rename_within(state, *contents_aside, *contents);
        (void)rename_within(state, *header_aside, header_path);
        return deleted;
    }
    // The object is gone; what cannot be deleted now is a plain DOS entry.
    if (contents) (void)delete_tree(state, *contents_aside);
    return {};
}

} // namespace ordano::filing
