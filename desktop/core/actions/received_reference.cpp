/*
 * Copies the reference block behind a message parameter into a local value and looks that copy up
 * among windows and items. received_reference has to come first, since the lookups read the text
 * fields as C strings and rely on the NULs it writes.
 */
#include "desktop/core/actions/received_reference.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "desktop/core/actions/open_item.h"
#include "desktop/core/items/item_record.h"
#include "desktop/core/items/item_store.h"

namespace ordano::desktop {

std::optional<ObjectReference> received_reference(LPARAM block) {
    const auto* sent = reinterpret_cast<const ObjectReference*>(block);
    if (sent == nullptr) return std::nullopt;
    ObjectReference r;
    std::memcpy(&r, sent, sizeof r);
    // The arrays decay to pointers inside the pairs, so each width travels beside its field. The
    // NULs go into the copy and leave the sender's block unchanged.
    for (auto [field, size] : {std::pair{r.contents, sizeof r.contents}, std::pair{r.type_id, sizeof r.type_id},
                               std::pair{r.header_name, sizeof r.header_name}, std::pair{r.path, sizeof r.path},
                               std::pair{r.obj_name, sizeof r.obj_name}})
        field[size - 1] = '\0';
    return r;
}

bool names_an_object(const ObjectReference& r) {
    const std::string_view name = r.header_name;
    return !name.empty() && name != "." && name != ".." && name.find_first_of(":\\/*?") == std::string_view::npos;
}

HWND window_showing(DesktopState& s, const ObjectReference& r) {
    return find_window_by_path(s, location_id_of(r), r.path);
}

HLOCAL item_named(HWND window, const ObjectReference& r) {
    if (!names_an_object(r)) return 0;
    // The comparison ignores case, and the first match in the window's item order wins.
    for (HLOCAL item : window_items(window))
        if ((item_kind(item) & kMaskStored) != 0 && lstrcmpi(item_dos_name(item).c_str(), r.header_name) == 0)
            return item;
    return 0;
}

} // namespace ordano::desktop
