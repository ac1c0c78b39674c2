#include "filing/move_copy/move_copy.h"

#include <cstring>
#include <optional>

#include "filing/configuration/editor_description.h"
#include "filing/files/error_mapping.h"
#include "filing/files/file_primitives.h"
#include "filing/files/network_retries.h"
#include "filing/files/os2_file_functions.h"
#include "filing/files/writability.h"
#include "filing/headers/contents_lookup.h"
#include "filing/headers/header_facts.h"
#include "filing/headers/header_file.h"
#include "filing/locks/lock_field.h"
#include "filing/locks/object_claim.h"
#include "filing/move_copy/dos_item_placement.h"
#include "filing/move_copy/placed_object.h"
#include "filing/store/object_location.h"
#include "filing/store/object_names.h"
#include "filing/store/path_within.h"
#include "filing/store/store_path.h"
#include "shared/field_copy.h"
#include "winsys/dos/crt/crt_errno.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::filing {

namespace crt = winsys::crt;

namespace {

// Names taken by another user between choosing and writing are chosen anew,
// a bounded number of times.
constexpr int kNamingTries = 32;

// A lock operation taken on a compartment, undone when the operation ends
// unless the operation says otherwise.
class HeldLock {
  public:
    explicit HeldLock(KestfilState& state) : state_(state) {}
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    ~HeldLock() { release(); }

    // 304 ends the operation (another user holding the field past the
    // retries included: going on unlocked would let two users change one
    // compartment at once). Any other failure (a header nobody may write) is
    // let pass.
    Done take(const std::string& header_path, LockOperation operation, LockOperation undo) {
        Done taken = apply_lock_operation(state_, header_path, operation);
        if (!taken && taken.error() == MessageId::compartment_locked) return taken;
        if (!taken) return {};
        path_ = header_path;
        undo_ = undo;
        return {};
    }
    void release() {
        if (path_.empty()) return;
        static_cast<void>(apply_lock_operation(state_, path_, undo_)); // best effort
        path_.clear();
    }
    void dismiss() { path_.clear(); }

  private:
    KestfilState& state_;
    std::string path_;
    LockOperation undo_ = LockOperation::unlock;
};

// "Report #3" back to "Report".
std::string without_number_suffix(std::string_view name) {
    std::size_t end = name.size();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
    if (end < name.size() && end >= 2 && name[end - 1] == '#' && name[end - 2] == ' ')
        return std::string(name.substr(0, end - 2));
    return std::string(name);
}

// The source's path without the object's own name: the place it leaves.
std::string place_path_of(const ObjectReference& reference) {
    if (reference.header_name[0] != '\0') return reference.path;
    return remove_last_component(reference.path);
}

// The directory the destination names, and the compartment whose header
// names it, when it does.
struct Destination {
    std::string directory;
    std::string compartment_header; // empty when none
    std::string owner;
};

Outcome<Destination> resolve_destination(const KestfilState& state, const ObjectReference& destination) {
    auto path = resolve_reference(state, destination);
    if (!path) return failure(path.error());
    Destination resolved;
    if (is_header_path(*path)) {
        resolved.directory = remove_extension(*path);
        if (path_exists(*path)) resolved.compartment_header = *path;
    } else {
        resolved.directory = *path;
    }
    return resolved;
}

// The destination compartment must be one, of a higher level than a
// compartment placed into it.
Done check_destination_compartment(KestfilState& state, Destination& destination, const SourceValues& source) {
    ObjectReference compartment{};
    char owner[25] = {};
    KeywordEntry entries[] = {
        read_int_entry("doc_type", &compartment.doc_type, kDocTypeNotSet),
        read_text_entry("type_id", compartment.type_id, 14),
        read_text_entry("owned_by_uid_name", owner, 24),
    };
    if (auto read = read_header_file(state, destination.compartment_header, entries); !read) return read;
    INT level = compartment.doc_type;
    if (!is_compartment(level)) return failure(MessageId::not_a_compartment_or_level);
    if (source.compartment() && source.doc_type >= level) return failure(MessageId::not_a_compartment_or_level);
    destination.owner = owner;
    return {};
}

// Deletes a header, waiting out other users who read it for a moment (a
// file open elsewhere cannot be deleted); false with the file call's error.
bool remove_header(const std::string& path) {
    constexpr int kTries = 50;
    for (int attempt = 1;; ++attempt) {
        if (crt::unlink(path.c_str()) == 0) return true;
        if (attempt == kTries || crt::doserrno_value() != kSharingViolation) return false;
        pause_before_retry();
    }
}

// Whether the file can be opened for reading by anyone at all.
bool readable(const std::string& path) {
    if (is_directory(path)) return true;
    int handle = crt::sopen(path.c_str(), crt::o_rdonly | crt::o_binary, crt::sh_denyno);
    if (handle < 0) return false;
    crt::close(handle);
    return true;
}

// The new header, made from the source's records changed by the entries,
// appears whole or not at all: written aside on its drive and renamed into
// place, which refuses a name another user took meanwhile (302). A moved
// object's header appears claimed (see ObjectClaim::publish).
Outcome<std::optional<ObjectClaim>> write_header_whole(KestfilState& state, const std::string& source_path,
                                                       const std::string& header_path,
                                                       std::span<KeywordEntry> entries, bool claimed) {
    auto aside = make_temporary_file_beside(header_path);
    if (!aside) return failure(aside.error());
    crt::unlink(aside->c_str()); // the name is ours; the writer makes the file anew
    if (Done written = write_header_file(state, &source_path, &*aside, entries); !written) return failure(written.error());
    if (claimed) {
        auto published = ObjectClaim::publish(state, *aside, header_path);
        if (published) return std::optional<ObjectClaim>(std::move(*published));
        crt::unlink(aside->c_str());
        return failure(path_exists(header_path) ? MessageId::already_exists : published.error());
    }
    if (crt::rename(aside->c_str(), header_path.c_str()) != 0) {
        MessageId why = path_exists(header_path) ? MessageId::already_exists : file_call_failed(state);
        crt::unlink(aside->c_str());
        return failure(why);
    }
    return std::optional<ObjectClaim>();
}

class Placing {
  public:
    Placing(KestfilState& state, const ObjectReference& source, ObjectReference& destination,
            const PlacingRequest& request)
        : state_(state), source_(source), destination_(destination), request_(request), source_lock_(state),
          source_parent_open_(state), destination_open_(state) {}

    Done run(const std::string& source_path);

  private:
    Done read_values(const SourceReading& reading);
    Done claim_source(const SourceReading& reading);
    Done open_source_compartment();
    Done prepare_destination();
    Done complete_source_contents();
    std::string placed_contents(const std::string& header_name) const;
    Outcome<std::optional<ObjectClaim>> write_new_header(const std::string& header_path, const std::string& contents);
    Done place(const std::string& name);
    Done move_contents_and_drop_source(ObjectClaim& placed, const std::string& target_contents, bool contents_copied);
    void finish(const std::string& header_path, const std::string& contents, const std::string& contents_path,
                const std::string& name);

    bool to_wastebasket() const { return destination_.location == kLocationWastebasket; }
    bool moving() const { return request_.mode == PlacingMode::move; }
    // A move or a backup into the wastebasket: named after the source.
    bool discarding() const { return to_wastebasket() && request_.mode != PlacingMode::copy; }

    KestfilState& state_;
    const ObjectReference& source_;
    ObjectReference& destination_;
    const PlacingRequest& request_;

    std::string source_path_;
    SourceValues values_;
    Place from_;
    Destination target_;
    std::optional<ReplacedCopy> replaced_;
    std::string source_contents_path_; // when the contents follows
    std::string kept_contents_;        // the contents name a kept DOS name keeps
    std::string user_;
    std::string editor_desc_;
    INT icon_id_ = 0;
    bool renamed_ = false;
    HeldLock source_lock_;
    HeldLock source_parent_open_;
    HeldLock destination_open_;
    // Declared after the locks: given back before them, since the lock field
    // of a compartment cannot change while its header is claimed.
    std::optional<ObjectClaim> claim_;
};

Done Placing::run(const std::string& source_path) {
    source_path_ = source_path;
    from_ = Place{source_.location, source_.archive_no, place_path_of(source_)};
    const bool to_old_place = destination_.location == 0 && destination_.archive_no == 0;
    SourceReading reading;
    reading.in_wastebasket = from_.wastebasket();
    reading.backup_path_wanted = discarding();
    reading.old_place_wanted = to_old_place;
    if (auto read = read_values(reading); !read) return read;

    if (values_.compartment()) {
        if (auto locked = source_lock_.take(source_path_, LockOperation::lock, LockOperation::unlock); !locked)
            return locked;
    }
    if (moving()) {
        if (auto claimed = claim_source(reading); !claimed) return claimed;
        if (auto opened = open_source_compartment(); !opened) return opened;
    }
    if (to_old_place) {
        destination_.location = LOWORD(static_cast<DWORD>(values_.old_location));
        destination_.archive_no = static_cast<INT>(HIWORD(static_cast<DWORD>(values_.old_location)));
        copy_field(destination_.path, values_.old_path);
        if (destination_.location == 0 && destination_.archive_no == 0) return failure(MessageId::no_recorded_place);
    }
    editor_desc_ = values_.editor_desc;
    if (editor_desc_.empty() && !values_.compartment()) {
        editor_desc_ = editor_description(state_.configuration_functions, values_.type_key()).value_or("");
    }
    if (auto prepared = prepare_destination(); !prepared) return prepared;

    std::string name;
    if (discarding()) {
        name = replaced_ ? replaced_->obj_name : std::string(values_.obj_name);
    } else if (destination_.obj_name[0] != '\0') {
        name = destination_.obj_name;
        renamed_ = name != values_.obj_name;
    } else if (from_.wastebasket()) {
        name = values_.old_obj_name[0] != '\0' ? std::string(values_.old_obj_name)
                                                : without_number_suffix(values_.obj_name);
    } else {
        name = values_.obj_name;
    }
    auto user = state_.configuration().user_name();
    if (!user) return failure(user.error());
    user_ = *user;
    if (auto contents = complete_source_contents(); !contents) return contents;

    icon_id_ = destination_.icon_id != 0 ? destination_.icon_id : values_.icon_id;
    if (icon_id_ == 0) {
        auto icon = state_.configuration().icon_id(values_.type_key(), values_.contents);
        if (icon) icon_id_ = *icon;
    }

    if (discarding() && !replaced_) {
        auto unique = unique_object_name(state_, target_.directory, name);
        if (!unique) return failure(unique.error());
        name = *unique;
    } else if (request_.name_check && !replaced_) {
        if (auto free = object_name_free(state_, target_.directory, name); !free) return free;
    }
    Done placed = place(name);
    // A moved compartment's header is gone; a copied one's is unlocked on the way out.
    if (placed && moving()) source_lock_.dismiss();
    return placed;
}

Done Placing::read_values(const SourceReading& reading) {
    values_ = SourceValues{};
    return read_source_values(state_, source_path_, reading, values_);
}

// Only one user moves an object at a time. What was read before the claim
// may have changed meanwhile (another user's move ended just before), so it
// is read again; an object that stopped being what it was counts as gone.
Done Placing::claim_source(const SourceReading& reading) {
    auto claimed = ObjectClaim::take(state_, source_path_);
    if (!claimed) return failure(claimed.error());
    claim_.emplace(std::move(*claimed));
    const bool compartment = values_.compartment();
    if (auto read = read_values(reading); !read) return read;
    if (values_.compartment() != compartment) return failure(MessageId::not_found);
    return {};
}

// A move takes an object out of its compartment: opened for the while, as
// the destination is, so that nobody moves the compartment away between
// the new header and the removal of the old one.
Done Placing::open_source_compartment() {
    auto parent_header = set_extension(remove_last_component(source_path_), "HDR");
    if (!parent_header || !path_exists(*parent_header)) return {};
    return source_parent_open_.take(*parent_header, LockOperation::open, LockOperation::close);
}

Done Placing::prepare_destination() {
    auto resolved = resolve_destination(state_, destination_);
    if (!resolved) return failure(resolved.error());
    target_ = *resolved;
    // Before the level order: a sub-compartment is always of a lower level.
    if (values_.compartment() && values_.contents_follows() &&
        path_within(target_.directory, remove_extension(source_path_))) {
        return failure(MessageId::target_inside_source);
    }
    if (discarding()) {
        copy_field(destination_.obj_name, values_.obj_name);
        replaced_ = replaced_backup_copy(state_, target_.directory, values_, from_);
    } else if (!target_.compartment_header.empty()) {
        if (auto checked = check_destination_compartment(state_, target_, values_); !checked) return checked;
        if (auto opened = destination_open_.take(target_.compartment_header, LockOperation::open, LockOperation::close);
            !opened) {
            return opened;
        }
    }
    return need_directory(target_.directory, MessageId::destination_missing);
}

Done Placing::complete_source_contents() {
    ObjectReference lookup{};
    copy_field(lookup.contents, values_.contents);
    std::memcpy(lookup.type_id, values_.type_id, sizeof lookup.type_id);
    lookup.doc_type = values_.doc_type;
    Done found = look_up_contents(state_, source_path_, lookup);
    if (values_.contents_follows()) {
        if (!found) return found;
        if (!is_plain_dos_name(lookup.contents)) return failure(MessageId::corrupt_header);
        auto path = append_component(remove_last_component(source_path_), to_dos_form(lookup.contents));
        if (!path) return failure(path.error());
        source_contents_path_ = *path;
        if (is_directory(source_contents_path_) && path_within(target_.directory, source_contents_path_))
            return failure(MessageId::target_inside_source);
    }
    copy_field(values_.contents, lookup.contents);
    kept_contents_ = from_.wastebasket() && values_.old_contents[0] != '\0' ? values_.old_contents : values_.contents;
    return {};
}

std::string Placing::placed_contents(const std::string& header_name) const {
    // Copies, backups and everything put into the wastebasket get a DOS name of their own.
    const bool keep = values_.keep_dos_name != 0 && moving() && !to_wastebasket();
    ObjectReference source{};
    copy_field(source.contents, keep ? kept_contents_ : std::string(values_.contents));
    source.doc_type = values_.doc_type;
    return to_dos_form(copy_target_contents(source, header_name, keep));
}

Outcome<std::optional<ObjectClaim>> Placing::write_new_header(const std::string& header_path,
                                                              const std::string& contents) {
    NewHeader header;
    header.mode = request_.mode;
    header.name = destination_.obj_name;
    header.contents = to_windows_form(contents);
    header.icon_id = icon_id_;
    header.description = request_.description;
    header.editor_desc = editor_desc_;
    header.user = user_;
    header.owner = target_.owner;
    header.network_destination = on_network_drive(target_.directory);
    header.renamed = renamed_;
    header.history = HistoryChange{request_.mode, from_,
                                   Place{destination_.location, destination_.archive_no, destination_.path},
                                   user_, values_.obj_name, values_.contents};
    HeaderChanges changes;
    add_new_header_changes(values_, header, changes);
    return write_header_whole(state_, source_path_, header_path, changes.entries(), moving());
}

// The order keeps the object whole at one end or the other whatever step a
// crash cuts off: a copied contents is complete before a header names it,
// and the source header goes only when the new one and its contents stand.
Done Placing::place(const std::string& name) {
    copy_field(destination_.obj_name, name);
    const bool follows = values_.contents_follows();
    const bool same_drive = os2_mode() || drive_index_of(source_path_) == drive_index_of(target_.directory);
    const bool copy_contents = follows && (!moving() || !same_drive);

    for (int attempt = 0;; ++attempt) {
        if (attempt == kNamingTries) return failure(MessageId::no_unique_name);
        auto header_name = unique_dos_name(target_.directory, name);
        if (!header_name) return failure(header_name.error());
        auto header_path = append_component(target_.directory, to_dos_form(*header_name));
        if (!header_path) return failure(header_path.error());
        const std::string contents = placed_contents(*header_name);
        auto contents_path = append_component(target_.directory, contents);
        if (!contents_path) return failure(contents_path.error());

        const bool in_place = follows && same_text_ignoring_case(*contents_path, source_contents_path_);
        if (in_place && !moving()) return failure(MessageId::already_exists);
        bool copied = false;
        if (copy_contents && !in_place) {
            Done made = copy_tree(state_, source_contents_path_, *contents_path, CopyMode::new_target);
            if (!made && made.error() == MessageId::already_exists && contents != to_dos_form(kept_contents_)) continue;
            if (!made && request_.mode == PlacingMode::backup && made.error() == MessageId::access_denied &&
                !readable(source_contents_path_)) {
                // A document nobody may read gets no backup; opening it goes on.
                destination_.header_name[0] = '\0';
                destination_.obj_name[0] = '\0';
                return {};
            }
            if (!made) return made;
            copied = true;
        }
        auto written = write_new_header(*header_path, contents);
        if (!written) {
            if (copied) static_cast<void>(delete_tree(state_, *contents_path)); // best effort: nothing names it
            if (written.error() == MessageId::already_exists) continue;
            return failure(written.error());
        }
        if (moving()) {
            Done dropped = move_contents_and_drop_source(**written, in_place ? std::string() : *contents_path, copied);
            if (!dropped) return dropped;
        }
        written->reset(); // the object stands: others may take it on
        finish(*header_path, contents, *contents_path, name);
        return {};
    }
}

// A move: the contents goes over (unless it was copied), then the source
// header; a source header that cannot go takes the move back.
Done Placing::move_contents_and_drop_source(ObjectClaim& placed, const std::string& target_contents,
                                            bool contents_copied) {
    const bool renaming = values_.contents_follows() && !target_contents.empty() && !contents_copied;
    if (renaming) {
        if (Done moved = move_tree(state_, source_contents_path_, target_contents, false); !moved) {
            static_cast<void>(placed.remove_header(state_));
            return moved;
        }
    }
    if (Done dropped = claim_->remove_header(state_); !dropped) {
        // Never both gone: a contents that cannot go back stays with its new header.
        if (renaming && !move_tree(state_, target_contents, source_contents_path_, false)) return dropped;
        if (contents_copied) static_cast<void>(delete_tree(state_, target_contents));
        static_cast<void>(placed.remove_header(state_));
        return dropped;
    }
    // Across drives the source contents goes last: nothing names it any more.
    if (contents_copied) static_cast<void>(delete_tree(state_, source_contents_path_));
    return {};
}

void Placing::finish(const std::string& placed_header, const std::string& contents, const std::string& contents_path,
                     const std::string& name) {
    std::string header_path = placed_header;
    if (replaced_ && remove_header(replaced_->header_path)) {
        // The newer copy stands before the older goes, header first; then it
        // takes the older one's DOS name, by which the windows that show the
        // older one know it.
        if (!replaced_->contents_path.empty() && !same_text_ignoring_case(replaced_->contents_path, contents_path))
            static_cast<void>(delete_tree(state_, replaced_->contents_path));
        if (auto renamed = rename_entry(state_, header_path, replaced_->header_path);
            renamed && *renamed == Renamed::done)
            header_path = replaced_->header_path;
    }
    if (values_.compartment() && on_network_drive(target_.directory))
        static_cast<void>(apply_lock_operation(state_, header_path, LockOperation::unlock));
    copy_field(destination_.header_name, to_windows_form(last_component(header_path)));
    copy_field(destination_.contents, to_windows_form(contents));
    copy_field(destination_.obj_name, name);
    std::memcpy(destination_.type_id, values_.type_id, sizeof destination_.type_id);
    destination_.doc_type = values_.doc_type;
    destination_.icon_id = icon_id_;
}

} // namespace

Done move_or_copy(KestfilState& state, const ObjectReference& source, ObjectReference& destination,
                  const PlacingRequest& request) {
    destination.header_name[0] = '\0';
    destination.contents[0] = '\0';
    auto source_path = resolve_reference(state, source);
    if (!source_path) return failure(source_path.error());
    if (!is_header_path(*source_path)) {
        if (!path_exists(*source_path)) return failure(MessageId::not_found);
        return place_dos_item(state, source, *source_path, destination, request.mode);
    }
    if (!path_exists(*source_path)) return failure(MessageId::not_found);
    Placing placing(state, source, destination, request);
    return placing.run(*source_path);
}

} // namespace ordano::filing
