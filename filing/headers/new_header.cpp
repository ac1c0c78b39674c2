/*
 * Settles a new header's content under a staging name first and only then tries the real one, so
 * that the rename is the step that publishes it.
 */
#include "filing/headers/new_header.h"

#include "filing/files/error_mapping.h"
#include "filing/headers/header_facts.h"
#include "filing/headers/header_file.h"
#include "filing/store/store_path.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::filing {

Done write_new_header(KestfilState& state, const std::string& path, std::span<KeywordEntry> entries,
                      const std::string* existing) {
    if (path_exists(path)) return failure(MessageId::already_exists);
    auto staging = set_extension(path, "$NH");
    if (!staging) return failure(staging.error());
    if (auto written = write_header_file(state, existing, &*staging, entries); !written) return written;
    if (winsys::crt::rename(staging->c_str(), path.c_str()) != 0) {
        // The name may have been taken since the first check; a second look tells that from any
        // other failed rename.
        MessageId why = path_exists(path) ? MessageId::already_exists : file_call_failed(state);
        winsys::crt::unlink(staging->c_str());
        return failure(why);
    }
    return {};
}

} // namespace ordano::filing
