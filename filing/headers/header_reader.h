// Hands out the records of a header file one at a time, reading the file in
// chunks of 511 bytes into the 512-byte work buffer. A record longer than the
// buffer is handed out as a sequence of value pieces. Independent of where
// the bytes come from, so that it can be exercised on its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ordano::filing {

constexpr unsigned kChunkSize = 511;

class ChunkSource {
  public:
    virtual ~ChunkSource() = default;
    // Up to `count` bytes from the absolute `offset`; -1 when the read fails.
    virtual int read_at(long offset, char* into, unsigned count) = 0;
};

class HeaderReader {
  public:
    enum class Step {
        record,  // keyword() and value pieces are available
        end,     // no more records (an incomplete last record is ignored)
        corrupt, // a full chunk without "="
        failed,  // the source failed
    };

    // `buffer` holds at least kChunkSize + 1 bytes.
    HeaderReader(ChunkSource& source, char* buffer) : source_(source), buffer_(buffer) {}

    Step next();
    // Valid until the next call of next() or value_pieces().
    std::string_view keyword() const { return keyword_; }
    // The value of the current record, piece by piece; false when the source
    // fails. Call at most once per record.
    bool value_pieces(const std::function<void(std::string_view)>& piece);

  private:
    bool fill(long offset);
    std::size_t find(char c, std::size_t from) const;
    std::size_t find_terminator(std::size_t from) const;
    Step take_long_record(std::size_t equals);

    ChunkSource& source_;
    char* buffer_;
    long window_offset_ = 0;  // file offset of buffer_[0]
    std::size_t window_length_ = 0;
    std::size_t cursor_ = 0;
    bool window_is_last_ = false; // the chunk read was short: the file ends in it
    bool filled_ = false;

    std::string_view keyword_;
    std::string long_keyword_;
    // The current record's value: inside the window, or as file offsets.
    bool value_in_window_ = true;
    std::size_t value_begin_ = 0, value_end_ = 0;
    long long_value_begin_ = 0, long_value_end_ = 0;
};

} // namespace ordano::filing
