// Objects leaving the store for good: one object destroyed, or every due
// object of the wastebasket removed.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "filing/configuration/general_settings.h"
#include "filing/exports/export_result.h"
#include "filing/files/file_primitives.h"
#include "filing/headers/contents_lookup.h"
#include "filing/headers/header_facts.h"
#include "filing/headers/header_file.h"
#include "filing/kestfil.h"
#include "filing/locks/lock_field.h"
#include "filing/removal/object_removal.h"
#include "filing/removal/wastebasket_cleanup.h"
#include "filing/store/object_location.h"
#include "filing/store/store_path.h"
#include "winsys/dos/crt/crt_dos.h"

using namespace ordano;
using namespace ordano::filing;

namespace crt = winsys::crt;

namespace {

// Starting value of the wasted_date entry. A real second is not negative, so finding it afterwards
// in wasted.second means the header gave no date.
constexpr INT kNoDate = -1;

// The contents path of an object whose header is `header_path`; the
// reference holds what the header said.
Outcome<std::string> contents_path(KestfilState& state, const std::string& header_path, ObjectReference& object) {
    // The name comes out of the header and is joined to the header's directory, so anything but a
    // plain DOS name is refused before a path is formed.
    if (!is_plain_dos_name(object.contents)) return failure(MessageId::corrupt_header);
    if (auto found = look_up_contents(state, header_path, object); !found) return failure(found.error());
    return replace_last_component(header_path, to_dos_form(object.contents));
}

// Months count from 0 and years from 1900, while DOS gives 1 to 12 and the full year: 15 March
// 1995 becomes day 15, month 2, year 95.
DateRecord today() {
    crt::dosdate_t date{};
    crt::_dos_getdate(&date);
    return DateRecord{0, 0, 0, date.day, static_cast<INT>(date.month - 1), static_cast<INT>(date.year - 1900)};
}

// The paths are collected before any object is removed, so the directory does not change under the
// running search. Hidden and read-only headers are included; a pattern that does not fit gives an
// empty list.
std::vector<std::string> wastebasket_headers(const std::string& wastebasket) {
    std::vector<std::string> headers;
    auto pattern = append_component(wastebasket, "*.HDR");
    if (!pattern) return headers;
    crt::find_t found{};
    for (unsigned r = crt::_dos_findfirst(pattern->c_str(), crt::a_hidden | crt::a_rdonly, &found); r == 0;
         r = crt::_dos_findnext(&found)) {
        if (auto path = append_component(wastebasket, found.name)) headers.push_back(*path);
    }
    return headers;
}

} // namespace

BOOL CFDESTROYOBJECT(LPOBJECTREFERENCE reference) {
    KestfilState& state = kestfil_state();
    state.clear_error();
    if (reference == nullptr) return reported(state, failure(MessageId::invalid_argument));
    auto path = resolve_reference(state, *reference);
    if (!path) return reported(state, failure(path.error()));
    // A path that is no header is a plain DOS entry without keywords to read, so it goes as a
    // whole.
    if (!is_header_path(*path)) return reported(state, delete_tree(state, *path));

    char position[2] = {};
    reference->contents[0] = '\0';
    std::array<KeywordEntry, 4> entries = {
        read_int_entry("doc_type", &reference->doc_type, kDocTypeNotSet),
        read_text_entry("type_id", reference->type_id, sizeof reference->type_id - 1),
        read_text_entry("contents", reference->contents, sizeof reference->contents - 1),
        read_text_entry("position", position, 1, "i"),
    };
    if (auto read = read_header_file(state, *path, entries); !read) return reported(state, read);

    const bool compartment = is_compartment(reference->doc_type);
    if (compartment) {
        // The lock comes before the removal. Only the answer that the compartment is locked stops
        // the call.
        auto locked = apply_lock_operation(state, *path, LockOperation::lock);
        if (!locked && locked.error() == MessageId::compartment_locked) return reported(state, locked);
    }
    // The lambda lets a failed contents lookup return early and still reach the unlock below. For
    // a position other than i no contents path is passed on.
    Done removed = [&]() -> Done {
        std::optional<std::string> contents;
        if (position[0] == 'i') {
            auto found = contents_path(state, *path, *reference);
            if (!found) return failure(found.error());
            contents = *found;
        }
        return remove_object(state, *path, contents);
    }();
    // After a success the header is gone and there is nothing to unlock. After a failure the lock
    // is given back, with last_error kept from the removal.
    if (!removed && compartment) {
        WORD error = state.last_error;
        (void)apply_lock_operation(state, *path, LockOperation::unlock);
        state.last_error = error;
    }
    return reported(state, removed);
}

// With `remove` zero this only asks whether an object is due and stops at the first one. Otherwise
// it goes through all headers and returns TRUE, whatever the single removals gave.
BOOL CFCLEANUPWASTE(INT remove) {
    KestfilState& state = kestfil_state();
    state.clear_error();
    ObjectReference wastebasket_ref{};
    wastebasket_ref.location = kLocationWastebasket;
    auto wastebasket = resolve_reference(state, wastebasket_ref);
    if (!wastebasket) return reported(state, failure(wastebasket.error()));
    const INT saving_days = backup_saving_days(state);
    const DateRecord now = today();

    bool any_due = false;
    for (const std::string& header : wastebasket_headers(*wastebasket)) {
        ObjectReference object{};
        DateRecord wasted{};
        std::array<KeywordEntry, 4> entries = {
            read_int_entry("doc_type", &object.doc_type, kDocTypeNotSet),
            KeywordEntry{},
            read_text_entry("type_id", object.type_id, sizeof object.type_id - 1),
            read_text_entry("contents", object.contents, sizeof object.contents - 1),
        };
        entries[1].keyword = "wasted_date";
        entries[1].kind = KeywordKind::date;
        entries[1].destination = &wasted;
        entries[1].int_value = kNoDate;
        // An unreadable header is passed over so that the others still get their turn.
        if (!read_header_file(state, header, entries)) continue;
        // An object without a wasted date counts as due, since its age cannot be told.
        const bool due = wasted.second == kNoDate || is_due(wasted, now, saving_days);
        if (!due) continue;
        any_due = true;
        if (!remove) break;
        auto contents = contents_path(state, header, object);
        std::optional<std::string> removable;
        // Contents that is missing or cannot be determined does not keep the header, which is then
        // removed alone.
        if (contents && path_exists(*contents)) removable = *contents;
        (void)remove_object(state, header, removable);
    }
    state.clear_error();
    return remove ? TRUE : (any_due ? TRUE : FALSE);
}
