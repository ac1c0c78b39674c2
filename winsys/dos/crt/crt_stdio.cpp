/*
 * Puts one byte buffer per stream in front of a DOS handle. Calls are checked against the calling
 * task's list of open streams, then move bytes through get or put, which translate line ends and
 * switch the stream between reading and writing; a binary fread copies runs straight out of the
 * buffer. The low_ helpers make the file system calls and record errors in the task. While
 * reading, the handle can be ahead of the caller, and while writing behind, so a seek or close has
 * to come after flush_stream.
 */
#include "winsys/dos/crt/crt_stdio.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "winsys/dos/crt/crt_errno.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/dos/crt/runtime_access.h"

namespace winsys::crt {

namespace {
constexpr std::size_t kBufferSize = 4096;
// Lies outside 0 to 255, the range in which bytes are returned, so a 0xFF byte in a file comes
// back as 255 and is not taken for the end.
constexpr int kEof = -1;
constexpr int kCtrlZ = 0x1A;
} // namespace

// The buffer holds the file's raw bytes: reading translates as bytes leave
// it, writing as they enter, so the file position is always exact.
struct FILE {
    dos::DosFileSystem* fs = nullptr; // where the handle lives, so that a
    dos::TaskDosState* task = nullptr; // task's end can flush without a context
    int handle = -1;
    bool append = false;
    bool text = true;
    bool readable = false;
    bool writable = false;
    // One buffer serves both directions, so start flushes before this changes; none means nothing
    // is buffered.
    enum class Direction { none, reading, writing } direction = Direction::none;
    // While writing, its size is the count of bytes still to be stored. While reading, only the
    // part from next up to filled counts.
    std::vector<std::uint8_t> buffer;
    std::size_t next = 0;   // reading: next raw byte in the buffer
    std::size_t filled = 0; // reading: raw bytes in the buffer
    bool at_end = false;
    bool failed = false;
};

namespace {

std::uint16_t dos_handle(const FILE& stream) { return static_cast<std::uint16_t>(stream.handle); }

// Raw bytes to the handle; the count stored, or -1.
int low_write(FILE& stream, const std::uint8_t* data, std::size_t count) {
    // Done before each write, not once at opening, so that data added through another handle since
    // then is not overwritten.
    if (stream.append) {
        if (auto end = stream.fs->seek(*stream.task, dos_handle(stream), 0, dos::SeekOrigin::end); !end) {
            return detail::failed(*stream.task, end.error());
        }
    }
    auto written = stream.fs->write(*stream.task, dos_handle(stream), {data, count});
    if (!written) return detail::failed(*stream.task, written.error());
    // flush_stream passes at least one byte, so a count of 0 cannot be success and is reported as
    // a lack of space.
    if (*written == 0) return detail::failed_with_errno(*stream.task, e_nospc, 39);
    return static_cast<int>(*written);
}

int low_read(FILE& stream, std::uint8_t* data, std::size_t count) {
    auto got = stream.fs->read(*stream.task, dos_handle(stream), {data, count});
    if (!got) return detail::failed(*stream.task, got.error());
    return static_cast<int>(*got);
}

long low_seek(FILE& stream, long offset, int origin) {
    // A long may be wider than the 32 bits passed on below, so an offset that does not fit is
    // refused instead of being cut down by the cast.
    if (origin < 0 || origin > 2 || offset < INT32_MIN || offset > INT32_MAX) {
        return detail::failed_with_errno(*stream.task, e_inval);
    }
    auto position = stream.fs->seek(*stream.task, dos_handle(stream), static_cast<std::int32_t>(offset),
                                    static_cast<dos::SeekOrigin>(origin));
    if (!position) return detail::failed(*stream.task, position.error());
    return static_cast<long>(*position);
}

int low_close(FILE& stream) {
    if (auto closed = stream.fs->close(*stream.task, dos_handle(stream)); !closed) {
        return detail::failed(*stream.task, closed.error());
    }
    return 0;
}

// The task's open streams.
class Streams final : public dos::RuntimeState {
  public:
    ~Streams() override {
        for (auto& stream : open_) {
            flush_stream(*stream);
            low_close(*stream);
        }
    }
    FILE* add(std::unique_ptr<FILE> stream) {
        open_.push_back(std::move(stream));
        return open_.back().get();
    }
    // Compares addresses only and never looks inside the stream, so a pointer that was already
    // closed can be asked about.
    bool owns(const FILE* stream) const {
        return std::any_of(open_.begin(), open_.end(), [&](const auto& s) { return s.get() == stream; });
    }
    void drop(FILE* stream) {
        open_.remove_if([&](const auto& s) { return s.get() == stream; });
    }
    static int flush_stream(FILE& stream);

  private:
    std::list<std::unique_ptr<FILE>> open_;
};

// Makes the list on the task's first use of streams. The cast is unchecked: the task's runtime
// slot must hold a Streams and nothing else.
Streams& streams() {
    dos::TaskDosState& task = detail::runtime().task;
    if (task.runtime == nullptr) task.runtime = std::make_unique<Streams>();
    return static_cast<Streams&>(*task.runtime);
}

// Leaves the buffer empty and without a direction. Pending output is written; unread input is
// given back by seeking backwards. With 4096 bytes filled and 100 taken the seek is -3996, so a
// handle at 4096 returns to 100. The result is kEof only when a write fails, and the unwritten
// rest is then dropped.
int Streams::flush_stream(FILE& stream) {
    if (stream.direction == FILE::Direction::writing) {
        std::size_t done = 0;
        // A write may store only part of the data; the rest is offered again from where it
        // stopped.
        while (done < stream.buffer.size()) {
            int put = low_write(stream, stream.buffer.data() + done, stream.buffer.size() - done);
            if (put <= 0) {
                stream.failed = true;
                stream.buffer.clear();
                stream.direction = FILE::Direction::none;
                return kEof;
            }
            done += static_cast<std::size_t>(put);
        }
        stream.buffer.clear();
    } else if (stream.direction == FILE::Direction::reading && stream.next < stream.filled) {
        // Give back what was read ahead.
        low_seek(stream, -static_cast<long>(stream.filled - stream.next), SEEK_CUR);
    }
    stream.buffer.clear();
    stream.next = stream.filled = 0;
    stream.direction = FILE::Direction::none;
    return 0;
}

bool valid(FILE* stream) { return stream != nullptr && streams().owns(stream); }

// The next raw byte, or kEof.
int raw_get(FILE& stream) {
    if (stream.next == stream.filled) {
        stream.buffer.resize(kBufferSize);
        int got = low_read(stream, stream.buffer.data(), kBufferSize);
        if (got < 0) stream.failed = true;
        stream.next = 0;
        stream.filled = got > 0 ? static_cast<std::size_t>(got) : 0;
        if (stream.filled == 0) return kEof;
    }
    return stream.buffer[stream.next++];
}

// Has to succeed before the buffer is used in a direction. It checks that the mode allows it and
// flushes if the stream was going the other way, so reads and writes can be mixed without an fseek
// between them.
bool start(FILE& stream, FILE::Direction direction) {
    if (direction == FILE::Direction::reading ? !stream.readable : !stream.writable) {
        stream.failed = true;
        stream.task->crt_errno = e_badf;
        return false;
    }
    if (stream.direction != direction) {
        if (Streams::flush_stream(stream) != 0) return false;
        stream.direction = direction;
    }
    return true;
}

int get(FILE& stream) {
    if (stream.at_end || !start(stream, FILE::Direction::reading)) return kEof;
    int c = raw_get(stream);
    if (stream.text && c == kCtrlZ) {
        --stream.next; // the file ends here, however often it is read
        c = kEof;
    } else if (stream.text && c == '\r') {
        // CR LF becomes one LF; a CR alone is returned and the byte after it put back. Stepping
        // back works even when the CR was the last byte in the buffer, because the refill then
        // leaves next at 1.
        int after = raw_get(stream);
        if (after == '\n') c = '\n';
        else if (after != kEof) --stream.next;
    }
    if (c == kEof) stream.at_end = true;
    return c;
}

bool put(FILE& stream, std::uint8_t c) {
    if (!start(stream, FILE::Direction::writing)) return false;
    if (stream.text && c == '\n') stream.buffer.push_back('\r');
    stream.buffer.push_back(c);
    // A line feed in text mode adds two bytes, so the size can jump over the limit, from 4095 to
    // 4097, and a test for equality would miss it.
    if (stream.buffer.size() >= kBufferSize) return Streams::flush_stream(stream) == 0;
    return true;
}

FILE* open_stream(const char* path, const char* mode, int shflag) {
    auto [fs, task] = detail::runtime();
    if (path == nullptr || mode == nullptr) {
        detail::failed_with_errno(task, e_inval);
        return nullptr;
    }
    auto stream = std::make_unique<FILE>();
    stream->fs = &fs;
    stream->task = &task;
    int oflag = 0;
    switch (mode[0]) {
    case 'r': oflag = o_rdonly; stream->readable = true; break;
    case 'w': oflag = o_wronly | o_creat | o_trunc; stream->writable = true; break;
    case 'a': oflag = o_wronly | o_creat; stream->writable = stream->append = true; break;
    default: detail::failed_with_errno(task, e_inval); return nullptr;
    }
    // Of b and t the last one counts. For "w+" the flags go from 0x0301 to 0x0302: o_creat and
    // o_trunc stay, only the access part changes.
    for (const char* flag = mode + 1; *flag != '\0'; ++flag) {
        if (*flag == '+') {
            oflag = (oflag & ~(o_rdonly | o_wronly)) | o_rdwr;
            stream->readable = stream->writable = true;
        } else if (*flag == 'b') {
            stream->text = false;
        } else if (*flag == 't') {
            stream->text = true;
        } else {
            detail::failed_with_errno(task, e_inval);
            return nullptr;
        }
    }
    // The stream translates itself; the handle below is binary.
    stream->handle = crt::sopen(path, oflag | o_binary, shflag, s_iread | s_iwrite);
    if (stream->handle < 0) return nullptr;
    return streams().add(std::move(stream));
}

} // namespace

FILE* fopen(const char* path, const char* mode) { return open_stream(path, mode, sh_compat); }

FILE* _fsopen(const char* path, const char* mode, int shflag) { return open_stream(path, mode, shflag); }

int fclose(FILE* stream) {
    if (!valid(stream)) return kEof;
    // The handle is closed and the stream dropped even when the flush fails. The drop comes last
    // because it frees the object that the other steps use.
    int flushed = Streams::flush_stream(*stream);
    int closed = low_close(*stream);
    streams().drop(stream);
    return flushed == 0 && closed == 0 ? 0 : kEof;
}

int fflush(FILE* stream) {
    if (!valid(stream)) return kEof;
    return Streams::flush_stream(*stream);
}

int fgetc(FILE* stream) { return valid(stream) ? get(*stream) : kEof; }

int fputc(int c, FILE* stream) {
    if (!valid(stream)) return kEof;
    // Returns the byte as unsigned: fputc(-1) writes 0xFF and returns 255, not kEof.
    return put(*stream, static_cast<std::uint8_t>(c)) ? static_cast<std::uint8_t>(c) : kEof;
}

// Stores at most size - 1 characters, line feed included, and a closing zero. With size 4, "hello"
// gives "hel" and the next call "lo". If the end comes after some characters, they are still
// returned.
char* fgets(char* buffer, int size, FILE* stream) {
    if (!valid(stream) || buffer == nullptr || size <= 0) return nullptr;
    int length = 0;
    while (length < size - 1) {
        int c = get(*stream);
        if (c == kEof) break;
        buffer[length++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buffer[length] = '\0';
    return length == 0 ? nullptr : buffer;
}

// Success means the items were taken into the buffer; a write error may show only at fflush or
// fclose.
std::size_t fwrite(const void* buffer, std::size_t size, std::size_t count, FILE* stream) {
    if (!valid(stream) || buffer == nullptr || size == 0) return 0;
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    std::size_t total = size * count;
    for (std::size_t i = 0; i < total; ++i) {
        if (!put(*stream, bytes[i])) return i / size;
    }
    return count;
}

int fputs(const char* text, FILE* stream) {
    if (text == nullptr) return kEof;
    std::size_t length = std::strlen(text);
    return fwrite(text, 1, length, stream) == length ? 0 : kEof;
}

int vfprintf(FILE* stream, const char* format, std::va_list arguments) {
    if (!valid(stream) || format == nullptr) return -1;
    std::va_list copy;
    // The first pass only measures and uses up its argument list, so it gets a copy and the
    // original is left for the second pass.
    va_copy(copy, arguments);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) return -1;
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.resize(static_cast<std::size_t>(length));
    return fwrite(text.data(), 1, text.size(), stream) == text.size() ? length : -1;
}

int fprintf(FILE* stream, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    int written = vfprintf(stream, format, arguments);
    va_end(arguments);
    return written;
}

std::size_t fread(void* buffer, std::size_t size, std::size_t count, FILE* stream) {
    if (!valid(stream) || buffer == nullptr || size == 0) return 0;
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    std::size_t total = size * count;
    std::size_t got = 0;
    if (!stream->text && !stream->at_end && start(*stream, FILE::Direction::reading)) {
        // Binary: whole runs out of the buffer.
        while (got < total) {
            // raw_get refills the buffer and also takes one byte, which is stored here; the next
            // round copies from the rest.
            if (stream->next == stream->filled) {
                int c = raw_get(*stream);
                if (c == kEof) {
                    stream->at_end = true;
                    break;
                }
                bytes[got++] = static_cast<std::uint8_t>(c);
                continue;
            }
            std::size_t run = std::min(total - got, stream->filled - stream->next);
            std::memcpy(bytes + got, stream->buffer.data() + stream->next, run);
            stream->next += run;
            got += run;
        }
        return got / size;
    }
    while (got < total) {
        int c = get(*stream);
        if (c == kEof) break;
        bytes[got++] = static_cast<std::uint8_t>(c);
    }
    // Bytes of an incomplete last item are delivered but not counted: 10 bytes with size 4 return
    // 2.
    return got / size;
}

int fseek(FILE* stream, long offset, int origin) {
    if (!valid(stream)) return -1;
    // Pending output belongs at the old position, and SEEK_CUR must count from what the caller has
    // read, not from the end of the read-ahead.
    if (Streams::flush_stream(*stream) != 0) return -1;
    if (low_seek(*stream, offset, origin) < 0) return -1;
    stream->at_end = false;
    return 0;
}

long ftell(FILE* stream) {
    if (!valid(stream)) return -1;
    long position = low_seek(*stream, 0, SEEK_CUR);
    if (position < 0) return -1;
    // Works without flushing: after a fill of 4096 bytes with 10 taken, 4096 - 4086 gives 10. When
    // writing, 20 bytes pending at handle position 100 give 120.
    if (stream->direction == FILE::Direction::reading) return position - static_cast<long>(stream->filled - stream->next);
    if (stream->direction == FILE::Direction::writing) return position + static_cast<long>(stream->buffer.size());
    return position;
}

int feof(FILE* stream) { return valid(stream) && stream->at_end ? 1 : 0; }
int ferror(FILE* stream) { return valid(stream) && stream->failed ? 1 : 0; }

void clearerr(FILE* stream) {
    if (!valid(stream)) return;
    stream->failed = false;
    // A text stream that stopped at a Ctrl-Z ends there again on the next read, because get left
    // that byte in the buffer.
    stream->at_end = false;
}

int fileno(FILE* stream) { return valid(stream) ? stream->handle : -1; }

} // namespace winsys::crt
