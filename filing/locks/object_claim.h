// A move's claim on the object it takes away: its header held open (readers
// still get in) with a lock on one byte past any header's end, which one
// user at a time can hold. Two users moving, deleting or restoring one
// object at once cannot both succeed: the second waits for the first and
// then finds the object gone. The claim ends with its handle, also when the
// process dies, so nothing is left to clear after a crash.
#pragma once

#include <string>

#include "filing/kestfil_state.h"
#include "filing/message_ids.h"
#include "winsys/dos/crt/crt_handle.h"

namespace ordano::filing {

// The claimed byte: far past the end of any header, below the top of DOS offsets.
inline constexpr long kClaimOffset = 0x7FFF'0000L;

class ObjectClaim {
  public:
    // 326 when the header is gone, 320 when another user still holds the
    // object after the retries.
    static Outcome<ObjectClaim> take(KestfilState& state, const std::string& header_path);

    // A new header written aside, claimed and then renamed into place in one
    // step, so that nobody takes the object on before its move is done; 302
    // when another user took the name meanwhile.
    static Outcome<ObjectClaim> publish(KestfilState& state, const std::string& aside,
                                        const std::string& header_path);

    // Deletes the claimed header, waiting out readers for a moment; 326 when
    // the file of that name is no longer the claimed one.
    Done remove_header(KestfilState& state);

  private:
    ObjectClaim(std::string path, winsys::crt::Handle handle) : path_(std::move(path)), handle_(std::move(handle)) {}

    std::string path_;
    winsys::crt::Handle handle_;
};

} // namespace ordano::filing
