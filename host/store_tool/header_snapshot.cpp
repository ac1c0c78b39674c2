/*
 * Reads a header file into a list of records that can be searched afterwards. read_header_snapshot
 * opens the file, HandleSource hands its bytes to a HeaderReader, and records are gathered until
 * the reader reports the end. On a failure the result holds a problem and no partial snapshot.
 */
#include "host/store_tool/header_snapshot.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "filing/headers/header_reader.h"
#include "filing/store/store_path.h"
#include "winsys/dos/crt/crt_errno.h"
#include "winsys/dos/crt/crt_handle.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::store_tool {

namespace crt = winsys::crt;

namespace {

class HandleSource final : public filing::ChunkSource {
  public:
    explicit HandleSource(int handle) : handle_(handle) {}
    int read_at(long offset, char* into, unsigned count) override {
        // lseek returns the new position; anything else means the read would start in the wrong
        // place.
        if (crt::lseek(handle_, offset, 0) != offset) return -1;
        return crt::read(handle_, into, count);
    }

  private:
    int handle_;
};

} // namespace

// The pointer leads into records and is good until that vector changes. Null means absent, which
// text() cannot tell from an empty value.
const std::string* HeaderSnapshot::find(std::string_view keyword) const {
    for (const HeaderRecord& record : records) {
        if (filing::same_text_ignoring_case(record.keyword, keyword)) return &record.value;
    }
    return nullptr;
}

std::string HeaderSnapshot::text(std::string_view keyword) const {
    const std::string* value = find(keyword);
    return value ? *value : std::string();
}

SnapshotResult read_header_snapshot(const std::string& path) {
    SnapshotResult result;
    winsys::crt::Handle file(crt::sopen(path.c_str(), crt::o_rdonly | crt::o_binary, crt::sh_denywr));
    if (!file.valid()) {
        result.problem = SnapshotProblem::cannot_open;
        // Taken right after the failed open, before another call can replace it.
        result.dos_error = crt::doserrno_value();
        return result;
    }
    // The reader works in this buffer and through source, so both are declared before it and
    // outlive it.
    std::array<char, filing::kChunkSize + 1> buffer{};
    HandleSource source(file.get());
    filing::HeaderReader reader(source, buffer.data());
    HeaderSnapshot snapshot;
    for (;;) {
        switch (reader.next()) {
        case filing::HeaderReader::Step::end: result.snapshot = std::move(snapshot); return result;
        case filing::HeaderReader::Step::corrupt: result.problem = SnapshotProblem::corrupt; return result;
        case filing::HeaderReader::Step::failed: result.problem = SnapshotProblem::read_failed; return result;
        // Leaves the switch, not the loop; the record is read below.
        case filing::HeaderReader::Step::record: break;
        }
        // The keyword is copied before the value is read, so it does not depend on the reader's
        // buffer.
        HeaderRecord record{std::string(reader.keyword()), {}};
        if (!reader.value_pieces([&](std::string_view piece) { record.value += piece; })) {
            result.problem = SnapshotProblem::read_failed;
            return result;
        }
        snapshot.records.push_back(std::move(record));
    }
}

std::string readable_date(std::string_view value) {
    // "19930614093005" becomes "1993-06-14 09:30:05". Only length and digits are tested, so a
    // month 13 passes. The cast is needed because isdigit is undefined for negative char values.
    bool digits = value.size() == 14 &&
                  std::all_of(value.begin(), value.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (!digits) return std::string(value);
    std::string v(value);
    return v.substr(0, 4) + "-" + v.substr(4, 2) + "-" + v.substr(6, 2) + " " + v.substr(8, 2) + ":" +
           v.substr(10, 2) + ":" + v.substr(12, 2);
}

} // namespace ordano::store_tool
