/*
 * Builds a store object in one pass: the arguments are checked, the source and the destination
 * directory are found, the contents is moved, copied or made as an empty directory, and the header
 * is written last. A Creation carries the call; its steps share the source, the destination, the
 * user name and the warning, and put the chosen names into the caller's reference. A move is
 * preferred unless the options ask for a copy, and several checks can turn it into a copy with a
 * warning. When a later step fails, the contents is put back first and then the source's header.
 */
#include "filing/create/create_objects.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "filing/configuration/editor_description.h"
#include "filing/files/error_mapping.h"
#include "filing/files/file_primitives.h"
#include "filing/files/writability.h"
#include "filing/headers/contents_lookup.h"
#include "filing/headers/header_facts.h"
#include "filing/headers/header_file.h"
#include "filing/headers/keyword_writes.h"
#include "filing/headers/new_header.h"
#include "filing/locks/lock_field.h"
#include "filing/removal/object_removal.h"
#include "filing/store/object_location.h"
#include "filing/store/object_names.h"
#include "filing/store/store_path.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::filing {

namespace crt = winsys::crt;

namespace {

// Limit for the path of a new compartment's directory, counted without an extension;
// write_with_contents tests it before mkdir.
constexpr std::size_t kLongestCompartmentDirectory = 60;
constexpr int kNameAttempts = 32;

// Fills a fixed field: text longer than N - 1 is cut and the remainder is zeroed, so a terminator
// is there. With N = 9, a ten-character text keeps its first eight. The field is cleared before
// the copy, so the text must not lie inside it.
template <std::size_t N>
void set_text(char (&into)[N], std::string_view text) {
    std::size_t length = std::min(text.size(), N - 1);
    std::memset(into, 0, N);
    std::memcpy(into, text.data(), length);
}

// Where the source's contents lies, and what is known of it.
struct Source {
    std::string contents_path;          // DOS path of the file or directory
    std::string contents_name;          // its DOS name (Windows set)
    std::optional<std::string> header;  // a store object's header
};

// A path that is no header counts as a plain DOS entry and leaves `header` empty, on which
// in_place_header and the fallback in place_contents depend. For a header, the contents is sought
// in the same directory under the name found for it.
Outcome<Source> find_source(KestfilState& state, const ObjectReference& reference) {
    auto path = resolve_reference(state, reference);
    if (!path) return failure(path.error());
    if (!path_exists(*path)) return failure(MessageId::not_found);
    Source source;
    if (!is_header_path(*path)) {
        source.contents_path = *path;
        source.contents_name = to_windows_form(std::string(last_component(*path)));
        return source;
    }
    ObjectReference object = reference;
    object.contents[0] = '\0';
    if (!contents_of_header(state, *path, object)) return failure(MessageId::source_contents_unknown);
    auto contents = replace_last_component(*path, to_dos_form(object.contents));
    if (!contents) return failure(contents.error());
    if (!path_exists(*contents)) return failure(MessageId::source_contents_unknown);
    source.contents_path = *contents;
    source.contents_name = object.contents;
    source.header = *path;
    return source;
}

// A store object's header may go when its drive takes writes, it is not
// read-only and no lock is held on it.
bool source_header_removable(KestfilState& state, const std::string& header) {
    if (!test_writable(header) || is_read_only(header)) return false;
    // The lock field is read only on a network drive. An empty field counts as free there, while a
    // header that cannot be read counts as not removable, which makes the caller copy.
    if (!on_network_drive(header)) return true;
    std::array<char, 7> lock{};
    KeywordEntry entry = read_text_entry("ref_count", lock.data(), 6);
    if (!read_header_file(state, header, std::span(&entry, 1))) return false;
    return lock[0] == '\0' || kFreeLockField == lock.data();
}

struct Destination {
    std::string directory;
    std::optional<std::string> compartment_header; // opened for the call
    std::string owner;
};

Outcome<Destination> find_destination(KestfilState& state, const ObjectReference& made) {
    ObjectReference place = made;
    // With an empty header name the reference stands for the place that receives the object.
    place.header_name[0] = '\0';
    auto path = resolve_reference(state, place);
    if (!path) return failure(path.error());
    Destination destination;
    destination.directory = *path;
    if (is_header_path(*path)) {
        // A compartment's directory has the path of its header without the extension:
        // D:\A\PLANS.HDR belongs to D:\A\PLANS. When the header is absent, only the directory has
        // to exist, and the owner stays empty.
        destination.directory = remove_extension(*path);
        if (path_exists(*path)) {
            INT doc_type = kDocTypeNotSet;
            std::array<char, 15> type_id{};
            std::array<char, 25> owner{};
            std::array<KeywordEntry, 3> entries = {
                read_int_entry("doc_type", &doc_type, kDocTypeNotSet),
                read_text_entry("type_id", type_id.data(), 14),
                read_text_entry("owned_by_uid_name", owner.data(), 24),
            };
            if (auto read = read_header_file(state, *path, entries); !read) return failure(read.error());
            // A compartment fits only into one whose doc_type is greater, so a parent with an
            // equal or lower number is refused. For other objects it is enough that the parent is
            // a compartment.
            if (!is_compartment(doc_type) || (is_compartment(made.doc_type) && doc_type <= made.doc_type))
                return failure(MessageId::not_a_compartment_or_level);
            if (auto opened = apply_lock_operation(state, *path, LockOperation::open);
                !opened && opened.error() == MessageId::compartment_locked) {
                return failure(opened.error());
            }
            destination.compartment_header = *path;
            destination.owner = owner.data();
        }
    }
    if (auto present = need_directory(destination.directory, MessageId::destination_missing); !present)
        return failure(present.error());
    return destination;
}

// The backslash test keeps siblings apart: C:\AB\X begins with C:\A, but the character after that
// prefix is B, so it is not below. Equal paths are not below each other either.
bool is_below(std::string_view path, std::string_view directory) {
    return path.size() > directory.size() && same_text_ignoring_case(path.substr(0, directory.size()), directory) &&
           path[directory.size()] == '\\';
}

// State of a single create_object call. The reference, the options and the state are held by
// reference, not copied, so they must outlive the object.
class Creation {
  public:
    Creation(KestfilState& state, const ObjectReference* source_reference, ObjectReference& made,
             const CreateOptions& options)
        : state_(state), source_reference_(source_reference), made_(made), options_(options) {}

    Done run(MessageId& warning) {
        if (auto checked = check(); !checked) return checked;
        if (source_reference_ != nullptr) {
            auto source = find_source(state_, *source_reference_);
            if (!source) return failure(source.error());
            source_ = *source;
        }
        auto destination = find_destination(state_, made_);
        if (!destination) return failure(destination.error());
        destination_ = *destination;
        Done made = place_and_write();
        if (destination_.compartment_header) {
            // Closing the compartment can set an error of its own, so last_error is kept across it
            // and the caller sees what the creation left.
            WORD error = state_.last_error;
            (void)apply_lock_operation(state_, *destination_.compartment_header, LockOperation::close);
            state_.last_error = error;
        }
        if (made) warning = warning_;
        return made;
    }

  private:
    // An icon is demanded of documents only, since write_header derives a compartment's icon from
    // its doc_type. An object without a doc_type must at least have a type_id.
    Done check() const {
        const bool compartment = is_compartment(made_.doc_type);
        if (made_.location == kLocationWastebasket || made_.obj_name[0] == '\0' ||
            (!compartment && made_.icon_id == 0) || (made_.doc_type == kDocTypeNotSet && made_.type_id[0] == '\0'))
            return failure(MessageId::invalid_argument);
        return {};
    }

    // The header's base taken over from a source already in place.
    std::optional<std::string> in_place_header() const {
        // A value here means the source stays where it is and only gains a header. That needs a
        // plain DOS entry already in the destination, whose base name equals the object name and
        // whose .HDR name is free: REPORT.TXT with the object name Report gives REPORT.HDR.
        if (!source_ || options_.freeze_dos_name || options_.save_original || source_->header) return std::nullopt;
        const std::string name = to_dos_form(source_->contents_name);
        // A compartment's directory is later derived by dropping the header's extension, so a
        // directory with an extension of its own could not be found again.
        if (is_compartment(made_.doc_type) && !extension_of(name).empty()) return std::nullopt;
        if (!same_text_ignoring_case(base_name(name), to_dos_form(made_.obj_name))) return std::nullopt;
        if (!same_text_ignoring_case(remove_last_component(source_->contents_path), destination_.directory))
            return std::nullopt;
        auto header = append_component(destination_.directory, base_name(name) + ".HDR");
        if (!header || path_exists(*header)) return std::nullopt;
        return to_windows_form(base_name(name) + ".HDR");
    }

    // Contents and header share a base name, and the source's extension is kept: header NOTES.HDR
    // with source LETTER.TXT gives NOTES.TXT. A frozen DOS name overrides this, and a compartment
    // or an object without source gets the bare base.
    std::string contents_for(const std::string& header_name) const {
        if (options_.freeze_dos_name && source_) return source_->contents_name;
        const std::string base = base_name(header_name);
        if (!source_ || is_compartment(made_.doc_type)) return base;
        std::string_view extension = extension_of(source_->contents_name);
        return extension.empty() ? base : base + "." + std::string(extension);
    }

    Done place_and_write() {
        if (options_.name_check) {
            if (auto free = object_name_free(state_, destination_.directory, made_.obj_name); !free) return free;
        }
        auto user = state_.configuration().user_name();
        if (!user) return failure(user.error());
        user_ = *user;

        std::optional<std::string> fixed_header = in_place_header();
        bool copy = source_ && options_.save_original;
        std::optional<std::string> aside; // the source header, renamed out of the way
        // A move would leave the source's old header without contents, so that header is renamed
        // away first. If it may not be removed or cannot be renamed, the source is left whole and
        // copied.
        if (source_ && source_->header && !copy) {
            if (!source_header_removable(state_, *source_->header) || !(aside = set_aside(*source_->header))) {
                copy = true;
                warning_ = MessageId::source_kept_warning;
            }
        }
        if (source_ && !fixed_header && !copy && !test_writable(destination_.directory, WritabilityReport::quiet)) {
            copy = true;
            warning_ = MessageId::source_kept_warning;
        }
        // A plain source that cannot be written could not be moved away, so it is copied.
        if (source_ && !copy && source_->header == std::nullopt && !test_writable(source_->contents_path)) {
            copy = true;
            warning_ = MessageId::source_kept_warning;
        }

        Done written = write_with_contents(fixed_header, copy);
        // Only a successful move deletes the renamed source header. After a failure or a copy the
        // source object remains, so its header gets its old name back.
        if (aside) {
            if (written && !copy) {
                (void)delete_file(state_, *aside);
            } else {
                (void)rename_entry(state_, *aside, *source_->header);
            }
        }
        if (!written) return written;
        // On a network drive the header of a new compartment is written with ref_count 100000; the
        // unlock waits until contents and header are both complete. By now made_ holds the header
        // name, so it resolves to the new object.
        if (is_compartment(made_.doc_type)) {
            if (auto path = resolve_reference(state_, made_)) {
                (void)apply_lock_operation(state_, *path, LockOperation::unlock);
            }
        }
        return {};
    }

    // The new name lies in the same directory, and its extension .$HD keeps it out of searches for
    // *.HDR. Without a value nothing usable was set aside, and the caller copies.
    std::optional<std::string> set_aside(const std::string& header) {
        auto name = unique_dos_name(remove_last_component(header), "$moving");
        if (!name) return std::nullopt;
        auto path = append_component(remove_last_component(header), base_name(to_dos_form(*name)) + ".$HD");
        if (!path) return std::nullopt;
        auto renamed = rename_entry(state_, header, *path);
        if (!renamed || *renamed != Renamed::done) return std::nullopt;
        return *path;
    }

    // Puts the contents at `target` (move, or copy when `copy`); a move
    // refused for access falls back to a copy with the warning.
    Done place_contents(const std::string& target, bool& copy) {
        const std::string& from = source_->contents_path;
        const bool directory = is_directory(from);
        if (copy) {
            if (same_text_ignoring_case(from, target)) return failure(MessageId::already_exists);
            if (is_below(target, from)) return failure(MessageId::target_inside_source);
            return directory ? copy_tree(state_, from, target, CopyMode::new_target)
                             : copy_file(state_, from, target, CopyMode::new_target);
        }
        // Contents already at its target needs no move. With a frozen DOS name this happens when
        // the source lies in the destination directory.
        if (same_text_ignoring_case(from, target)) return {};
        if (is_below(target, from)) return failure(MessageId::target_inside_source);
        Done moved = directory ? move_tree(state_, from, target, false) : move_file(state_, from, target, false);
        // Only a plain DOS source falls back to a copy. `copy` is the caller's variable, so a
        // later undo knows to delete the target instead of moving it back.
        if (moved || moved.error() != MessageId::access_denied || source_->header) return moved;
        copy = true;
        warning_ = MessageId::source_kept_warning;
        return directory ? copy_tree(state_, from, target, CopyMode::new_target)
                         : copy_file(state_, from, target, CopyMode::new_target);
    }

    // Must be given the `copy` value under which the contents was placed: a copy is deleted, a
    // move is reversed. Contents that never left its place is not touched.
    Done undo_contents(const std::string& target, bool copy) {
        if (copy) return delete_tree(state_, target);
        const std::string& from = source_->contents_path;
        if (same_text_ignoring_case(from, target)) return {};
        return is_directory(target) ? move_tree(state_, target, from, false) : move_file(state_, target, from, false);
    }

    // Each attempt picks a name, puts the contents there and writes the header. If write_header
    // finds the name taken in the meantime, the next attempt chooses another, up to kNameAttempts.
    // A fixed header gets one attempt only, because its name follows from the source.
    Done write_with_contents(const std::optional<std::string>& fixed_header, bool& copy) {
        std::optional<std::string> placed; // contents path put in place by this call
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            std::string header_name;
            if (fixed_header) {
                header_name = *fixed_header;
            } else {
                auto unique = unique_dos_name(destination_.directory, made_.obj_name);
                if (!unique) return undo_and_fail(placed, copy, unique.error());
                header_name = *unique;
            }
            std::string contents = fixed_header ? source_->contents_name : contents_for(header_name);
            auto header_path = append_component(destination_.directory, to_dos_form(header_name));
            auto contents_path = append_component(destination_.directory, to_dos_form(contents));
            if (!header_path || !contents_path) return undo_and_fail(placed, copy, MessageId::path_too_long);

            // The contents first: until the header exists it is a plain DOS entry.
            if (source_ && !fixed_header) {
                // `placed` is where an earlier attempt left the contents. From then on it is only
                // renamed within the destination; the source path is no longer its place after a
                // move.
                Done put = placed ? rename_placed(*placed, *contents_path)
                                  : place_contents(*contents_path, copy);
                if (!put) return undo_and_fail(placed, copy, put.error());
                placed = *contents_path;
            } else if (!source_) {
                if (remove_extension(*header_path).size() > kLongestCompartmentDirectory)
                    return failure(MessageId::path_too_long);
                if (crt::mkdir(contents_path->c_str()) != 0) return failure(MessageId::already_exists);
                placed = *contents_path;
            }
            set_text(made_.header_name, header_name);
            set_text(made_.contents, contents);
            Done written = write_header(*header_path);
            if (written) return {};
            if (written.error() != MessageId::already_exists || fixed_header) {
                return undo_and_fail(placed, copy, written.error());
            }
            // Contents taken from a source stays in `placed` for the next attempt to rename.
            if (!source_) {
                // The name was taken meanwhile: give up the directory and choose again.
                crt::rmdir(contents_path->c_str());
                placed.reset();
            }
        }
        return undo_and_fail(placed, copy, MessageId::no_unique_name);
    }

    // With a frozen DOS name every attempt wants the same contents path, so there may be nothing
    // to rename.
    Done rename_placed(const std::string& from, const std::string& to) {
        if (same_text_ignoring_case(from, to)) return {};
        auto renamed = rename_entry(state_, from, to);
        if (!renamed) return failure(renamed.error());
        return {};
    }

    // Takes back what this call has put in place and reports `why`, not an error of the undoing.
    // The header name is emptied because no object stands behind it. With a fixed header `placed`
    // is empty, so the source is left alone.
    Done undo_and_fail(const std::optional<std::string>& placed, bool copy, MessageId why) {
        if (placed) {
            if (!source_) {
                crt::rmdir(placed->c_str());
            } else {
                (void)undo_contents(*placed, copy);
            }
        }
        set_text(made_.header_name, "");
        return failure(why);
    }

    // The entries point to text in named locals and members, which lasts until write_new_header
    // returns. Only compartments get a ref_count; other objects get the editor and the DOS name
    // setting instead.
    Done write_header(const std::string& path) {
        const bool compartment = is_compartment(made_.doc_type);
        const bool archive = made_.location == kLocationArchive || made_.location == kLocationSecondArchive;
        const TypeKey key = type_key_of(made_);
        const std::string editor = compartment ? std::string() : editor_description(state_.configuration_functions, key).value_or("");
        const char* lock = on_network_drive(path) ? "100000" : "000000";
        // An object takes over the owner of its destination compartment; without one it belongs to
        // the current user.
        const std::string owner = destination_.owner.empty() ? user_ : destination_.owner;
        if (compartment) made_.icon_id = made_.doc_type;

        std::vector<KeywordEntry> entries;
        if (!compartment) {
            entries.push_back(write_text_entry("editor_desc", editor.c_str()));
            entries.push_back(write_int_entry("keep_DOS_name", options_.freeze_dos_name ? 1 : 0));
        } else {
            entries.push_back(write_text_entry("ref_count", lock));
        }
        entries.push_back(write_text_entry("obj_name", made_.obj_name));
        entries.push_back(write_int_entry("doc_type", made_.doc_type));
        entries.push_back(write_text_entry("type_id", made_.type_id));
        entries.push_back(write_int_entry("icon_id", made_.icon_id));
        entries.push_back(write_text_entry("contents", made_.contents));
        // CFDESTROYOBJECT looks for contents to remove only when the position is i.
        entries.push_back(write_text_entry("position", "i"));
        entries.push_back(write_now_entry("accessed_date"));
        entries.push_back(write_now_entry("created_date"));
        entries.push_back(write_now_entry("modified_date"));
        if (options_.description) entries.push_back(write_text_entry("note", options_.description));
        if (archive) {
            entries.push_back(write_now_entry("filed_date"));
            entries.push_back(write_text_entry("filed_uid_name", user_.c_str()));
        }
        entries.push_back(write_text_entry("accessed_uid_name", user_.c_str()));
        entries.push_back(write_text_entry("created_uid_name", user_.c_str()));
        entries.push_back(write_text_entry("modified_uid_name", user_.c_str()));
        entries.push_back(write_text_entry("owned_by_uid_name", owner.c_str()));
        return write_new_header(state_, path, entries);
    }

    KestfilState& state_;
    const ObjectReference* source_reference_;
    ObjectReference& made_;
    const CreateOptions& options_;
    std::optional<Source> source_;
    Destination destination_;
    std::string user_;
    MessageId warning_ = MessageId::none;
};

} // namespace

// `source` and `made` must be separate references, since the names in `made` are emptied before
// the source is resolved. `warning` is written only on success.
Done create_object(KestfilState& state, const ObjectReference* source, ObjectReference& made,
                   const CreateOptions& options, MessageId& warning) {
    made.header_name[0] = '\0';
    made.contents[0] = '\0';
    return Creation(state, source, made, options).run(warning);
}

} // namespace ordano::filing
