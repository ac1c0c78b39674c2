// Writing through a C runtime handle, all or nothing reported.
#pragma once

#include "winsys/dos/crt/crt_handle.h"

namespace ordano::config {

// Writes all of `text`; false on an error or a short write (disk full).
inline bool write_all(const winsys::crt::Handle& file, const char* text, unsigned length) {
    int written = winsys::crt::write(file.get(), text, length);
    return written >= 0 && static_cast<unsigned>(written) == length;
}

} // namespace ordano::config
