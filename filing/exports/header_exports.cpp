// Reading, writing, finding and deleting header files.
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "filing/exports/export_result.h"
#include "filing/files/error_mapping.h"
#include "filing/headers/header_file.h"
#include "filing/headers/keyword_list.h"
#include "filing/kestfil.h"
#include "filing/lists/object_list.h"
#include "filing/store/object_location.h"
#include "filing/store/store_path.h"
#include "shared/field_copy.h"
#include "winsys/dos/crt/crt_errno.h"
#include "winsys/dos/crt/crt_io.h"

using namespace ordano;
using namespace ordano::filing;

namespace {

constexpr WORD kFindChunk = 100;

// The list's sticky error, or 308 when the list does not exist.
Done list_ready(const KestfilState& state) { return keyword_list_usable(state); }

} // namespace

BOOL CFREADHEADER(LPOBJECTREFERENCE reference) {
    KestfilState& state = kestfil_state();
    if (auto ready = list_ready(state); !ready) return reported(state, ready);
    if (reference == nullptr) return reported(state, failure(MessageId::invalid_argument));
    auto path = resolve_reference(state, *reference);
    if (!path) return reported(state, failure(path.error()));
    LockedKeywordList list(state);
    return reported(state, read_header_file(state, *path, list.entries()));
}

BOOL CFWRITEHEADER(LPOBJECTREFERENCE existing, LPOBJECTREFERENCE made) {
    KestfilState& state = kestfil_state();
    if (auto ready = list_ready(state); !ready) return reported(state, ready);
    std::optional<std::string> existing_path, made_path;
    if (existing != nullptr) {
        auto path = resolve_reference(state, *existing);
        if (!path) return reported(state, failure(path.error()));
        existing_path = *path;
    }
    if (made != nullptr) {
        auto path = resolve_reference(state, *made);
        if (!path) return reported(state, failure(path.error()));
        made_path = *path;
    }
    LockedKeywordList list(state);
    return reported(state, write_header_file(state, existing_path ? &*existing_path : nullptr,
                                             made_path ? &*made_path : nullptr, list.entries()));
}

BOOL CFFINDHEADER(LPOBJECTREFERENCE reference, LPOBJECTREFERENCE found) {
    KestfilState& state = kestfil_state();
    state.clear_error();
    if (reference == nullptr || found == nullptr) return reported(state, failure(MessageId::invalid_argument));
    std::string dos_file;
    if (reference->header_name[0] != '\0') {
        dos_file = reference->header_name;
    } else {
        dos_file = std::string(last_component(reference->path));
        copy_field(reference->path, remove_last_component(reference->path));
    }
    ObjectReference directory = *reference;
    directory.header_name[0] = '\0';

    // Pages of 100 by the list's own order, each after the last of the one
    // before, so that every object is met once.
    ListRequest request;
    request.mode = kListStoreObjects;
    request.capacity = kFindChunk;
    std::optional<ObjectListEntry> last;
    BOOL result = FALSE;
    for (bool more = true; more;) {
        request.after = last ? &*last : nullptr;
        auto listed = create_object_list(state, directory, request);
        if (!listed) {
            state.set_error(listed.error());
            break;
        }
        ObjectList* list = *listed;
        for (WORD i = 0; i < list->count && !result; ++i) {
            if (same_text_ignoring_case(list->slots[i]->contents, dos_file)) {
                list->cursor = i;
                next_object(*list, *found, &directory);
                result = TRUE;
            }
        }
        more = !result && list->count == kFindChunk;
        if (list->count > 0) last = *list->slots[list->count - 1];
        delete_object_list(list);
    }
    copy_field(reference->header_name, dos_file);
    return result;
}

BOOL CFDELETEHEADER(LPOBJECTREFERENCE reference, INT force) {
    KestfilState& state = kestfil_state();
    state.clear_error();
    if (reference == nullptr) return reported(state, failure(MessageId::invalid_argument));
    auto path = resolve_reference(state, *reference);
    if (!path) return reported(state, failure(path.error()));
    bool already_gone = false;
    if (!force && on_network_drive(*path)) {
        std::array<char, 7> lock{};
        std::array<KeywordEntry, 2> entries = {
            read_text_entry("ref_count", lock.data(), 6),
            read_int_entry("doc_type", &reference->doc_type, kDocTypeNotSet),
        };
        auto read = read_header_file(state, *path, entries);
        if (read && lock[0] != '\0' && std::strcmp(lock.data(), "000000") != 0)
            return reported(state, failure(MessageId::compartment_locked));
        already_gone = !read && read.error() == MessageId::corrupt_header;
    }
    if (winsys::crt::unlink(path->c_str()) != 0) {
        // A corrupt header is deleted by the read itself.
        if (already_gone && winsys::crt::errno_value() == winsys::crt::e_noent) return TRUE;
        return reported(state, failure(file_call_failed(state)));
    }
    return TRUE;
}
