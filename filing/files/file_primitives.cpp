#include "filing/files/file_primitives.h"

#include <optional>
#include <vector>

#include "filing/files/attribute_retry.h"
#include "filing/files/error_mapping.h"
#include "filing/files/os2_file_functions.h"
#include "filing/files/writability.h"
#include "filing/store/store_path.h"
#include "filing/work_buffer.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_errno.h"
#include "winsys/dos/crt/crt_handle.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::filing {

namespace crt = winsys::crt;

namespace {

constexpr std::uint16_t kCurrentDirectoryError = 16;
constexpr unsigned kEveryEntry = crt::a_hidden | crt::a_system | crt::a_subdir | crt::a_rdonly;

struct EntryInfo {
    bool exists = false;
    bool directory = false;
    unsigned attributes = 0;
};

EntryInfo describe(const std::string& path) {
    if (is_drive_root(path)) return {drive_answers(path), true, crt::a_subdir};
    unsigned attributes = 0;
    if (crt::_dos_getfileattr(path.c_str(), &attributes) != 0) return {};
    return {true, (attributes & crt::a_subdir) != 0, attributes};
}

bool skipped_by_trees(unsigned attributes) { return (attributes & (crt::a_system | crt::a_volid)) != 0; }

struct DirectoryEntry {
    std::string name;
    unsigned attributes;
    bool directory() const { return (attributes & crt::a_subdir) != 0; }
};

// The entries of a directory but "." and "..", read before any is touched.
Outcome<std::vector<DirectoryEntry>> list_directory(const std::string& directory) {
    auto pattern = append_component(directory, "*.*");
    if (!pattern) return failure(pattern.error());
    std::vector<DirectoryEntry> entries;
    crt::find_t found{};
    for (unsigned result = crt::_dos_findfirst(pattern->c_str(), kEveryEntry, &found); result == 0;
         result = crt::_dos_findnext(&found)) {
        std::string name(found.name);
        if (name != "." && name != "..")
            entries.push_back({std::move(name), static_cast<unsigned char>(found.attrib)});
    }
    return entries;
}

Done all_paths_within_limit(const std::string& directory) {
    auto entries = list_directory(directory);
    if (!entries) return failure(entries.error());
    for (const DirectoryEntry& entry : *entries) {
        auto child = append_component(directory, entry.name);
        if (!child) return failure(child.error());
        if (entry.directory()) {
            if (auto inside = all_paths_within_limit(*child); !inside) return inside;
        }
    }
    return {};
}

bool inside_tree(std::string_view path, std::string_view tree) {
    if (path.size() < tree.size() || !same_text_ignoring_case(path.substr(0, tree.size()), tree)) return false;
    return path.size() == tree.size() || path[tree.size()] == '\\';
}

// The removal failed because the tree holds the drive's current directory:
// move that to the tree's parent and try again.
Done remove_directory_holding_current(KestfilState& state, const std::string& path) {
    int drive = drive_index_of(path);
    char current[80] = {};
    if (crt::_getdcwd(drive + 1, current, sizeof current) == nullptr || !inside_tree(current, path))
        return failure(MessageId::access_denied);
    int previous = crt::_getdrive();
    if (crt::_chdrive(drive + 1) != 0) return failure(MessageId::drive_not_selectable);
    Done removed;
    if (crt::chdir(remove_last_component(path).c_str()) != 0 || crt::rmdir(path.c_str()) != 0)
        removed = failure(file_call_failed(state));
    crt::_chdrive(previous);
    return removed;
}

Done make_directory(KestfilState& state, const std::string& path) {
    if (crt::mkdir(path.c_str()) != 0) return failure(file_call_failed(state));
    return {};
}

} // namespace

namespace {

constexpr unsigned kCopiedAttributes = crt::a_hidden | crt::a_system | crt::a_arch;
// What a file made anew by the runtime has already.
constexpr unsigned kNewFileAttributes = crt::a_arch;

// `source_attributes` when the caller has them already (a directory listing).
Done copy_one_file(KestfilState& state, const std::string& from, const std::string& to, CopyMode mode,
                   std::optional<unsigned> source_attributes) {
    // A new target is made exclusively, which refuses an existing one anyway:
    // whether it exists is asked only when something fails.
    const bool must_be_new = mode == CopyMode::new_target;
    auto refused_as_existing = [&] { return must_be_new && describe(to).exists; };
    if (!must_be_new && describe(to).exists) {
        if (mode == CopyMode::merge) return {};
        if (auto writable = test_writable(to); !writable) return writable;
    }
    winsys::crt::Handle source(crt::sopen(from.c_str(), crt::o_rdonly | crt::o_binary, crt::sh_denyno));
    if (!source.valid()) {
        MessageId why = file_call_failed(state);
        if (refused_as_existing()) return failure(MessageId::already_exists);
        return failure(why == MessageId::not_found ? why : MessageId::access_denied);
    }
    int flags = crt::o_creat | crt::o_wronly | crt::o_binary | (must_be_new ? crt::o_excl : crt::o_trunc);
    winsys::crt::Handle target(crt::sopen(to.c_str(), flags, crt::sh_denywr, crt::s_iread | crt::s_iwrite));
    if (!target.valid()) {
        MessageId why = file_call_failed(state);
        if (refused_as_existing()) return failure(MessageId::already_exists);
        return failure(why);
    }

    auto copied = [&]() -> Done {
        auto buffer = WorkBuffer::lock(state);
        if (!buffer) return failure(buffer.error());
        for (;;) {
            int got = crt::read(source.get(), buffer->data(), kWorkBufferSize);
            if (got < 0) return failure(file_call_failed(state));
            if (got == 0) return {};
            int written = crt::write(target.get(), buffer->data(), static_cast<unsigned>(got));
            if (written < 0) return failure(file_call_failed(state));
            if (written != got) return failure(MessageId::disk_full);
        }
    }();
    if (copied && !target.close()) copied = failure(file_call_failed(state));
    if (!copied) {
        target.close();
        crt::unlink(to.c_str());
        return copied;
    }
    source.close();
    if (!source_attributes) {
        unsigned attributes = 0;
        if (crt::_dos_getfileattr(from.c_str(), &attributes) != 0) return {};
        source_attributes = attributes;
    }
    unsigned wanted = *source_attributes & kCopiedAttributes;
    // A file made anew has these already; a rewritten one may have others.
    if (!must_be_new || wanted != kNewFileAttributes) set_attributes_with_retry(to, wanted);
    return {};
}

} // namespace

Done copy_file(KestfilState& state, const std::string& from, const std::string& to, CopyMode mode) {
    if (os2_mode()) return os2_copy(from.c_str(), to.c_str(), static_cast<INT>(mode));
    return copy_one_file(state, from, to, mode, std::nullopt);
}

Done copy_tree(KestfilState& state, const std::string& from, const std::string& to, CopyMode mode) {
    if (os2_mode()) {
        if (auto within = all_paths_within_limit(from); !within) return within;
        return os2_copy(from.c_str(), to.c_str(), static_cast<INT>(mode));
    }
    EntryInfo source = describe(from);
    if (!source.exists) return failure(MessageId::not_found);
    if (!source.directory) return copy_file(state, from, to, mode);

    bool made = false;
    if (!is_drive_root(to)) {
        if (describe(to).exists) {
            if (mode == CopyMode::new_target) return failure(MessageId::already_exists);
            if (mode == CopyMode::overwrite) {
                if (auto deleted = delete_tree(state, to); !deleted) return deleted;
            }
        }
        if (!describe(to).exists) {
            if (auto created = make_directory(state, to); !created) return created;
            made = true;
        }
    }
    auto undo = [&](Done failed) {
        if (made) static_cast<void>(delete_tree(state, to)); // best effort: the failure is what counts
        return failed;
    };
    auto entries = list_directory(from);
    if (!entries) return undo(failure(entries.error()));
    for (const DirectoryEntry& entry : *entries) {
        if (!entry.directory() && skipped_by_trees(entry.attributes)) continue;
        auto child_from = append_component(from, entry.name);
        auto child_to = append_component(to, entry.name);
        if (!child_from || !child_to) return undo(failure(MessageId::path_too_long));
        Done copied = entry.directory() ? copy_tree(state, *child_from, *child_to, mode)
                                        : copy_one_file(state, *child_from, *child_to, mode, entry.attributes);
        if (!copied) return undo(copied);
    }
    return {};
}

Done delete_file(KestfilState& state, const std::string& path) {
    if (os2_mode()) return os2_delete(path.c_str());
    if (auto writable = test_writable(path); !writable) return writable;
    if (crt::unlink(path.c_str()) != 0) return failure(file_call_failed(state));
    return {};
}

Done delete_tree(KestfilState& state, const std::string& path) {
    EntryInfo target = describe(path);
    if (!target.exists) return {};
    if (os2_mode()) return target.directory ? os2_remove_directory(path.c_str()) : os2_delete(path.c_str());
    if (!target.directory) {
        if (skipped_by_trees(target.attributes)) return {};
        if (crt::unlink(path.c_str()) != 0) return failure(file_call_failed(state));
        return {};
    }
    auto entries = list_directory(path);
    if (!entries) return failure(entries.error());
    for (const DirectoryEntry& entry : *entries) {
        auto child = append_component(path, entry.name);
        if (!child) return failure(child.error());
        if (entry.directory()) {
            if (auto deleted = delete_tree(state, *child); !deleted) return deleted;
        } else if (!skipped_by_trees(entry.attributes) && crt::unlink(child->c_str()) != 0) {
            return failure(file_call_failed(state));
        }
    }
    if (is_drive_root(path)) return {};
    if (crt::rmdir(path.c_str()) == 0) return {};
    if (crt::doserrno_value() == kCurrentDirectoryError) return remove_directory_holding_current(state, path);
    return failure(file_call_failed(state));
}

Outcome<Renamed> rename_entry(KestfilState& state, const std::string& from, const std::string& to) {
    if (os2_mode()) {
        if (auto renamed = os2_rename(from.c_str(), to.c_str()); !renamed) return failure(renamed.error());
        return Renamed::done;
    }
    if (drive_index_of(from) != drive_index_of(to)) return Renamed::other_drive;
    if (crt::rename(from.c_str(), to.c_str()) != 0) return failure(file_call_failed(state));
    return Renamed::done;
}

namespace {

// An existing target refuses a move without `replace` and goes before one
// with it. In OS/2 mode the deletes go through the OS/2 library.
Done make_room_for_target(KestfilState& state, const std::string& to, bool replace) {
    EntryInfo target = describe(to);
    if (!target.exists) return {};
    if (!replace) return failure(MessageId::already_exists);
    // A system file in the way is left alone, and then the move cannot be made.
    if (!target.directory && skipped_by_trees(target.attributes)) return failure(MessageId::access_denied);
    return target.directory ? delete_tree(state, to) : delete_file(state, to);
}

} // namespace

// In OS/2 mode the rename moves across drives too, so it is done or failed.
Done move_file(KestfilState& state, const std::string& from, const std::string& to, bool replace) {
    EntryInfo source = describe(from);
    if (!source.exists) return failure(MessageId::not_found);
    if ((source.attributes & crt::a_rdonly) != 0) return failure(MessageId::access_denied);
    if (auto room = make_room_for_target(state, to, replace); !room) return room;
    auto renamed = rename_entry(state, from, to);
    if (!renamed) return failure(renamed.error());
    if (*renamed == Renamed::done) return {};
    if (auto copied = copy_file(state, from, to, CopyMode::new_target); !copied) return copied;
    if (crt::unlink(from.c_str()) != 0) {
        crt::unlink(to.c_str());
        return failure(MessageId::access_denied);
    }
    return {};
}

Done move_tree(KestfilState& state, const std::string& from, const std::string& to, bool replace) {
    EntryInfo source = describe(from);
    if (!source.exists) return failure(MessageId::not_found);
    if (!source.directory) return move_file(state, from, to, replace);
    if (auto room = make_room_for_target(state, to, replace); !room) return room;
    // The OS/2 library moves a tree whole, across drives too.
    if (os2_mode()) return os2_rename(from.c_str(), to.c_str());
    auto renamed = rename_entry(state, from, to);
    if (renamed && *renamed == Renamed::done) return {};
    if (renamed) {
        // Across drives: copy, then delete the source; a source that cannot
        // go gets back what was deleted of it.
        if (auto copied = copy_tree(state, from, to, CopyMode::new_target); !copied) return copied;
        if (auto deleted = delete_tree(state, from); !deleted) {
            // Best effort: the source gets back what it lost, the copy goes.
            static_cast<void>(copy_tree(state, to, from, CopyMode::merge));
            static_cast<void>(delete_tree(state, to));
            return deleted;
        }
        return {};
    }
    if (renamed.error() != MessageId::access_denied || describe(to).exists) return failure(renamed.error());

    // Refused as a whole: make the target and move entry by entry, moving
    // everything back when one fails.
    if (auto created = make_directory(state, to); !created) return created;
    auto entries = list_directory(from);
    if (!entries) {
        crt::rmdir(to.c_str());
        return failure(entries.error());
    }
    std::vector<std::pair<std::string, std::string>> moved;
    auto move_back = [&](Done failed) {
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) static_cast<void>(move_tree(state, it->second, it->first, false));
        crt::rmdir(to.c_str());
        return failed;
    };
    for (const DirectoryEntry& entry : *entries) {
        auto child_from = append_component(from, entry.name);
        auto child_to = append_component(to, entry.name);
        if (!child_from || !child_to) return move_back(failure(MessageId::path_too_long));
        Done done = entry.directory() ? move_tree(state, *child_from, *child_to, false)
                                      : move_file(state, *child_from, *child_to, false);
        if (!done) return move_back(done);
        moved.emplace_back(*child_from, *child_to);
    }
    if (auto removed = delete_tree(state, from); !removed) return move_back(removed);
    return {};
}

} // namespace ordano::filing
