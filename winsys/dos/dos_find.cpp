// Find first / find next (4Eh, 4Fh): a search is a snapshot of the matching
// entries of one directory, handed out one at a time in name order.
#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "winsys/dos/dos_file_system.h"
#include "winsys/dos/dos_name.h"
#include "winsys/dos/file_system_internals.h"
#include "winsys/base/charset/code_pages.h"

namespace winsys::dos {

namespace {

// Takes the whole list of matches on the first call and serves later calls from the task's state,
// so files added or removed meanwhile do not disturb a running search. find_first parses the
// pattern, lets search read and sort the host directory, hands out the first entry and keeps the
// list in task.finds under an id. The id travels in the reserved bytes of the caller's FindData,
// so find_next needs the same block back with those bytes intact. A list goes away once its last
// entry is handed out, or when find_first needs its place for a newer search.
constexpr std::uint8_t kSearchMark = 0xD5;

// Hidden, system and directory entries only when the mask asks for them;
// normal, read-only and archived entries always.
bool selected(std::uint8_t attributes, std::uint8_t mask) {
    constexpr std::uint8_t selective = attribute::hidden | attribute::system | attribute::directory;
    // A mask bit permits a kind of entry but does not demand it: a mask of directory also returns
    // plain files. A hidden directory searched with that mask still has its hidden bit left over
    // and is rejected.
    return (attributes & selective & ~mask) == 0;
}

// Leaves data.reserved alone, so the search id survives from one call to the next. The name field
// is cleared first and at most its size less one is copied, which keeps it zero-terminated.
void fill(FindData& data, const FindEntry& entry) {
    data.attrib = entry.attributes;
    data.wr_time = entry.stamp.time;
    data.wr_date = entry.stamp.date;
    data.size = entry.size;
    std::memset(data.name, 0, sizeof data.name);
    std::memcpy(data.name, entry.name.data(), std::min(entry.name.size(), sizeof data.name - 1));
}

void mark(FindData& data, std::uint32_t id) {
    std::memset(data.reserved, 0, sizeof data.reserved);
    data.reserved[0] = kSearchMark;
    // Low byte first: id 0x0102 is stored as 02 01 00 00 after the mark.
    for (int i = 0; i < 4; ++i) data.reserved[1 + i] = static_cast<std::uint8_t>(id >> (8 * i));
}

// Gives 0 for a block without the mark. find_first steps its counter over 0 when it wraps, so 0
// can stand for no search.
std::uint32_t search_id(const FindData& data) {
    if (data.reserved[0] != kSearchMark) return 0;
    std::uint32_t id = 0;
    for (int i = 0; i < 4; ++i) id |= static_cast<std::uint32_t>(data.reserved[1 + i]) << (8 * i);
    return id;
}

} // namespace

// The pattern path must have a last component, which find_first ensures by refusing the root. No
// match is a success with an empty list; the caller picks the error.
Result<FindState, DosError> DosFileSystem::search(const Drive& target, const DosPath& pattern_path,
                                                  std::uint8_t mask) const {
    auto dir = host_directory(target, pattern_path.parent());
    if (!dir) return fail(dir.error());
    NamePattern pattern(pattern_path.components.back());
    FindState state;
    // The volume label alone: the drives have none.
    if (mask == attribute::volume) return state;

    // The host's own dot entries are skipped in the loop below and made here instead, so that a
    // root shows none. One that cannot be described is still listed, with an empty stamp.
    if (!pattern_path.parent().is_root() && (mask & attribute::directory)) {
        auto here = describe(*dir);
        auto up = describe(dir->parent_path());
        for (const char* name : {".", ".."}) {
            if (!pattern.matches(name)) continue;
            const auto& info = std::strcmp(name, ".") == 0 ? here : up;
            state.entries.push_back(FindEntry{name, attribute::directory, info ? info->stamp : FileStamp{}, 0});
        }
    }
    std::size_t first_named = state.entries.size();

    // One entry per DOS name: the spelling the layer makes wins, else the
    // smallest host name (as name resolution chooses).
    struct Candidate {
        std::string host;
        bool exact;
    };
    std::unordered_map<std::string, Candidate> names;
    DIR* stream = ::opendir(dir->c_str());
    if (stream == nullptr) return fail(DosError::path_not_found);
    names.reserve(64);
    while (const dirent* entry = ::readdir(stream)) {
        std::string_view host = entry->d_name;
        if (host == "." || host == "..") continue;
        auto oem = charset::utf8_to_oem(host);
        // Host names with no OEM form, or that do not make a valid DOS name, are left out of the
        // search.
        if (!oem) continue;
        auto name = normalise_name(*oem);
        if (!name || !pattern.matches(*name)) continue;
        if (entry->d_type == DT_LNK && !visible(target, *dir / std::string(host))) continue;
        bool exact = host == host_name_of(*name);
        auto [slot, inserted] = names.try_emplace(*name, Candidate{std::string(host), exact});
        // An exact spelling, once stored, is not displaced, and the smaller of two others wins, so
        // the outcome does not depend on the order readdir gives.
        if (!inserted && !slot->second.exact && (exact || host < slot->second.host)) {
            slot->second = Candidate{std::string(host), exact};
        }
    }

    // Each entry is described relative to the directory, not by its whole path.
    state.entries.reserve(state.entries.size() + names.size());
    // The trailing separator makes the first replace_filename add a name instead of replacing the
    // directory's own.
    std::filesystem::path host = *dir / "";
    for (auto& [name, candidate] : names) {
        host.replace_filename(candidate.host);
        // Needs the stream still open for its descriptor. An entry deleted since readdir has no
        // info and is skipped.
        auto info = describe_at(::dirfd(stream), candidate.host.c_str(), host);
        if (!info || !selected(info->attributes, mask)) continue;
        // Held at the largest 32-bit value: a 5 GiB file shows 0xFFFFFFFF, where a plain cast
        // would show 1 GiB.
        std::uint32_t size = static_cast<std::uint32_t>(std::min<std::uint64_t>(info->size, 0xFFFFFFFFu));
        state.entries.push_back(FindEntry{name, info->attributes, info->stamp, size});
    }
    ::closedir(stream);
    // The map has no order of its own. Sorting starts behind the dot entries, which stay in front.
    std::sort(state.entries.begin() + static_cast<std::ptrdiff_t>(first_named), state.entries.end(),
              [](const FindEntry& a, const FindEntry& b) { return a.name < b.name; });
    return state;
}

Status<DosError> DosFileSystem::find_first(TaskDosState& task, std::string_view text,
                                           std::uint8_t mask, FindData& data) {
    auto run = [&]() -> Status<DosError> {
        auto path = parse(task, text, PathUse::pattern);
        if (!path) return fail(path.error());
        if (path->is_root()) return fail(DosError::no_more_files);
        auto state = search(*drive(path->drive), *path, mask);
        if (!state) return fail(state.error());
        // With nothing found, "*.TXT" gives no_more_files and "A.TXT" gives file_not_found.
        if (state->entries.empty()) {
            return fail(has_wildcards(path->components.back()) ? DosError::no_more_files
                                                               : DosError::file_not_found);
        }
        fill(data, state->entries.front());
        state->next = 1;
        std::uint32_t id = task.next_find_id++;
        if (task.next_find_id == 0) task.next_find_id = 1;
        mark(data, id);
        // A single match is not stored: its id is then unknown to find_next, which answers
        // no_more_files as it should at the end.
        if (state->entries.size() > 1) {
            if (task.finds.size() >= kMaxFindStates) task.finds.erase(task.finds.begin());
            task.finds.emplace(id, std::move(*state));
        }
        return {};
    };
    return noted(task, run());
}

Status<DosError> DosFileSystem::find_next(TaskDosState& task, FindData& data) {
    auto found = task.finds.find(search_id(data));
    if (found == task.finds.end()) return noted(task, Status<DosError>(fail(DosError::no_more_files)));
    FindState& state = found->second;
    // The index is in range because lists are stored with at least two entries and next at 1, and
    // are erased on reaching the end. Of three entries, the second find_next returns the last and
    // erases the list; a third call fails.
    fill(data, state.entries[state.next++]);
    if (state.next >= state.entries.size()) task.finds.erase(found);
    return {};
}

} // namespace winsys::dos
