#include "outside/ordos2/file_operations.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_errno.h"
#include "winsys/dos/crt/crt_handle.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::outside::ordos2 {

namespace crt = winsys::crt;

namespace {

constexpr unsigned kCopiedAttributes = crt::a_hidden | crt::a_system | crt::a_arch;
constexpr unsigned kListed = crt::a_hidden | crt::a_system | crt::a_subdir;
constexpr unsigned kSkippedInTrees = crt::a_system | crt::a_volid;
constexpr std::size_t kBlock = 4096;

WORD message_for_errno(int value) {
    switch (value) {
    case crt::e_noent: return kNotFound;
    case crt::e_acces: return kAccessDenied;
    case crt::e_exist: return kAlreadyExists;
    case crt::e_inval: return kInvalidArgument;
    case crt::e_mfile: return kTooManyOpenFiles;
    case crt::e_nospc: return kDiskFull;
    default: return kFileError;
    }
}

WORD last_failure() { return message_for_errno(crt::errno_value()); }

struct Entry {
    bool exists = false;
    bool directory = false;
    unsigned attributes = 0;
};

bool is_root(const std::string& path) { return path.size() == 3 && path[1] == ':' && path[2] == '\\'; }

Entry describe(const std::string& path) {
    if (is_root(path)) {
        crt::stat_t st;
        return crt::stat(path.c_str(), &st) == 0 ? Entry{true, true, crt::a_subdir} : Entry{};
    }
    unsigned attributes = 0;
    if (crt::_dos_getfileattr(path.c_str(), &attributes) != 0) return {};
    return {true, (attributes & crt::a_subdir) != 0, attributes};
}

// The full DOS path, upper case; nullopt for a path DOS cannot name.
std::optional<std::string> full(const char* path) {
    if (path == nullptr || *path == '\0') return std::nullopt;
    std::array<char, 260> buffer{};
    if (crt::_fullpath(buffer.data(), path, static_cast<int>(buffer.size())) == nullptr) return std::nullopt;
    return std::string(buffer.data());
}

std::string join(const std::string& directory, const std::string& name) {
    return directory.back() == '\\' ? directory + name : directory + "\\" + name;
}

std::string parent_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('\\');
    return slash <= 2 ? path.substr(0, 3) : path.substr(0, slash);
}

// A name in `directory` that nothing has: where a new entry is made before
// it takes its real name.
std::optional<std::string> temporary_in(const std::string& directory) {
    for (unsigned n = 0; n <= 0xFFFF; ++n) {
        std::array<char, 16> name{};
        std::snprintf(name.data(), name.size(), "~OS2%04X.TMP", n);
        std::string candidate = join(directory, name.data());
        if (!describe(candidate).exists) return candidate;
    }
    return std::nullopt;
}

struct Listed {
    std::string name;
    unsigned attributes = 0;
};

std::optional<std::vector<Listed>> list(const std::string& directory) {
    std::vector<Listed> entries;
    crt::find_t found{};
    const std::string pattern = join(directory, "*.*");
    unsigned status = crt::_dos_findfirst(pattern.c_str(), kListed, &found);
    while (status == 0) {
        const std::string name = found.name;
        if (name != "." && name != "..") entries.push_back({name, static_cast<unsigned char>(found.attrib)});
        status = crt::_dos_findnext(&found);
    }
    constexpr unsigned kNoMoreFiles = 18, kNoneFound = 2;
    if (status != kNoMoreFiles && status != kNoneFound) return std::nullopt;
    return entries;
}

bool skipped_in_trees(unsigned attributes) {
    return (attributes & crt::a_subdir) == 0 && (attributes & kSkippedInTrees) != 0;
}

// The data of `from` into `to`, which must not exist; nothing is left of
// `to` when it fails.
WORD copy_data(const std::string& from, const std::string& to, unsigned attributes) {
    crt::Handle source(crt::sopen(from.c_str(), crt::o_rdonly | crt::o_binary, crt::sh_denyno));
    if (!source.valid()) return last_failure();
    crt::Handle target(crt::sopen(to.c_str(), crt::o_creat | crt::o_excl | crt::o_wronly | crt::o_binary,
                                  crt::sh_denywr, crt::s_iread | crt::s_iwrite));
    if (!target.valid()) return last_failure();
    WORD failed = 0;
    std::array<char, kBlock> block{};
    for (;;) {
        const int got = crt::read(source.get(), block.data(), static_cast<unsigned>(block.size()));
        if (got < 0) {
            failed = last_failure();
            break;
        }
        if (got == 0) break;
        if (crt::write(target.get(), block.data(), static_cast<unsigned>(got)) != got) {
            failed = kDiskFull;
            break;
        }
    }
    if (!target.close() && failed == 0) failed = last_failure();
    if (failed == 0 && (attributes & kCopiedAttributes) != crt::a_arch &&
        crt::_dos_setfileattr(to.c_str(), attributes & kCopiedAttributes) != 0)
        failed = last_failure();
    if (failed != 0) crt::unlink(to.c_str());
    return failed;
}

WORD remove_everything(const std::string& path);

// A new tree at `to` (which does not exist): made under a temporary name
// beside it and renamed when whole.
WORD build_tree(const std::string& from, const std::string& to);

WORD fill_tree(const std::string& from, const std::string& into) {
    auto entries = list(from);
    if (!entries) return last_failure();
    for (const Listed& e : *entries) {
        if (skipped_in_trees(e.attributes)) continue;
        const std::string child_from = join(from, e.name);
        const std::string child_to = join(into, e.name);
        if (child_from.size() > kMaxPath) return kPathTooLong;
        if ((e.attributes & crt::a_subdir) != 0) {
            if (crt::mkdir(child_to.c_str()) != 0) return last_failure();
            if (WORD failed = fill_tree(child_from, child_to)) return failed;
        } else if (WORD failed = copy_data(child_from, child_to, e.attributes)) {
            return failed;
        }
    }
    return 0;
}

// Every path the copy of `from` to `to` would make fits.
bool fits(const std::string& from, const std::string& to) {
    if (to.size() > kMaxPath) return false;
    auto entries = list(from);
    if (!entries) return true; // the copy reports it
    for (const Listed& e : *entries) {
        if ((e.attributes & crt::a_subdir) == 0) {
            if (join(to, e.name).size() > kMaxPath) return false;
        } else if (!fits(join(from, e.name), join(to, e.name))) {
            return false;
        }
    }
    return true;
}

WORD build_tree(const std::string& from, const std::string& to) {
    if (!fits(from, to)) return kPathTooLong;
    auto temporary = temporary_in(parent_of(to));
    if (!temporary) return kFileError;
    if (crt::mkdir(temporary->c_str()) != 0) return last_failure();
    WORD failed = fill_tree(from, *temporary);
    if (failed == 0 && crt::rename(temporary->c_str(), to.c_str()) != 0) failed = last_failure();
    if (failed != 0) remove_everything(*temporary);
    return failed;
}

// A new file at `to`, made under a temporary name beside it.
WORD build_file(const std::string& from, const std::string& to, unsigned attributes, bool replacing) {
    if (to.size() > kMaxPath) return kPathTooLong;
    auto temporary = temporary_in(parent_of(to));
    if (!temporary) return kFileError;
    if (WORD failed = copy_data(from, *temporary, attributes)) return failed;
    const int placed = replacing ? crt::replace(temporary->c_str(), to.c_str()) : crt::rename(temporary->c_str(), to.c_str());
    if (placed == 0) return 0;
    const WORD failed = last_failure();
    crt::unlink(temporary->c_str());
    return failed;
}

// A tree in place of the tree at `to`: the new one is made whole first, the
// old one goes last.
WORD replace_tree(const std::string& from, const std::string& to) {
    auto aside = temporary_in(parent_of(to));
    if (!aside) return kFileError;
    if (crt::rename(to.c_str(), aside->c_str()) != 0) return last_failure();
    if (WORD failed = build_tree(from, to)) {
        crt::rename(aside->c_str(), to.c_str());
        return failed;
    }
    remove_everything(*aside);
    return 0;
}

// What a copy made, taken back in reverse order when a later step fails.
using Made = std::vector<std::string>;

WORD copy_any(const std::string& from, const std::string& to, CopyKind kind, Made& made) {
    const Entry source = describe(from);
    if (!source.exists) return kNotFound;
    const Entry target = describe(to);
    if (!source.directory) {
        if (target.exists) {
            if (kind == CopyKind::new_target || target.directory) return kAlreadyExists;
            if (kind == CopyKind::merge) return 0;
            return build_file(from, to, source.attributes, true);
        }
        if (WORD failed = build_file(from, to, source.attributes, false)) return failed;
        made.push_back(to);
        return 0;
    }
    if (!target.exists) {
        if (WORD failed = build_tree(from, to)) return failed;
        made.push_back(to);
        return 0;
    }
    if (!target.directory) return kAlreadyExists;
    if (!is_root(to) && kind == CopyKind::new_target) return kAlreadyExists;
    if (!is_root(to) && kind == CopyKind::overwrite) return replace_tree(from, to);
    // A directory merged into, or a drive root: entry by entry.
    auto entries = list(from);
    if (!entries) return last_failure();
    for (const Listed& e : *entries) {
        if (skipped_in_trees(e.attributes)) continue;
        if (WORD failed = copy_any(join(from, e.name), join(to, e.name), kind, made)) return failed;
    }
    return 0;
}

WORD remove_everything(const std::string& path) {
    const Entry entry = describe(path);
    if (!entry.exists) return 0;
    if (!entry.directory) return crt::unlink(path.c_str()) == 0 ? 0 : last_failure();
    auto entries = list(path);
    if (!entries) return last_failure();
    WORD failed = 0;
    for (const Listed& e : *entries) {
        const std::string child = join(path, e.name);
        if ((e.attributes & crt::a_subdir) != 0) {
            if (WORD f = remove_everything(child)) failed = f;
        } else if (skipped_in_trees(e.attributes)) {
            failed = kAccessDenied;
        } else if (crt::unlink(child.c_str()) != 0) {
            failed = last_failure();
        }
    }
    if (failed != 0) return failed;
    if (is_root(path)) return 0;
    return crt::rmdir(path.c_str()) == 0 ? 0 : last_failure();
}

void undo(const Made& made) {
    for (auto it = made.rbegin(); it != made.rend(); ++it) remove_everything(*it);
}

// A directory about to go must not be the current one of its drive: the
// current directory moves to its parent, as DOS would need.
void leave_if_current(const std::string& tree) {
    const int drive = tree[0] - 'A' + 1;
    std::array<char, 260> current{};
    if (crt::_getdcwd(drive, current.data(), static_cast<int>(current.size())) == nullptr) return;
    const std::string cwd = current.data();
    if (cwd == tree || (cwd.size() > tree.size() && cwd.compare(0, tree.size(), tree) == 0 && cwd[tree.size()] == '\\'))
        crt::chdir(parent_of(tree).c_str());
}

} // namespace

WORD copy_entry(const char* from, const char* to, WORD kind) {
    if (kind > static_cast<WORD>(CopyKind::merge)) return kInvalidArgument;
    const auto source = full(from);
    const auto target = full(to);
    if (!source || !target) return kNotFound;
    if (source->size() > kMaxPath || target->size() > kMaxPath) return kPathTooLong;
    if (*source == *target) return kAlreadyExists;
    if (target->size() > source->size() && target->compare(0, source->size(), *source) == 0 &&
        (*target)[source->size()] == '\\')
        return kInvalidArgument; // into itself
    Made made;
    const WORD failed = copy_any(*source, *target, static_cast<CopyKind>(kind), made);
    if (failed != 0) undo(made);
    return failed;
}

WORD delete_file(const char* path) {
    const auto file = full(path);
    if (!file) return kNotFound;
    const Entry entry = describe(*file);
    if (!entry.exists) return kNotFound;
    if (entry.directory) return kAccessDenied;
    return crt::unlink(file->c_str()) == 0 ? 0 : last_failure();
}

WORD rename_entry(const char* from, const char* to) {
    const auto source = full(from);
    const auto target = full(to);
    if (!source || !target) return kNotFound;
    if (source->size() > kMaxPath || target->size() > kMaxPath) return kPathTooLong;
    const Entry entry = describe(*source);
    if (!entry.exists || is_root(*source)) return kNotFound;
    if (!entry.directory && (entry.attributes & crt::a_rdonly) != 0) return kAccessDenied;
    if (describe(*target).exists) return kAlreadyExists;
    if ((*source)[0] == (*target)[0]) return crt::rename(source->c_str(), target->c_str()) == 0 ? 0 : last_failure();
    // Another drive: copied whole, then the source goes; a source that
    // cannot go gets back what it lost, and the copy goes.
    Made made;
    if (WORD failed = copy_any(*source, *target, CopyKind::new_target, made)) {
        undo(made);
        return failed;
    }
    if (entry.directory) leave_if_current(*source);
    if (remove_everything(*source) != 0) {
        if (entry.directory) {
            Made restored;
            copy_any(*target, *source, CopyKind::merge, restored);
        }
        undo(made);
        return kAccessDenied;
    }
    return 0;
}

WORD remove_tree(const char* path) {
    const auto tree = full(path);
    if (!tree) return kNotFound;
    const Entry entry = describe(*tree);
    if (!entry.exists) return kNotFound;
    if (!entry.directory) return kAccessDenied;
    if (!is_root(*tree)) leave_if_current(*tree);
    return remove_everything(*tree);
}

} // namespace ordano::outside::ordos2
