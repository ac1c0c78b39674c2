// New objects: a header made for an empty new compartment, or for a DOS
// file or directory (or another store object) taken in by move or by copy.
// The contents is put in place before the header that names it is
// written, so that a crash at any step leaves either the old state, a plain
// DOS entry, or the whole new object.
#pragma once

#include "filing/kestfil_state.h"
#include "shared/object_reference.h"

namespace ordano::filing {

struct CreateOptions {
    bool name_check = false;
    bool save_original = false;
    bool freeze_dos_name = false;
    const char* description = nullptr;
};

// Success may leave the warning 460 in `warning`: the source was copied.
Done create_object(KestfilState& state, const ObjectReference* source, ObjectReference& made,
                   const CreateOptions& options, MessageId& warning);

} // namespace ordano::filing
