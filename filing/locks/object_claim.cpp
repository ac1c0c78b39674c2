#include "filing/locks/object_claim.h"

#include "filing/files/error_mapping.h"
#include "filing/files/network_retries.h"
#include "filing/headers/header_file.h"
#include "winsys/dos/crt/crt_errno.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::filing {

namespace crt = winsys::crt;

namespace {

// A claim lasts as long as another user's move of the object, contents
// copied across drives included.
constexpr int kClaimTries = 50;
// Readers hold a header for the moment of a read.
constexpr int kRemoveTries = 50;
// What DOS answers a rename onto a name that is taken.
constexpr std::uint16_t kAccessDenied = 5;

} // namespace

Outcome<ObjectClaim> ObjectClaim::take(KestfilState& state, const std::string& header_path) {
    for (int attempt = 1;; ++attempt) {
        auto opened = open_header_for_reading(state, header_path);
        if (!opened) return failure(opened.error());
        winsys::crt::Handle handle(*opened);
        if (crt::lseek(handle.get(), kClaimOffset, 0) < 0) return failure(file_call_failed(state));
        if (crt::locking(handle.get(), crt::lk_nblck, 1) == 0) return ObjectClaim(header_path, std::move(handle));
        // A host file nobody may write cannot carry the lock: the move goes on
        // unclaimed, and its end (the header's deletion) decides.
        if (crt::doserrno_value() != kLockViolation) return ObjectClaim(header_path, std::move(handle));
        if (attempt == kClaimTries) return failure(file_call_failed(state));
        handle.close();
        pause_before_retry();
    }
}

Outcome<ObjectClaim> ObjectClaim::publish(KestfilState& state, const std::string& aside,
                                          const std::string& header_path) {
    auto claim = take(state, aside);
    if (!claim) return failure(claim.error());
    if (crt::rename_held(claim->handle_.get(), aside.c_str(), header_path.c_str()) != 0) {
        if (crt::doserrno_value() == kAccessDenied) return failure(MessageId::already_exists);
        return failure(file_call_failed(state));
    }
    claim->path_ = header_path;
    return claim;
}

Done ObjectClaim::remove_header(KestfilState& state) {
    for (int attempt = 1;; ++attempt) {
        if (crt::unlink_held(handle_.get(), path_.c_str()) == 0) break;
        if (crt::doserrno_value() != kSharingViolation || attempt == kRemoveTries) {
            return failure(file_call_failed(state));
        }
        pause_before_retry();
    }
    handle_.close();
    return {};
}

} // namespace ordano::filing
