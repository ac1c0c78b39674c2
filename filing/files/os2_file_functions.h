// The OS/2 platform library's file functions, loaded by name for the
// duration of one primitive. Each returns 0 or a message id; 327 when the
// library or the function cannot be had.
#pragma once

#include "filing/message_ids.h"

namespace ordano::filing {

bool os2_mode();

Done os2_copy(const char* from, const char* to, INT kind);
Done os2_delete(const char* path);
Done os2_rename(const char* from, const char* to);
Done os2_remove_directory(const char* path);

} // namespace ordano::filing
