// Object lists: a sorted, bounded snapshot of the objects of one directory
// (store objects by their headers, and plain DOS entries on request), kept
// in the library's local memory and handed to callers as a pointer.
#pragma once

#include <string>
#include <vector>

#include "filing/kestfil_state.h"
#include "filing/lists/object_order.h"
#include "shared/object_reference.h"

namespace ordano::filing {

struct ObjectList {
    WORD count = 0;
    WORD cursor = 0;
    WORD capacity = 0;
    ObjectListEntry** slots = nullptr; // the entries in list order
    ObjectListEntry* entries = nullptr;
};

// List modes.
constexpr char kListAll = 'a';
constexpr char kListStoreObjects = 'd';
constexpr char kListDosEntries = 'c';
constexpr char kListNothing = 'n';

// A header a listing passed over, and why.
struct SkippedHeader {
    enum class Why {
        unreadable,       // cannot be opened or read (`error` says why)
        corrupt,          // a full chunk without "="
        broken,           // no type or no name, or a contents name that is not one
        contents_missing, // the contents it names is not there
    };
    std::string header; // DOS path
    Why why = Why::unreadable;
    MessageId error = MessageId::none;
};

struct ListRequest {
    const TypeKey* type_filter = nullptr; // ended by an empty type_id with doc_type -3
    char mode = kListAll;
    WORD capacity = 0;
    char name_condition = 0;
    const char* name_text = nullptr;
    char order = 0;
    bool delete_broken = false;
    // Only entries after this one in the list's order (paging).
    const ObjectListEntry* after = nullptr;
    // Reads only (delete_broken off): a corrupt header is passed over, not
    // deleted. (A header that cannot be read never ends a listing: only a
    // lack of memory or of file handles does.)
    bool read_only = false;
    // Where the headers the listing passed over are noted, when given.
    std::vector<SkippedHeader>* skipped = nullptr;
};

Outcome<ObjectList*> create_object_list(KestfilState& state, const ObjectReference& directory,
                                        const ListRequest& request);
void delete_object_list(ObjectList* list);
// Every entry a list of unbounded capacity would hold, in the list's order,
// from one search of the directory (the capacity of `request` is ignored).
Outcome<std::vector<ObjectListEntry>> list_every_object(KestfilState& state, const ObjectReference& directory,
                                                        const ListRequest& request);
// Whether `list` is a list of this library's local memory.
bool is_object_list(const ObjectList* list);
// The next entry into `out`, with the location and path of `directory`.
bool next_object(ObjectList& list, ObjectReference& out, const ObjectReference* directory);

} // namespace ordano::filing
