/*
 * Changes the lock flag and user count that a header carries in its `ref_count` record. An
 * operation opens the header with a deny-write share, scans for the record, computes the new field
 * without touching the file, and then writes six characters over the old ones, appends a record
 * where there is none, or has the whole header rewritten when the field has an unusable shape. The
 * handle stays open from the scan through an in-place write or an append, so the count read is
 * still the count being replaced.
 */
#include "filing/locks/lock_field.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>

#include "filing/files/error_mapping.h"
#include "filing/files/network_retries.h"
#include "filing/headers/header_file.h"
#include "filing/headers/keyword_writes.h"
#include "filing/store/store_path.h"
#include "filing/work_buffer.h"
#include "winsys/dos/crt/crt_errno.h"
#include "winsys/dos/crt/crt_handle.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::filing {

namespace crt = winsys::crt;

namespace {

// Giving back an open or a lock tries far longer: a release that is lost
// leaves the compartment counted in use until someone resets it.
constexpr int kReleaseOpenTries = 200;
constexpr std::string_view kKeyword = "ref_count=";
constexpr std::string_view kTerminator = ":\r\n";
constexpr std::size_t kFieldLength = 6;
// A record start, the keyword, the field and its colon.
constexpr std::size_t kMatchSpan = kTerminator.size() + kKeyword.size() + kFieldLength + 1;
constexpr unsigned kScanChunk = kWorkBufferSize - 1;
// Chunks overlap by the 20 bytes of `kMatchSpan` (3 + 10 + 6 + 1), so a record cut off by the end
// of one chunk is found whole, with the terminator before it, in the next. A larger step would
// lose records at the boundary.
constexpr unsigned kScanStep = kScanChunk - static_cast<unsigned>(kMatchSpan);
// The largest count that "%05d" prints in five digits; one more would lengthen the field and
// overwrite its colon.
constexpr int kMaxCount = 99999;

struct OpenedHeader {
    winsys::crt::Handle file;
    bool read_only = false;
};

bool gives_back(LockOperation operation) {
    return operation == LockOperation::unlock || operation == LockOperation::close || operation == LockOperation::reset;
}

// Read and write, denying others writing, with the network retries; a
// header we may not change is opened read-only. Another user still holding
// the header after the retries counts as holding the field (304).
Outcome<OpenedHeader> open_for_change(KestfilState& state, const std::string& path, LockOperation operation) {
    const int tries = gives_back(operation) ? kReleaseOpenTries : kNetworkOpenTries;
    for (int attempt = 1;; ++attempt) {
        int handle = crt::sopen(path.c_str(), crt::o_rdwr | crt::o_binary, crt::sh_denywr);
        if (handle >= 0) return OpenedHeader{winsys::crt::Handle(handle), false};
        // Only a sharing violation is waited out with a pause. Any other access refusal leaves the
        // loop at once for the read-only open, since retrying would not make the file writable;
        // the remaining errors are retried without a pause.
        const bool sharing = crt::doserrno_value() == kSharingViolation;
        if (crt::errno_value() == crt::e_acces && !sharing) break;
        if (attempt >= tries) {
            MessageId why = file_call_failed(state);
            return failure(sharing ? MessageId::compartment_locked : why);
        }
        if (sharing) pause_before_retry();
    }
    auto opened = open_header_for_reading(state, path);
    if (!opened) return failure(opened.error());
    return OpenedHeader{winsys::crt::Handle(*opened), true};
}

// Folds ASCII letters of `text` only, so `lower` must already be in small letters, and `text` must
// have at least as many characters as `lower`.
bool lower_equal(const char* text, std::string_view lower) {
    for (std::size_t i = 0; i < lower.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

struct FoundField {
    long offset = 0; // of the six characters
    std::string field;
};

// The first `ref_count` record (keyword in any case, at a record start), as
// readers take it; a keyword inside another record's value does not count.
Outcome<std::optional<FoundField>> find_field(KestfilState& state, int handle, char* buffer) {
    for (long base = 0;; base += kScanStep) {
        if (crt::lseek(handle, base, 0) != base) return failure(file_call_failed(state));
        int got = crt::read(handle, buffer, kScanChunk);
        if (got < 0) return failure(file_call_failed(state));
        buffer[got] = '\0';
        const auto length = static_cast<std::size_t>(got);
        for (std::size_t at = 0; at + kKeyword.size() + kFieldLength + 1 <= length; ++at) {
            // A keyword at the start of a later chunk has no terminator before it in the buffer
            // and is passed over here; the overlap means the previous chunk has already tested it.
            const bool record_start = (base == 0 && at == 0) ||
                                      (at >= kTerminator.size() &&
                                       std::memcmp(buffer + at - kTerminator.size(), kTerminator.data(), kTerminator.size()) == 0);
            if (!record_start || !lower_equal(buffer + at, kKeyword)) continue;
            const char* value = buffer + at + kKeyword.size();
            // Seven characters are copied, the field and the one behind it, so that the caller can
            // tell whether a colon follows. For a record at the very start of the file the offset
            // is 10, the length of the keyword.
            return std::optional<FoundField>(FoundField{base + static_cast<long>(at + kKeyword.size()),
                                                        std::string(value, kFieldLength + 1)});
        }
        if (got < static_cast<int>(kScanChunk)) return std::optional<FoundField>();
    }
}

bool well_formed(std::string_view field) {
    if (field.size() != kFieldLength) return false;
    for (char c : field) {
        if (c < '0' || c > '9') return false;
    }
    return field[0] == '0' || field[0] == '1';
}

Done write_all(KestfilState& state, int handle, std::string_view bytes) {
    int written = crt::write(handle, bytes.data(), static_cast<unsigned>(bytes.size()));
    if (written < 0) return failure(file_call_failed(state));
    // A short count without an error is how DOS reports a full disk, so it must count as a failure
    // too.
    if (static_cast<std::size_t>(written) != bytes.size()) return failure(MessageId::access_denied);
    return {};
}

} // namespace

LockChange changed_lock_field(std::string_view field, LockOperation operation) {
    if (field.empty()) field = kFreeLockField;
    // Six digits starting with 0 or 1 are required before std::stoi, which therefore cannot throw
    // here.
    if (!well_formed(field)) {
        // Only a reset can tell what a field of another shape should be.
        if (operation == LockOperation::reset) return {true, std::string(kFreeLockField)};
        return {};
    }
    const bool locked = field[0] == '1';
    int count = std::stoi(std::string(field.substr(1)));
    char flag = field[0];
    switch (operation) {
    case LockOperation::lock:
        if (locked || count != 0) return {};
        flag = '1';
        break;
    case LockOperation::open:
        if (locked) return {};
        // The count stops at both ends: opening "099999" leaves it as it is, and closing "000000"
        // gives "000000" rather than a negative number.
        count = std::min(count + 1, kMaxCount);
        break;
    // The count is kept, so "100000" becomes "000000" while an unlocked "000003" stays unchanged.
    case LockOperation::unlock: flag = '0'; break;
    case LockOperation::close:
        if (locked) return {};
        count = std::max(count - 1, 0);
        break;
    case LockOperation::reset: flag = '0'; count = 0; break;
    }
    char text[kFieldLength + 1];
    std::snprintf(text, sizeof text, "%c%05d", flag, count);
    return {true, text};
}

Done apply_lock_operation(KestfilState& state, const std::string& header_path, LockOperation operation,
                          bool any_drive) {
    if (!any_drive && !on_network_drive(header_path)) return {};
    auto buffer = WorkBuffer::lock(state);
    if (!buffer) return failure(buffer.error());
    auto opened = open_for_change(state, header_path, operation);
    if (!opened) return failure(opened.error());
    OpenedHeader header = std::move(*opened);
    auto found = find_field(state, header.file.get(), buffer->data());
    if (!found) return failure(found.error());

    if (*found) {
        const FoundField& at = **found;
        std::string_view field = std::string_view(at.field).substr(0, kFieldLength);
        const bool in_place = at.field[kFieldLength] == ':' && well_formed(field);
        // A field that cannot be changed in place is passed with all seven characters, which never
        // count as well formed, so only a reset gets through. "0000012" is thus refused to an
        // open, although its first six characters alone would pass as a count of 1.
        LockChange change = changed_lock_field(in_place ? field : at.field, operation);
        if (!change.allowed) return failure(MessageId::compartment_locked);
        // Checked after the precondition, so a locked compartment answers 304 even when its header
        // is read-only.
        if (header.read_only) return failure(MessageId::access_denied);
        if (!in_place) {
            // A field of another length cannot be changed in place: the
            // header is rewritten in one step instead.
            header.file.close();
            KeywordEntry entry = write_text_entry("ref_count", change.field.c_str());
            return write_header_file(state, &header_path, nullptr, std::span(&entry, 1));
        }
        if (crt::lseek(header.file.get(), at.offset, 0) != at.offset) return failure(file_call_failed(state));
        if (auto written = write_all(state, header.file.get(), change.field); !written) return written;
    } else {
        // A missing field counts as free, and a free field allows every operation, so `allowed`
        // needs no test. An open appends "000001"; a close still appends a record, with "000000".
        LockChange change = changed_lock_field({}, operation);
        if (header.read_only) return failure(MessageId::access_denied);
        if (crt::lseek(header.file.get(), 0, 2) < 0) return failure(file_call_failed(state));
        std::string record = std::string("ref_count=") + change.field + std::string(kTerminator);
        if (auto written = write_all(state, header.file.get(), record); !written) return written;
    }
    // The close is checked because a write can still fail at that point, and the caller must not
    // take the change as made.
    if (!header.file.close()) return failure(file_call_failed(state));
    return {};
}

} // namespace ordano::filing
