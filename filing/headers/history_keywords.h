// The history an object's header keeps of its places: where it came from
// (old_location, old_path, so that filing and restoring can take it back),
// when and by whom it was filed or put into the wastebasket, and the
// creation and access records a move or copy renews.
#pragma once

#include <string>

#include "filing/headers/header_changes.h"
#include "winsys/win16_types.h"

namespace ordano::filing {

struct Place {
    WORD location = 0;
    INT archive_no = 0;
    std::string path; // within the location; for a source without its object's own name

    bool wastebasket() const;
    bool drive() const;
    bool archive() const;
    bool desktop() const;
    bool desktop_top_level() const;
    bool desktop_compartment() const;
    // old_location's value: archive number times 65536 plus the kind.
    LONG location_id() const;
};

enum class PlacingMode : char { move = 'm', copy = 'c', backup = 'o' };

struct HistoryChange {
    PlacingMode mode = PlacingMode::move;
    Place source;
    Place destination;
    std::string user;
    std::string source_name;     // the name the object had at its source
    std::string source_contents; // and its contents name there
};

// Adds the history records of placing an object (after the name, contents,
// icon, type and lock records, which the caller sets first).
void add_history_changes(const HistoryChange& change, HeaderChanges& changes);

} // namespace ordano::filing
