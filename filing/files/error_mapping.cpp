#include "filing/files/error_mapping.h"

#include "winsys/dos/crt/crt_errno.h"

namespace ordano::filing {

namespace crt = winsys::crt;

MessageId message_for_errno(int errno_value) {
    switch (errno_value) {
    case crt::e_noent: return MessageId::not_found;
    case crt::e_acces: return MessageId::access_denied;
    case crt::e_exist: return MessageId::already_exists;
    case crt::e_inval: return MessageId::invalid_argument;
    case crt::e_mfile: return MessageId::too_many_open_files;
    case crt::e_nospc: return MessageId::disk_full;
    default: return MessageId::file_error;
    }
}

MessageId file_call_failed(KestfilState& state) {
    state.last_errno = crt::errno_value();
    return message_for_errno(state.last_errno);
}

} // namespace ordano::filing
