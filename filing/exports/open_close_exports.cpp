// Opening and closing documents and compartments: the access recorded in
// the header, the backup copy on opening, and the lock field of
// compartments on network drives.
#include <cstring>
#include <string>

#include "filing/configuration/general_settings.h"
#include "filing/exports/export_result.h"
#include "filing/files/writability.h"
#include "filing/headers/contents_lookup.h"
#include "filing/headers/header_facts.h"
#include "filing/headers/keyword_writes.h"
#include "filing/kestfil.h"
#include "filing/locks/lock_field.h"
#include "filing/store/object_location.h"
#include "filing/store/store_path.h"
#include "winsys/windows.h"

using namespace ordano;
using namespace ordano::filing;

namespace {

constexpr WORD kMoveCopyOrdinal = 24;
constexpr WORD kBackupCopyMode = 'o';

// The existing header a reference names.
Outcome<std::string> existing_header(const KestfilState& state, const ObjectReference& reference) {
    auto path = resolve_reference(state, reference);
    if (!path) return path;
    if (!path_exists(*path)) return failure(MessageId::not_found);
    return path;
}

// The backup copy is the library's own move-and-copy, reached as callers
// reach it so that it runs with this instance's state.
BOOL copy_into_wastebasket(LPOBJECTREFERENCE document, LPOBJECTREFERENCE backup) {
    using MoveCopy = BOOL (*)(LPOBJECTREFERENCE, LPOBJECTREFERENCE, WORD, INT, LPCSTR);
    auto move_copy = reinterpret_cast<MoveCopy>(
        GetProcAddress(kestfil_state().instance, MAKEINTRESOURCE(kMoveCopyOrdinal)));
    if (move_copy == nullptr) {
        kestfil_state().set_error(MessageId::file_error);
        return FALSE;
    }
    return move_copy(document, backup, kBackupCopyMode, TRUE, nullptr);
}

BOOL open_with_backup(KestfilState& state, LPOBJECTREFERENCE document, const std::string& path,
                      LPOBJECTREFERENCE backup_out) {
    ObjectReference local{};
    ObjectReference& backup = backup_out ? *backup_out : local;
    backup = ObjectReference{};
    backup.location = kLocationWastebasket;
    backup.doc_type = kDocTypeNotSet;
    BOOL copied = copy_into_wastebasket(document, &backup);
    if (copied && backup.header_name[0] != '\0' && header_changeable(path)) {
        // Best effort: the copy is made whether or not the document names it.
        WORD error = state.last_error;
        (void)rewrite_header(state, path, {write_text_entry("waste_path", backup.header_name)});
        state.last_error = error;
    }
    return copied;
}

} // namespace

BOOL CFOPENDOC(LPOBJECTREFERENCE document, char mode, LPOBJECTREFERENCE backup_out) {
    KestfilState& state = kestfil_state();
    state.clear_error();
    if (document == nullptr) return reported(state, failure(MessageId::invalid_argument));
    auto path = existing_header(state, *document);
    if (!path) return reported(state, failure(path.error()));
    if (mode == 'y' && backup_on(state)) return open_with_backup(state, document, *path, backup_out);

    ObjectReference object = *document;
    object.contents[0] = '\0';
    if (auto read = contents_of_header(state, *path, object); !read) {
        // contents_of_header refuses a compartment only by its lookup.
        return reported(state, read);
    }
    if (is_compartment(object.doc_type)) return reported(state, failure(MessageId::invalid_argument));
    auto contents = replace_last_component(*path, to_dos_form(object.contents));
    if (!contents) return reported(state, failure(contents.error()));
    if (!path_exists(*contents)) return reported(state, failure(MessageId::contents_missing));
    std::memcpy(document->contents, object.contents, sizeof document->contents);
    auto user = state.configuration().user_name();
    if (!user) return reported(state, failure(user.error()));
    if (header_changeable(*path)) {
        auto written = rewrite_header(state, *path,
                                      {write_now_entry("accessed_date"), write_text_entry("accessed_uid_name", user->c_str()),
                                       delete_entry("waste_path")});
        if (written && backup_out != nullptr) backup_out->obj_name[0] = '\0';
        state.clear_error();
    }
    return TRUE;
}

BOOL CFCLOSEDOC(LPOBJECTREFERENCE document) {
    KestfilState& state = kestfil_state();
    state.clear_error();
    if (document == nullptr) return reported(state, failure(MessageId::invalid_argument));
    auto path = existing_header(state, *document);
    if (!path) return reported(state, failure(path.error()));
    if (!header_changeable(*path)) return TRUE;
    auto user = state.configuration().user_name();
    if (!user) return reported(state, failure(user.error()));
    (void)rewrite_header(state, *path,
                         {write_now_entry("accessed_date"), write_now_entry("modified_date"),
                          write_text_entry("accessed_uid_name", user->c_str()),
                          write_text_entry("modified_uid_name", user->c_str())});
    state.clear_error();
    return TRUE;
}

BOOL CFOPENDIV(LPOBJECTREFERENCE compartment) {
    KestfilState& state = kestfil_state();
    state.clear_error();
    if (compartment == nullptr) return reported(state, failure(MessageId::invalid_argument));
    auto path = resolve_reference(state, *compartment);
    if (!path) return reported(state, failure(path.error()));
    // A drive's window: the root has no attributes, its drive answers or has no disk.
    if (is_drive_root(*path)) return reported(state, need_directory(*path, MessageId::not_found));
    if (!path_exists(*path)) return reported(state, failure(MessageId::not_found));
    if (!is_header_path(*path)) return TRUE; // a plain DOS directory
    auto doc_type = read_doc_type(state, *path);
    if (!doc_type) return reported(state, failure(doc_type.error()));
    if (!is_compartment(*doc_type)) return reported(state, failure(MessageId::invalid_argument));
    // The user first: an open counted and then refused would never be closed.
    auto user = state.configuration().user_name();
    if (!user) return reported(state, failure(user.error()));
    if (!is_read_only(*path)) {
        // A header gone since it was found (another user moved it) is not
        // open: the caller's close could meet another compartment of the name.
        auto opened = apply_lock_operation(state, *path, LockOperation::open);
        if (!opened && (opened.error() == MessageId::compartment_locked || opened.error() == MessageId::not_found))
            return reported(state, opened);
    }
    if (test_writable(*path, WritabilityReport::quiet)) {
        (void)rewrite_header(state, *path,
                             {write_now_entry("accessed_date"), write_text_entry("accessed_uid_name", user->c_str())});
    }
    state.clear_error();
    return TRUE;
}

BOOL CFCLOSEDIV(LPOBJECTREFERENCE compartment, INT reset) {
    KestfilState& state = kestfil_state();
    state.clear_error();
    if (compartment == nullptr) return reported(state, failure(MessageId::invalid_argument));
    auto path = resolve_reference(state, *compartment);
    if (!path || !is_header_path(*path) || !on_network_drive(*path) || !path_exists(*path)) return TRUE;
    auto doc_type = read_doc_type(state, *path);
    if (!doc_type) return reported(state, failure(doc_type.error()));
    if (!is_compartment(*doc_type)) return reported(state, failure(MessageId::invalid_argument));
    if (is_read_only(*path)) return TRUE;
    auto changed = apply_lock_operation(state, *path, reset ? LockOperation::reset : LockOperation::close);
    if (!changed && (reset || changed.error() == MessageId::compartment_locked)) return reported(state, changed);
    state.clear_error();
    return TRUE;
}
