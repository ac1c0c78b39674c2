// Level lists: the chain of named levels from an object up towards its
// location root (at most 7, the topmost turned into "..." when cut off),
// handed out topmost first.
#pragma once

#include "filing/kestfil_state.h"
#include "shared/object_reference.h"

namespace ordano::filing {

constexpr int kMaxLevels = 7;

#pragma pack(push, 1)
struct LevelEntry {
    TypeKey type_key;
    INT icon_id;
    char name[25];
};
struct LevelList {
    LevelEntry entries[kMaxLevels]; // 0 the object itself, 1 its parent, ...
    WORD count;
    WORD cursor;
};
#pragma pack(pop)
static_assert(sizeof(LevelEntry) == 44);

// `read_only`: a corrupt header on the way is passed over, not deleted.
Outcome<LevelList*> create_level_list(KestfilState& state, const ObjectReference& reference, bool read_only = false);
// The next level downwards into the outputs; false after the object itself.
bool next_level(LevelList& list, TypeKey* type_key, char* name, INT* icon_id);
void delete_level_list(LevelList* list);

} // namespace ordano::filing
