// Object lists: a sorted, bounded snapshot of the objects of one directory
// (store objects by their headers, and plain DOS entries on request), kept
// in the library's local memory and handed to callers as a pointer.
#pragma once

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
};

Outcome<ObjectList*> create_object_list(KestfilState& state, const ObjectReference& directory,
                                        const ListRequest& request);
void delete_object_list(ObjectList* list);
// Whether `list` is a list of this library's local memory.
bool is_object_list(const ObjectList* list);
// The next entry into `out`, with the location and path of `directory`.
bool next_object(ObjectList& list, ObjectReference& out, const ObjectReference* directory);

} // namespace ordano::filing
