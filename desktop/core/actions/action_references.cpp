/*
 * Builds the source and destination references that an item action works with. The source begins
 * as a window's place and then takes the fields of one item at a time; the destination comes from
 * a container icon, a window or a bare location id, and gets its name per item. A destination
 * whose location and archive number are both 0 has a meaning of its own, which
 * set_destination_name tests when it decides on the name.
 */
#include "desktop/core/actions/action_references.h"

#include <cstring>

#include "desktop/core/items/item_fill.h"
#include "desktop/core/items/item_store.h"
#include "shared/field_copy.h"

namespace ordano::desktop {

namespace {

constexpr WORD kArchiveKindBit = 0x10; // 272 and 273

bool is_drive_root(const std::string& p) { return p.size() == 3 && p[1] == ':' && p[2] == '\\'; }

// A location id packs two numbers: 0x00020110 gives location 272 from the low word and archive
// number 2 from the high word.
ObjectReference at(DWORD location, const std::string& path) {
    ObjectReference r{};
    r.location = LOWORD(location);
    r.archive_no = static_cast<INT>(HIWORD(location));
    copy_field(r.path, path);
    return r;
}

} // namespace

std::string field_text(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

ObjectReference source_place(HWND source) {
    return at(window_location(source), without_header_extension(window_path(source)));
}

void fill_source_item(ObjectReference& source, HLOCAL item) {
    LockedItem i(item);
    if (!i) return;
    copy_field(source.header_name, field_text(i->dos_name));
    copy_field(source.obj_name, field_text(i->title_text));
    std::memcpy(source.type_id, i->type_key.type_id, sizeof source.type_id);
    source.doc_type = i->type_key.doc_type;
    source.icon_id = i->kind == kItemDosFile ? kDosFileIcon : i->kind == kItemDosDirectory ? kDosDirectoryIcon : 0;
    std::memset(source.contents, 0, sizeof source.contents);
}

std::string target_item_path(const std::string& holder_path, const std::string& dos_name) {
    std::string path = without_header_extension(holder_path);
    if (path.size() > 1 && path.back() == '\\' && !is_drive_root(path)) path.pop_back();
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path + dos_name;
}

std::optional<ObjectReference> destination_at_item(HWND holder, HLOCAL target) {
    const std::string path = target_item_path(window_path(holder), item_dos_name(target));
    // A path as long as the field is refused as well, because it would leave no room for the
    // closing zero.
    if (path.size() >= sizeof ObjectReference::path) return std::nullopt;
    return at(item_location(target), path);
}

ObjectReference destination_in_window(HWND target) { return at(window_location(target), window_path(target)); }

ObjectReference destination_at_location(DWORD location) {
    // 272 and 273 are 0x110 and 0x111, so both have the bit set and yield the zeroed reference
    // that is_recorded_old_place recognises.
    return (LOWORD(location) & kArchiveKindBit) != 0 ? ObjectReference{} : at(location, "");
}

bool is_recorded_old_place(const ObjectReference& destination) {
    return destination.location == 0 && destination.archive_no == 0;
}

void set_destination_name(ObjectReference& destination, DWORD source_location, const std::string& title) {
    const bool recorded_name = is_recorded_old_place(destination) || source_location == kLocationWastebasket;
    copy_field(destination.obj_name, recorded_name ? std::string() : title);
}

} // namespace ordano::desktop
