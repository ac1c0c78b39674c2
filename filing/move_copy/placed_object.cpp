#include "filing/move_copy/placed_object.h"

#include <cstring>
#include <vector>

#include "filing/headers/contents_lookup.h"
#include "filing/headers/header_facts.h"
#include "filing/headers/header_file.h"
#include "filing/store/store_path.h"
#include "shared/object_reference.h"

namespace ordano::filing {

namespace {

KeywordEntry read_long_entry(const char* keyword, LONG* destination, LONG default_value) {
    KeywordEntry entry;
    entry.keyword = keyword;
    entry.kind = KeywordKind::long_integer;
    entry.destination = destination;
    entry.long_value = default_value;
    return entry;
}

template <std::size_t N>
KeywordEntry text_into(const char* keyword, char (&into)[N]) {
    return read_text_entry(keyword, into, static_cast<INT>(N - 1));
}

} // namespace

TypeKey SourceValues::type_key() const {
    TypeKey key{};
    std::memcpy(key.type_id, type_id, sizeof key.type_id);
    key.doc_type = doc_type;
    return key;
}

Done read_source_values(KestfilState& state, const std::string& header_path, const SourceReading& reading,
                        SourceValues& values) {
    std::vector<KeywordEntry> entries = {
        read_int_entry("doc_type", &values.doc_type, kDocTypeNotSet),
        text_into("type_id", values.type_id),
        text_into("editor_desc", values.editor_desc),
        read_int_entry("keep_DOS_name", &values.keep_dos_name, 0),
        read_int_entry("icon_id", &values.icon_id, 0),
        text_into("contents", values.contents),
        text_into("position", values.position),
        text_into("obj_name", values.obj_name),
    };
    if (reading.in_wastebasket) {
        entries.push_back(text_into("old_obj_name", values.old_obj_name));
        entries.push_back(text_into("old_contents", values.old_contents));
    }
    if (reading.backup_path_wanted) entries.push_back(text_into("waste_path", values.waste_path));
    if (reading.old_place_wanted) {
        entries.push_back(read_long_entry("old_location", &values.old_location, 0));
        entries.push_back(text_into("old_path", values.old_path));
    }
    return read_header_file(state, header_path, entries);
}

std::optional<ReplacedCopy> replaced_backup_copy(KestfilState& state, const std::string& wastebasket,
                                                 const SourceValues& source, const Place& source_place) {
    if (source.waste_path[0] == '\0' || !is_plain_dos_name(source.waste_path)) return std::nullopt;
    auto header_path = append_component(wastebasket, to_dos_form(source.waste_path));
    if (!header_path || !path_exists(*header_path)) return std::nullopt;

    ObjectReference copy{};
    char old_obj_name[25] = {};
    char old_path[67] = {};
    LONG old_location = 0;
    std::vector<KeywordEntry> entries = {
        text_into("obj_name", copy.obj_name),
        text_into("old_obj_name", old_obj_name),
        text_into("contents", copy.contents),
        read_long_entry("old_location", &old_location, 0),
        text_into("old_path", old_path),
        read_int_entry("doc_type", &copy.doc_type, kDocTypeNotSet),
        text_into("type_id", copy.type_id),
    };
    if (!read_header_file(state, *header_path, entries)) return std::nullopt;
    if (old_location != source_place.location_id() || !same_text_ignoring_case(old_obj_name, source.obj_name) ||
        !same_text_ignoring_case(old_path, source_place.path)) {
        return std::nullopt;
    }
    ReplacedCopy replaced{*header_path, {}, copy.obj_name};
    if (look_up_contents(state, *header_path, copy) && is_plain_dos_name(copy.contents)) {
        if (auto contents = append_component(wastebasket, to_dos_form(copy.contents))) replaced.contents_path = *contents;
    }
    return replaced;
}

void add_new_header_changes(const SourceValues& source, const NewHeader& header, HeaderChanges& changes) {
    const bool copy = header.mode == PlacingMode::copy;
    changes.set_text("obj_name", header.name);
    changes.set_text("contents", header.contents);
    changes.set_now("accessed_date");
    if (header.description != nullptr) changes.set_text("note", header.description);
    if (header.icon_id != 0) changes.set_int("icon_id", header.icon_id);
    if (!source.compartment()) {
        changes.set_text("type_id", source.type_id);
        changes.set_text("editor_desc", header.editor_desc);
    }
    if (copy) {
        changes.set_now("created_date");
        changes.set_now("modified_date");
        changes.set_text("created_uid_name", header.user);
        changes.set_text("modified_uid_name", header.user);
    }
    changes.set_text("accessed_uid_name", header.user);
    if (!header.owner.empty()) {
        changes.set_text("owned_by_uid_name", header.owner);
    } else if (copy) {
        changes.set_text("owned_by_uid_name", header.user);
    }
    // Written locked on a network drive; the move unlocks it when done.
    if (source.compartment()) changes.set_text("ref_count", header.network_destination ? "100000" : "000000");
    if (header.renamed || header.mode != PlacingMode::move || header.history.source.wastebasket() ||
        header.history.destination.wastebasket()) {
        changes.remove("waste_path");
    }
    add_history_changes(header.history, changes);
}

} // namespace ordano::filing
