// Moving and copying objects of the store: header and contents together,
// a new unique DOS name at the destination, the history keywords, and the
// compartment locks. Deleting (into the wastebasket), restoring and filing
// (to the recorded old place) and the backup copy on opening are moves and
// copies too.
#pragma once

#include "filing/headers/history_keywords.h"
#include "filing/kestfil_state.h"
#include "shared/object_reference.h"

namespace ordano::filing {

struct PlacingRequest {
    PlacingMode mode = PlacingMode::move;
    bool name_check = false;         // refuse a name already used at the destination (309)
    const char* description = nullptr; // written as `note` when given
};

// Places what `source` names where `destination` says (location, archive
// number, path; a new obj_name and icon_id when given; location and archive
// 0 for the recorded old place). On success the destination holds the new
// header_name, contents, type key, name and icon. A failure leaves the
// source as it was.
Done move_or_copy(KestfilState& state, const ObjectReference& source, ObjectReference& destination,
                  const PlacingRequest& request);

} // namespace ordano::filing
