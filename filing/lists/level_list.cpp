/*
 * Walks from an object up towards its root, notes one entry per level, and later hands the entries
 * out from the top down. Two paths are shortened in step: the resolved one, by which files and
 * headers are found, and the reference's own, which gives the names and ends the walk when used
 * up. Each level starts as a plain DOS entry and takes on name, type and icon from the header
 * beside it if that header describes it. The caller owns the finished list and gives it back
 * through delete_level_list.
 */
#include "filing/lists/level_list.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "filing/headers/contents_lookup.h"
#include "filing/headers/header_facts.h"
#include "filing/headers/header_file.h"
#include "filing/headers/keyword_entry.h"
#include "filing/store/object_location.h"
#include "filing/store/store_path.h"
#include "winsys/windows.h"

namespace ordano::filing {

namespace {

constexpr INT kDosDirectoryIcon = 113;
constexpr INT kDosFileIcon = 112;
constexpr INT kTopLevel = 47;

// Cuts the text to N - 1 characters and zeroes the rest, so the field always ends in a zero: a
// 25-byte name keeps 24.
template <std::size_t N>
void set_text(char (&into)[N], std::string_view text) {
    std::size_t length = std::min(text.size(), N - 1);
    std::memset(into, 0, N);
    std::memcpy(into, text.data(), length);
}

void make_dos_level(LevelEntry& entry, bool directory) {
    entry = LevelEntry{};
    entry.type_key.doc_type = directory ? kDocTypeDosDirectory : kDocTypeDosFile;
    entry.icon_id = directory ? kDosDirectoryIcon : kDosFileIcon;
}

std::string lower_case(std::string text) {
    AnsiLowerBuff(text.data(), static_cast<UINT>(text.size()));
    return text;
}

// What the header beside a level says about it, when it describes the level.
Done name_level(KestfilState& state, const std::string& header_path, LevelEntry& entry, bool read_only) {
    ObjectReference object{};
    INT keep_dos_name = 0;
    std::array<KeywordEntry, 6> entries = {
        read_text_entry("obj_name", object.obj_name, sizeof object.obj_name - 1),
        read_text_entry("contents", object.contents, sizeof object.contents - 1),
        read_text_entry("type_id", object.type_id, sizeof object.type_id - 1),
        read_int_entry("doc_type", &object.doc_type, kDocTypeNotSet),
        read_int_entry("icon_id", &object.icon_id, 0),
        read_int_entry("keep_DOS_name", &keep_dos_name, 0),
    };
    // An unreadable header is no failure: the level simply stays the DOS entry it was.
    if (!read_header_file(state, header_path, entries, read_only)) return {};
    // Contents are looked up first because the icon choice takes them as input; failing to find
    // them is tolerated.
    if (object.icon_id == 0) {
        (void)look_up_contents(state, header_path, object);
        TypeKey key{};
        std::memcpy(key.type_id, object.type_id, sizeof key.type_id);
        key.doc_type = object.doc_type;
        auto icon = state.configuration().icon_id(key, object.contents);
        if (!icon) return failure(icon.error());
        object.icon_id = *icon;
    }
    // A header shares only the base name with the level, so it may describe another file:
    // REPORT.HDR with contents report.doc leaves the level report.txt as it is.
    if (same_text_ignoring_case(object.contents, entry.name) || is_header_path(entry.name)) {
        set_text(entry.name, object.obj_name);
        std::memcpy(entry.type_key.type_id, object.type_id, sizeof entry.type_key.type_id);
        entry.type_key.doc_type = object.doc_type;
        entry.icon_id = object.icon_id;
    }
    return {};
}

} // namespace

Outcome<LevelList*> create_level_list(KestfilState& state, const ObjectReference& reference, bool read_only) {
    auto resolved = resolve_reference(state, reference);
    if (!resolved) return failure(resolved.error());
    std::string p = *resolved;
    // The reference's path names the object itself from here on.
    std::string w = reference.path;
    if (reference.header_name[0] != '\0') {
        auto joined = append_component(w, reference.header_name);
        if (!joined) return failure(joined.error());
        w = *joined;
    }
    if (!path_exists(p) && !is_drive_root(p)) return failure(MessageId::not_found);

    HLOCAL block = LocalAlloc(LMEM_FIXED | LMEM_ZEROINIT, sizeof(LevelList));
    auto* list = block ? static_cast<LevelList*>(LocalLock(block)) : nullptr;
    if (list == nullptr) {
        if (block) LocalFree(block);
        return failure(MessageId::out_of_memory);
    }
    int count = 0;
    // For a drive root the loop below never runs, and the list stays empty.
    make_dos_level(list->entries[0], is_directory(p) || is_drive_root(p));
    while (!w.empty() && !is_drive_root(p)) {
        LevelEntry& entry = list->entries[count];
        set_text(entry.name, lower_case(std::string(last_component(w))));
        auto header = set_extension(p, "HDR");
        if (header && path_exists(*header)) {
            if (auto named = name_level(state, *header, entry, read_only); !named) {
                delete_level_list(list);
                return failure(named.error());
            }
        }
        ++count;
        p = remove_last_component(p);
        w = remove_last_component(w);
        if (is_drive_root(p) || entry.type_key.doc_type == kTopLevel || w.empty()) break;
        // Reached only while more levels remain above: seven levels keep their names, whereas with
        // eight the seventh becomes "...".
        if (count == kMaxLevels) {
            LevelEntry& last = list->entries[kMaxLevels - 1];
            last = LevelEntry{};
            last.type_key.doc_type = kDocTypeNotSet;
            set_text(last.name, "...");
            break;
        }
        make_dos_level(list->entries[count], true);
    }
    list->count = static_cast<WORD>(count);
    // Entries were filled from the object upwards, so counting down from here gives the topmost
    // first: with three levels, 2, 1, 0.
    list->cursor = static_cast<WORD>(count);
    return list;
}

bool next_level(LevelList& list, TypeKey* type_key, char* name, INT* icon_id) {
    if (list.cursor == 0) return false;
    const LevelEntry& entry = list.entries[--list.cursor];
    if (type_key) *type_key = entry.type_key;
    if (name) std::memcpy(name, entry.name, sizeof entry.name);
    if (icon_id) *icon_id = entry.icon_id;
    return true;
}

void delete_level_list(LevelList* list) {
    // The block is found again from the pointer, as the list does not store its handle.
    HLOCAL block = LocalHandle(list);
    if (block == 0) return;
    LocalUnlock(block);
    LocalFree(block);
}

} // namespace ordano::filing
