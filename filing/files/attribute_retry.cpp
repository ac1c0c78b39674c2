#include "filing/files/attribute_retry.h"


#include "filing/files/network_retries.h"
#include "filing/store/store_path.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_errno.h"

namespace ordano::filing {

namespace {
// One more than an open gets.
constexpr int kNetworkTries = 11;
} // namespace

void set_attributes_with_retry(const std::string& path, unsigned attributes) {
    int tries = on_network_drive(path) ? kNetworkTries : 1;
    for (int attempt = 1;; ++attempt) {
        if (winsys::crt::_dos_setfileattr(path.c_str(), attributes) == 0) return;
        if (attempt >= tries || winsys::crt::doserrno_value() == kSharingViolation) return;
        pause_before_retry();
    }
}

} // namespace ordano::filing
