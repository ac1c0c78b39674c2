// The lock field of a compartment on a network drive: the `ref_count`
// record, a lock flag and a five-digit user count ("000000" free), changed
// in place under a deny-write share so that two users never change it at
// the same moment. On other drives every operation succeeds untouched.
#pragma once

#include <string>
#include <string_view>

#include "filing/kestfil_state.h"

namespace ordano::filing {

enum class LockOperation {
    lock,   // flag "0" and count 0: the flag becomes "1"
    open,   // flag "0": count plus 1
    unlock, // the flag becomes "0"
    close,  // flag "0": count minus 1, not below 0
    reset,  // "000000"
};

constexpr std::string_view kFreeLockField = "000000";

// 304 when the precondition fails (the field stays as it was) or another
// user holds the header past the network retries, 320 when the header
// cannot be changed or written. `any_drive`: on other drives too, for a
// field a header copied from a network drive brought along.
Done apply_lock_operation(KestfilState& state, const std::string& header_path, LockOperation operation,
                          bool any_drive = false);

// The field after `operation`, or nothing when its precondition fails; a
// missing field (empty) is taken as "000000".
struct LockChange {
    bool allowed = false;
    std::string field;
};
LockChange changed_lock_field(std::string_view field, LockOperation operation);

} // namespace ordano::filing
