#include "filing/headers/header_reader.h"

#include <algorithm>
#include <cstring>

namespace ordano::filing {

namespace {
constexpr char kTerminator[] = ":\r\n";
constexpr std::size_t kTerminatorLength = 3;
} // namespace

bool HeaderReader::fill(long offset) {
    int got = source_.read_at(offset, buffer_, kChunkSize);
    if (got < 0) return false;
    window_offset_ = offset;
    window_length_ = static_cast<std::size_t>(got);
    buffer_[window_length_] = '\0';
    window_is_last_ = window_length_ < kChunkSize;
    cursor_ = 0;
    filled_ = true;
    return true;
}

std::size_t HeaderReader::find(char c, std::size_t from) const {
    if (from >= window_length_) return std::string_view::npos;
    const void* at = std::memchr(buffer_ + from, c, window_length_ - from);
    return at == nullptr ? std::string_view::npos : static_cast<std::size_t>(static_cast<const char*>(at) - buffer_);
}

std::size_t HeaderReader::find_terminator(std::size_t from) const {
    std::string_view window(buffer_, window_length_);
    return from > window.size() ? std::string_view::npos : window.find(kTerminator, from, kTerminatorLength);
}

HeaderReader::Step HeaderReader::next() {
    if (!filled_ && !fill(0)) return Step::failed;
    for (bool refilled = false;; refilled = true) {
        std::size_t equals = find('=', cursor_);
        std::size_t terminator = equals == std::string_view::npos ? equals : find_terminator(equals + 1);
        if (terminator != std::string_view::npos) {
            keyword_ = std::string_view(buffer_ + cursor_, equals - cursor_);
            value_in_window_ = true;
            value_begin_ = equals + 1;
            value_end_ = terminator;
            cursor_ = terminator + kTerminatorLength;
            return Step::record;
        }
        if (window_is_last_) return Step::end;
        if (refilled) {
            // A fresh full chunk from the record's start: without "=" the
            // file is not a header; with one, the record outgrows the buffer.
            if (equals == std::string_view::npos) return Step::corrupt;
            return take_long_record(equals);
        }
        if (!fill(window_offset_ + static_cast<long>(cursor_))) return Step::failed;
    }
}

HeaderReader::Step HeaderReader::take_long_record(std::size_t equals) {
    long_keyword_.assign(buffer_, equals);
    long_value_begin_ = window_offset_ + static_cast<long>(equals) + 1;
    // Look ahead for the terminator; the last two bytes of each chunk are
    // read again, as a terminator may straddle two chunks.
    long at = window_offset_ + static_cast<long>(window_length_) - 2;
    for (;;) {
        if (!fill(at)) return Step::failed;
        std::size_t terminator = find_terminator(0);
        if (terminator != std::string_view::npos) {
            long_value_end_ = at + static_cast<long>(terminator);
            break;
        }
        if (window_is_last_) return Step::end;
        at += static_cast<long>(window_length_) - 2;
    }
    keyword_ = long_keyword_;
    value_in_window_ = false;
    // The next record starts behind the terminator; the window is read anew.
    window_offset_ = long_value_end_ + static_cast<long>(kTerminatorLength);
    window_length_ = 0;
    cursor_ = 0;
    window_is_last_ = false;
    return Step::record;
}

bool HeaderReader::value_pieces(const std::function<void(std::string_view)>& piece) {
    if (value_in_window_) {
        piece(std::string_view(buffer_ + value_begin_, value_end_ - value_begin_));
        return true;
    }
    long saved_offset = window_offset_;
    for (long at = long_value_begin_; at < long_value_end_;) {
        unsigned wanted = static_cast<unsigned>(std::min<long>(kChunkSize, long_value_end_ - at));
        int got = source_.read_at(at, buffer_, wanted);
        if (got <= 0) return false;
        piece(std::string_view(buffer_, static_cast<std::size_t>(got)));
        at += got;
    }
    // Nothing of the window is left in the buffer: the next call reads anew.
    window_offset_ = saved_offset;
    window_length_ = 0;
    cursor_ = 0;
    window_is_last_ = false;
    return true;
}

} // namespace ordano::filing
