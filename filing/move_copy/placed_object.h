// What moving or copying reads from the source header, and the records the
// new header gets from it.
#pragma once

#include <optional>
#include <string>

#include "filing/headers/header_changes.h"
#include "filing/headers/history_keywords.h"
#include "filing/kestfil_state.h"

namespace ordano::filing {

struct SourceValues {
    INT doc_type = kDocTypeNotSet;
    char type_id[15] = {};
    char editor_desc[41] = {};
    INT keep_dos_name = 0;
    INT icon_id = 0;
    char contents[13] = {};
    char position[2] = {};
    char obj_name[25] = {};
    // In the wastebasket: what it was called before.
    char old_obj_name[25] = {};
    char old_contents[13] = {};
    // Of moves into the wastebasket: the earlier backup copy's header.
    char waste_path[13] = {};
    // Of moves to the recorded old place.
    LONG old_location = 0;
    char old_path[67] = {};

    bool compartment() const { return is_compartment(doc_type); }
    // The contents belongs to the store and travels with the header.
    bool contents_follows() const { return position[0] == 'i'; }
    TypeKey type_key() const;
};

struct SourceReading {
    bool in_wastebasket = false;
    bool backup_path_wanted = false; // waste_path
    bool old_place_wanted = false;   // old_location, old_path
};

Done read_source_values(KestfilState& state, const std::string& header_path, const SourceReading& reading,
                        SourceValues& values);

// An earlier backup copy in the wastebasket that a new one replaces.
struct ReplacedCopy {
    std::string header_path;
    std::string contents_path; // empty when its contents cannot be found
    std::string obj_name;
};

// The copy the source's waste_path names, when it exists and is a copy of
// this very object (same old place, old name and old path).
std::optional<ReplacedCopy> replaced_backup_copy(KestfilState& state, const std::string& wastebasket,
                                                 const SourceValues& source, const Place& source_place);

struct NewHeader {
    PlacingMode mode = PlacingMode::move;
    std::string name;
    std::string contents;
    INT icon_id = 0;
    const char* description = nullptr;
    std::string editor_desc;
    std::string user;
    std::string owner; // of the destination compartment, when it has one
    bool network_destination = false;
    bool renamed = false;
    HistoryChange history;
};

// The records of the new header, in the order they are applied.
void add_new_header_changes(const SourceValues& source, const NewHeader& header, HeaderChanges& changes);

} // namespace ordano::filing
