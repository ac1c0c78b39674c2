// The message ids the filing library leaves as its last error (the message
// table's numbers), and the status type its inner code carries them in.
#pragma once

#include "winsys/base/context/result.h"
#include "winsys/win16_types.h"

namespace ordano::filing {

enum class MessageId : WORD {
    none = 0,
    temp_path_too_long = 300,
    contents_missing = 301,
    already_exists = 302,
    not_a_compartment_or_level = 303,
    compartment_locked = 304,
    drive_not_selectable = 305,
    invalid_name = 306,
    out_of_memory = 307,
    keyword_list = 308,
    name_taken = 309,
    access_denied = 320,
    no_recorded_place = 321,
    disk_full = 322,
    no_unique_name = 323,
    invalid_argument = 324,
    path_too_long = 325,
    not_found = 326,
    file_error = 327,
    destination_missing = 328,
    too_many_open_files = 329,
    target_inside_source = 330,
    corrupt_header = 340,
    editor_not_set_up = 385,
    source_contents_unknown = 401,
    // A warning beside success: the object was made from a copy, the source stayed.
    source_kept_warning = 460,
};

constexpr WORD message_number(MessageId id) { return static_cast<WORD>(id); }

template <typename T>
using Outcome = winsys::Result<T, MessageId>;
using Done = winsys::Status<MessageId>;

inline winsys::Failure<MessageId> failure(MessageId id) { return winsys::fail(id); }

} // namespace ordano::filing
