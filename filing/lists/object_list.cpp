/*
 * Lists a directory's objects in a chosen order, working from one search of the directory held in
 * memory. A builder turns headers into store objects first and the remaining files into DOS
 * entries second, because the first pass notes which files belong to objects. What passes the
 * filters goes to a sink: either a bounded list in one local block, read out through a cursor, or
 * a vector without limit. A header that cannot be used costs only its own object, while errors
 * such as lack of memory end the listing.
 */
#include "filing/lists/object_list.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "filing/headers/contents_lookup.h"
#include "filing/headers/header_facts.h"
#include "filing/headers/header_file.h"
#include "filing/headers/keyword_entry.h"
#include "filing/store/object_location.h"
#include "filing/store/store_path.h"
#include "shared/field_copy.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/windows.h"

namespace ordano::filing {

namespace crt = winsys::crt;

namespace {

constexpr INT kDosDirectoryIcon = 113;
constexpr INT kDosFileIcon = 112;
constexpr std::size_t kLargestBlock = 0xFFF0;
// Room for a full DOS path, as the Windows side sizes path buffers.
constexpr int kMaxFullPath = 144;

// The entries of the listed directory, taken by one search before any
// header is read: which headers there are, whether an object's contents
// exists and the DOS entries of the list all come from it, so that a
// listing costs one search of the directory and not a lookup per object.
class DirectoryEntries {
  public:
    using Entry = DirectoryEntry;

    // Only a reference is kept, so the directory string must outlive this object.
    explicit DirectoryEntries(const std::string& directory) : directory_(directory) {}

    // Must run before holds(), which relies on the sorted order; without a search there are no
    // entries and holds() finds nothing.
    void search(const std::string& pattern) {
        crt::find_t found{};
        // DOS leaves out hidden, system and directory entries unless the mask asks for them; plain
        // files come in any case.
        const unsigned mask = crt::a_hidden | crt::a_subdir | crt::a_rdonly | crt::a_system;
        for (unsigned result = crt::_dos_findfirst(pattern.c_str(), mask, &found); result == 0;
             result = crt::_dos_findnext(&found)) {
            entries_.push_back(Entry{found.name, static_cast<unsigned char>(found.attrib)});
        }
        auto by_name = [](const Entry& a, const Entry& b) { return a.name < b.name; };
        // Searches hand out names in order already, as a rule.
        if (!std::is_sorted(entries_.begin(), entries_.end(), by_name)) std::sort(entries_.begin(), entries_.end(), by_name);
    }

    const std::vector<Entry>& all() const { return entries_; }

    // A name of the directory as DOS keeps it (upper case, no trailing dot);
    // a name DOS refuses stays as it is, and matches no entry.
    std::string normalised(std::string_view dos_name) const {
        // Going through the full path lets DOS rules settle the spelling, and only the part after
        // the last backslash is kept.
        auto path = append_component(directory_, dos_name);
        char full[kMaxFullPath];
        if (!path || crt::_fullpath(full, path->c_str(), sizeof full) == nullptr) return std::string(dos_name);
        const char* last = std::strrchr(full, '\\');
        return last != nullptr ? std::string(last + 1) : std::string(dos_name);
    }

    // Whether `dos_name` is an entry of the directory with the attributes,
    // as a lookup of the directory's path and that name would find it.
    bool holds(std::string_view dos_name, unsigned needed_attributes = 0) const {
        if (!append_component(directory_, dos_name)) return false;
        std::string dos = normalised(dos_name);
        auto at = std::lower_bound(entries_.begin(), entries_.end(), dos,
                                   [](const Entry& entry, const std::string& wanted) { return entry.name < wanted; });
        // lower_bound gives the first name not less than the wanted one, so equality must still be
        // checked. All needed attributes must be present: with a_subdir, a plain file of that name
        // does not count.
        return at != entries_.end() && at->name == dos && (at->attributes & needed_attributes) == needed_attributes;
    }

  private:
    const std::string& directory_;
    std::vector<Entry> entries_;
};

// Where a listing's entries go.
class EntrySink {
  public:
    virtual ~EntrySink() = default;
    virtual void offer(const ObjectListEntry& candidate) = 0;
    virtual void finish() = 0;
};

// Gathers candidates into the bounded list: appended while there is room;
// once full, kept in the list's order so that a candidate replaces the last
// entry only when it comes before it in that same order.
class BoundedList final : public EntrySink {
  public:
    BoundedList(ObjectList& list, char order) : list_(list), order_(order) {}

    void offer(const ObjectListEntry& candidate) override {
        auto before = [this](const ObjectListEntry* a, const ObjectListEntry* b) {
            return ordered_before(*a, *b, order_);
        };
        ObjectListEntry** slots = list_.slots;
        if (list_.count < list_.capacity) {
            // Slots point into the entry storage, and sorting moves only these pointers; the
            // entries stay where they are.
            slots[list_.count] = &list_.entries[list_.count];
            *slots[list_.count] = candidate;
            ++list_.count;
            return;
        }
        if (list_.capacity == 0) return;
        // Sorting waits until the list overflows for the first time; from then on each insertion
        // keeps the slots in order.
        if (!sorted_) {
            std::stable_sort(slots, slots + list_.count, before);
            sorted_ = true;
        }
        ObjectListEntry* last = slots[list_.count - 1];
        // A candidate equal to the last is turned away too, so among equals the earlier one stays.
        if (!ordered_before(candidate, *last, order_)) return;
        *last = candidate;
        // The last slot's storage now holds the candidate, and the rotation brings its pointer to
        // its place. With keys 10, 20, 30 and candidate 15, the 30 is overwritten, the search over
        // the first two slots gives index 1, and the rotation yields 10, 15, 20.
        ObjectListEntry** at = std::upper_bound(slots, slots + list_.count - 1, last, before);
        std::rotate(at, slots + list_.count - 1, slots + list_.count);
    }

    void finish() override {
        std::stable_sort(list_.slots, list_.slots + list_.count,
                         [this](const ObjectListEntry* a, const ObjectListEntry* b) {
                             return ordered_before(*a, *b, order_);
                         });
    }

  private:
    ObjectList& list_;
    char order_;
    bool sorted_ = false;
};

// Every candidate, put in the list's order at the end.
class EveryEntry final : public EntrySink {
  public:
    explicit EveryEntry(char order) : order_(order) {}
    void offer(const ObjectListEntry& candidate) override { entries_.push_back(candidate); }
    void finish() override {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [this](const ObjectListEntry& a, const ObjectListEntry& b) { return ordered_before(a, b, order_); });
    }
    std::vector<ObjectListEntry> take() { return std::move(entries_); }

  private:
    char order_;
    std::vector<ObjectListEntry> entries_;
};

// Turns directory entries into list entries and offers the wanted ones to the sink. It holds
// references to what it is given, so all of that must outlive the builder. contents_names_ links
// the two passes: add_store_objects fills it and add_dos_entries reads it, so the latter must come
// second.
class ListBuilder {
  public:
    ListBuilder(KestfilState& state, const std::string& directory, const DirectoryEntries& entries,
                const ListRequest& request, EntrySink& sink)
        : state_(state), directory_(directory), entries_(entries), request_(request), sink_(sink) {}

    Done add_store_objects(bool note_contents);
    void add_dos_entries();
    void finish() { sink_.finish(); }

  private:
    bool wanted(const ObjectListEntry& entry) const {
        if (!passes_name_condition(entry.obj_name, request_.name_condition, request_.name_text)) return false;
        // Strictly after: an entry that ranks equal to `after` is left out, so a listing resumed
        // from its last entry does not give that entry again.
        return request_.after == nullptr || ordered_before(*request_.after, entry, request_.order);
    }
    bool passes_type_filter(const ObjectListEntry& entry) const;
    Done add_store_object(const std::string& header);
    void skip(const std::string& header, SkippedHeader::Why why, MessageId error = MessageId::none) const {
        if (request_.skipped != nullptr) request_.skipped->push_back({header, why, error});
    }

    KestfilState& state_;
    const std::string& directory_;
    const DirectoryEntries& entries_;
    const ListRequest& request_;
    EntrySink& sink_;
    bool note_contents_ = false;
    std::vector<std::string> contents_names_;
};

bool ListBuilder::passes_type_filter(const ObjectListEntry& entry) const {
    if (request_.type_filter == nullptr || is_compartment(entry.doc_type)) return true;
    TypeKey key{};
    std::memcpy(key.type_id, entry.type_id, sizeof(key.type_id));
    key.doc_type = entry.doc_type;
    Configuration configuration = state_.configuration();
    // The filter is an array closed by a key with no doc type and an empty type id. If the closing
    // key comes first, only compartments pass.
    for (const TypeKey* filter = request_.type_filter;
         !(filter->doc_type == kDocTypeNotSet && filter->type_id[0] == '\0'); ++filter) {
        if (configuration.types_match(*filter, key)) return true;
    }
    return false;
}

// Failures that say nothing of the header being read: the listing ends with
// them, as it would be wrong for every header after. Any other failure is
// the header's own, and costs only its object.
bool ends_the_listing(MessageId error) {
    return error == MessageId::out_of_memory || error == MessageId::too_many_open_files;
}

Done ListBuilder::add_store_object(const std::string& header) {
    auto path = append_component(directory_, header);
    if (!path) {
        // Deeper than a path can name: no call of the library could reach it.
        skip(directory_ + (is_drive_root(directory_) ? "" : "\\") + header, SkippedHeader::Why::unreadable, path.error());
        return {};
    }
    ObjectListEntry entry{};
    std::array<KeywordEntry, 5> entries = {
        read_text_entry("obj_name", entry.obj_name, sizeof(entry.obj_name) - 1),
        read_text_entry("type_id", entry.type_id, sizeof(entry.type_id) - 1),
        read_text_entry("contents", entry.contents, sizeof(entry.contents) - 1),
        read_int_entry("icon_id", &entry.icon_id, 0),
        read_int_entry("doc_type", &entry.doc_type, kDocTypeNotSet),
    };
    if (auto read = read_header_file(state_, *path, entries, request_.read_only); !read) {
        if (ends_the_listing(read.error())) return read;
        const bool corrupt = read.error() == MessageId::corrupt_header;
        skip(*path, corrupt ? SkippedHeader::Why::corrupt : SkippedHeader::Why::unreadable, read.error());
        // The read deleted it: its contents stands as a DOS entry now.
        if (corrupt && !request_.read_only) state_.set_error(MessageId::corrupt_header);
        return {};
    }
    copy_field(entry.header_name, to_windows_form(header));

    // A usable header must say what type it is, by number or by id, must give the object a name,
    // and must have a plain DOS name as contents.
    const bool broken = (entry.doc_type == kDocTypeNotSet && entry.type_id[0] == '\0') ||
                        entry.obj_name[0] == '\0' || !is_plain_dos_name(entry.contents);
    if (broken) {
        skip(*path, SkippedHeader::Why::broken);
        if (request_.delete_broken && crt::unlink(path->c_str()) == 0) state_.set_error(MessageId::corrupt_header);
        return {};
    }
    bool missing = false;
    if (is_compartment(entry.doc_type)) {
        // A compartment is a directory with its header's base name: for SALES.HDR there must be a
        // subdirectory SALES.
        missing = !entries_.holds(base_name(header), crt::a_subdir);
    } else if (entry.contents[0] != '\0') {
        // A contents no path can name is there all the same: the header is
        // kept, not deleted as one whose contents went.
        if (auto contents = append_component(directory_, to_dos_form(entry.contents)); !contents) {
            skip(*path, SkippedHeader::Why::unreadable, contents.error());
            return {};
        }
        missing = !entries_.holds(to_dos_form(entry.contents));
    }
    if (!missing && entry.contents[0] == '\0') {
        ObjectReference reference{};
        // Both structures begin with the same kReferencePrefix bytes, so the entry can be passed
        // on as a reference. The entries already gathered go along for the lookup to work from.
        std::memcpy(&reference, &entry, kReferencePrefix);
        auto found = look_up_contents(state_, *path, reference, &entries_.all());
        if (found) {
            copy_field(entry.contents, reference.contents);
        } else {
            // Any other failure does not prove the contents gone: the object stays a candidate
            // with its contents left empty.
            missing = found.error() == MessageId::contents_missing;
        }
    }
    if (missing) {
        skip(*path, SkippedHeader::Why::contents_missing);
        // This deletion leaves the last error alone, unlike that of a broken header above.
        if (request_.delete_broken) crt::unlink(path->c_str());
        return {};
    }

    // Noted before the filters apply, so that the file of an object filtered out does not turn up
    // as a DOS entry instead. The normalised form is what the names from the search are compared
    // with later.
    if (note_contents_ && entry.contents[0] != '\0') contents_names_.push_back(entries_.normalised(to_dos_form(entry.contents)));
    if (!wanted(entry) || !passes_type_filter(entry)) return {};
    // Left until the entry is known to be wanted. A failure here comes from the configuration
    // rather than the header, and so ends the whole listing.
    if (entry.icon_id == 0) {
        TypeKey key{};
        std::memcpy(key.type_id, entry.type_id, sizeof(key.type_id));
        key.doc_type = entry.doc_type;
        auto icon = state_.configuration().icon_id(key, entry.contents);
        if (!icon) return failure(icon.error());
        entry.icon_id = *icon;
    }
    sink_.offer(entry);
    return {};
}

Done ListBuilder::add_store_objects(bool note_contents) {
    note_contents_ = note_contents;
    for (const DirectoryEntries::Entry& found : entries_.all()) {
        // What a search for "*.HDR" with hidden and read-only files finds.
        if ((found.attributes & (crt::a_subdir | crt::a_system)) != 0 || !is_header_path(found.name)) continue;
        if (auto added = add_store_object(found.name); !added) return added;
    }
    return {};
}

void ListBuilder::add_dos_entries() {
    // Sorted for the binary search below. When no store pass ran, there are no names here, and the
    // contents of objects appear as plain DOS entries.
    std::sort(contents_names_.begin(), contents_names_.end());
    for (const DirectoryEntries::Entry& found : entries_.all()) {
        std::string_view name(found.name);
        if (name == "." || name == ".." || is_header_path(name)) continue;
        if (std::binary_search(contents_names_.begin(), contents_names_.end(), found.name)) continue;
        const bool directory = (found.attributes & crt::a_subdir) != 0;
        // Hidden files are dropped, but hidden directories stay.
        if (!directory && (found.attributes & crt::a_hidden) != 0) continue;
        ObjectListEntry entry{};
        std::string windows_name = to_windows_form(name);
        copy_field(entry.contents, windows_name);
        copy_field(entry.header_name, windows_name);
        copy_field(entry.obj_name, windows_name);
        entry.doc_type = directory ? kDocTypeDosDirectory : kDocTypeDosFile;
        entry.icon_id = directory ? kDosDirectoryIcon : kDosFileIcon;
        if (wanted(entry)) sink_.offer(entry);
    }
}

// Lays out one block: the ObjectList, then `capacity` slot pointers, then `capacity` entries. With
// room for 10, slot 0 follows the ObjectList directly and entry 0 begins after ten pointers. A
// single block means a single free, and the size limit is checked before the size is narrowed to
// UINT.
Outcome<ObjectList*> allocate_list(WORD capacity) {
    std::size_t bytes = sizeof(ObjectList) + capacity * (sizeof(ObjectListEntry*) + sizeof(ObjectListEntry));
    if (bytes > kLargestBlock) return failure(MessageId::out_of_memory);
    HLOCAL block = LocalAlloc(LMEM_FIXED | LMEM_ZEROINIT, static_cast<UINT>(bytes));
    if (block == 0) return failure(MessageId::out_of_memory);
    auto* memory = static_cast<char*>(LocalLock(block));
    if (memory == nullptr) {
        LocalFree(block);
        return failure(MessageId::out_of_memory);
    }
    auto* list = new (memory) ObjectList{};
    list->capacity = capacity;
    list->slots = reinterpret_cast<ObjectListEntry**>(memory + sizeof(ObjectList));
    list->entries = reinterpret_cast<ObjectListEntry*>(memory + sizeof(ObjectList) +
                                                       capacity * sizeof(ObjectListEntry*));
    return list;
}

} // namespace

namespace {

// Fills `sink` with the directory's entries as the request asks.
Done fill(KestfilState& state, const ObjectReference& directory_reference, const ListRequest& request, EntrySink& sink) {
    auto directory = resolve_directory(state, directory_reference);
    if (!directory) return failure(directory.error());
    if (auto present = need_directory(*directory, MessageId::contents_missing); !present) return present;

    char mode = request.mode;
    // If even the header pattern does not fit the path, no header there could be named, so a full
    // listing falls back to DOS entries.
    if (!append_component(*directory, "*.HDR")) mode = mode == kListAll ? kListDosEntries : kListNothing;

    DirectoryEntries entries(*directory);
    if (mode == kListAll || mode == kListStoreObjects || mode == kListDosEntries) {
        auto pattern = append_component(*directory, "*.*");
        // Two characters shorter, so it may still fit where "*.*" does not.
        if (!pattern) pattern = append_component(*directory, "*");
        if (pattern) entries.search(*pattern);
    }
    ListBuilder builder(state, *directory, entries, request, sink);
    // An error here returns without finish(); the sink's content is then left unsorted, and both
    // callers discard it.
    if (mode == kListAll || mode == kListStoreObjects)
        if (auto added = builder.add_store_objects(mode == kListAll); !added) return added;
    if (mode == kListAll || mode == kListDosEntries) builder.add_dos_entries();
    builder.finish();
    return {};
}

} // namespace

// The list belongs to the caller, who gives it back through delete_object_list; if filling fails,
// it is freed here.
Outcome<ObjectList*> create_object_list(KestfilState& state, const ObjectReference& directory_reference,
                                        const ListRequest& request) {
    auto made = allocate_list(request.capacity);
    if (!made) return made;
    ObjectList* list = *made;
    BoundedList bounded(*list, request.order);
    if (auto filled = fill(state, directory_reference, request, bounded); !filled) {
        delete_object_list(list);
        return failure(filled.error());
    }
    list->cursor = 0;
    return list;
}

// Here request.capacity plays no part: the sink grows as needed.
Outcome<std::vector<ObjectListEntry>> list_every_object(KestfilState& state, const ObjectReference& directory,
                                                        const ListRequest& request) {
    EveryEntry every(request.order);
    if (auto filled = fill(state, directory, request, every); !filled) return failure(filled.error());
    return every.take();
}

// Null is ruled out first; beyond that, the test is whether the local heap knows a block for the
// pointer.
bool is_object_list(const ObjectList* list) { return list != nullptr && LocalHandle(list) != 0; }

void delete_object_list(ObjectList* list) {
    HLOCAL block = LocalHandle(list);
    if (block == 0) return;
    LocalUnlock(block);
    LocalFree(block);
}

bool next_object(ObjectList& list, ObjectReference& out, const ObjectReference* directory) {
    // At the end the cursor stays put, so further calls keep returning false.
    if (list.cursor >= list.count) return false;
    const ObjectListEntry& entry = *list.slots[list.cursor++];
    std::memcpy(&out, &entry, kReferencePrefix);
    std::memcpy(out.obj_name, entry.obj_name, sizeof(out.obj_name));
    // With a directory given, the reference also gets the place the object was listed from; with
    // none, this step leaves those fields alone.
    if (directory != nullptr) {
        out.location = directory->location;
        out.archive_no = directory->archive_no;
        std::memcpy(out.path, directory->path, sizeof(out.path));
    }
    return true;
}

} // namespace ordano::filing
