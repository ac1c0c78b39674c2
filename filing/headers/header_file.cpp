#include "filing/headers/header_file.h"


#include "filing/files/attribute_retry.h"
#include "filing/files/error_mapping.h"
#include "filing/files/network_retries.h"
#include "filing/files/writability.h"
#include "filing/headers/header_reader.h"
#include "filing/headers/header_records.h"
#include "filing/store/store_path.h"
#include "filing/work_buffer.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_errno.h"
#include "winsys/dos/crt/crt_handle.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::filing {

namespace crt = winsys::crt;

namespace {

class FileChunkSource final : public ChunkSource {
  public:
    explicit FileChunkSource(int handle) : handle_(handle) {}
    int read_at(long offset, char* into, unsigned count) override {
        if (offset != position_ && crt::lseek(handle_, offset, 0) != offset) return -1;
        int got = crt::read(handle_, into, count);
        position_ = got >= 0 ? offset + got : -1;
        return got;
    }

  private:
    int handle_;
    long position_ = 0;
};

MessageId reason(KestfilState& state, ReadStop stop) {
    switch (stop) {
    case ReadStop::source_failed: return file_call_failed(state);
    case ReadStop::corrupt: return MessageId::corrupt_header;
    case ReadStop::bad_date: return MessageId::none;
    case ReadStop::wrong_kind: return MessageId::invalid_argument;
    }
    return MessageId::file_error;
}

// Copies the records of `input` to `output`, each record of an entry's
// keyword replaced by the entry the first time and dropped after; then
// appends the entries not yet written.
Done copy_records(KestfilState& state, HeaderReader* input, RecordWriter& output, std::span<KeywordEntry> entries) {
    for (KeywordEntry& entry : entries) entry.done = FALSE;
    while (input != nullptr) {
        HeaderReader::Step step = input->next();
        if (step == HeaderReader::Step::end) break;
        if (step == HeaderReader::Step::corrupt) return failure(MessageId::corrupt_header);
        if (step == HeaderReader::Step::failed) return failure(file_call_failed(state));
        if (KeywordEntry* entry = open_entry_for(entries, input->keyword())) {
            entry->done = TRUE;
            if (auto written = output.write_entry(*entry); !written) return written;
        } else if (!any_entry_for(entries, input->keyword())) {
            bool source_failed = false;
            if (auto written = output.write_record(input->keyword(), *input, source_failed); !written)
                return failure(source_failed ? file_call_failed(state) : written.error());
        }
    }
    for (KeywordEntry& entry : entries) {
        if (entry.done) continue;
        entry.done = TRUE;
        if (auto written = output.write_entry(entry); !written) return written;
    }
    return {};
}

void hide_header(const KestfilState& state, const std::string& path) {
    if (state.configuration().hide_header_files()) set_attributes_with_retry(path, crt::a_hidden | crt::a_arch);
}

// Only over a header that is still there: another user may have moved it
// away since it was read, and putting it back would leave a header without
// its contents. `reading` is the handle the old header was read through,
// still open: denying others writing until the new header stands, it keeps
// another user's change of the lock field from being overwritten.
Done replace_atomically(KestfilState& state, const std::string& source, const std::string& target, int reading) {
    if (crt::replace_existing(source.c_str(), target.c_str(), reading) != 0) return failure(file_call_failed(state));
    return {};
}

} // namespace

Outcome<int> open_header_for_reading(KestfilState& state, const std::string& path) {
    int tries = on_network_drive(path) ? kNetworkOpenTries : 1;
    for (int attempt = 1;; ++attempt) {
        int handle = crt::sopen(path.c_str(), crt::o_rdonly | crt::o_binary, crt::sh_denywr);
        if (handle >= 0) return handle;
        if (attempt >= tries) return failure(file_call_failed(state));
        if (crt::doserrno_value() == kSharingViolation) pause_before_retry();
    }
}

Done read_header_file(KestfilState& state, const std::string& path, std::span<KeywordEntry> entries,
                      bool keep_corrupt) {
    auto buffer = WorkBuffer::lock(state);
    if (!buffer) return failure(buffer.error());
    auto opened = open_header_for_reading(state, path);
    if (!opened) return failure(opened.error());
    winsys::crt::Handle file(*opened);
    FileChunkSource source(file.get());
    HeaderReader reader(source, buffer->data());
    auto read = read_records(reader, entries);
    file.close();
    if (read) return {};
    MessageId why = reason(state, read.error());
    // Not a header: what it described stays as a plain DOS file.
    if (why == MessageId::corrupt_header && !keep_corrupt) crt::unlink(path.c_str());
    return failure(why);
}

Done write_header_file(KestfilState& state, const std::string* existing, const std::string* made,
                       std::span<KeywordEntry> entries) {
    if (existing == nullptr && made == nullptr) return failure(MessageId::invalid_argument);
    auto buffer = WorkBuffer::lock(state);
    if (!buffer) return failure(buffer.error());

    const bool in_place = made == nullptr;
    std::string output_path;
    winsys::crt::Handle output;
    if (in_place) {
        if (auto writable = test_writable(*existing); !writable) return writable;
        auto temporary = make_temporary_file_beside(*existing);
        if (!temporary) return failure(temporary.error());
        output_path = *temporary;
        output = winsys::crt::Handle(crt::sopen(output_path.c_str(), crt::o_rdwr | crt::o_binary, crt::sh_denyrw));
        if (!output.valid()) {
            MessageId why = file_call_failed(state);
            crt::unlink(output_path.c_str());
            return failure(why);
        }
    } else {
        output_path = *made;
        output = winsys::crt::Handle(crt::sopen(output_path.c_str(), crt::o_creat | crt::o_excl | crt::o_rdwr | crt::o_binary,
                                       crt::sh_denyrw, crt::s_iread | crt::s_iwrite));
        if (!output.valid()) return failure(file_call_failed(state));
    }
    auto discard_output = [&](MessageId why) -> Done {
        output.close();
        crt::unlink(output_path.c_str());
        return failure(why);
    };

    winsys::crt::Handle input;
    if (existing != nullptr) {
        auto opened = open_header_for_reading(state, *existing);
        if (!opened) return discard_output(opened.error());
        input = winsys::crt::Handle(*opened);
    }
    FileChunkSource source(input.get());
    HeaderReader reader(source, buffer->data());
    RecordWriter writer(output.get());
    auto copied = copy_records(state, existing ? &reader : nullptr, writer, entries);
    if (!in_place || !copied) input.close();
    if (!copied) {
        if (copied.error() == MessageId::corrupt_header) crt::unlink(existing->c_str());
        return discard_output(copied.error());
    }
    if (!output.close()) return discard_output(file_call_failed(state));

    if (in_place) {
        // One step on the host: a crash leaves the old header or the new one.
        auto replaced = replace_atomically(state, output_path, *existing, input.get());
        input.close();
        if (!replaced) {
            crt::unlink(output_path.c_str());
            return replaced;
        }
    }
    hide_header(state, in_place ? *existing : *made);
    return {};
}

} // namespace ordano::filing
