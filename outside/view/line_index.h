// Where each line of a file starts, built in one streaming pass over its
// bytes. Lines end with CR LF, LF or CR; a last line without an end counts;
// an empty file has no lines. The index keeps one 32-bit offset a line, so
// its memory is what the file's size costs beyond a bounded cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ordano::outside::view {

class LineIndex {
  public:
    // The next bytes of the file, in order.
    void feed(std::span<const std::uint8_t> bytes);
    // How many bytes the whole file has, once some are fed: room is made for its lines.
    void expect_size(std::uint32_t total);
    // After the last bytes: drops the start of a line that would begin at the end.
    void finish();

    std::size_t line_count() const { return starts_.size(); }
    std::uint32_t line_start(std::size_t line) const { return starts_[line]; }
    // Where the next line starts (the file's size for the last one): the line
    // is the bytes between, less its end.
    std::uint32_t next_start(std::size_t line) const {
        return line + 1 < starts_.size() ? starts_[line + 1] : size_;
    }
    std::uint32_t size() const { return size_; }
    // The line holding `offset` (the last line for the end of the file).
    std::size_t line_of(std::uint32_t offset) const;
    // The most bytes a line has, its end included.
    std::uint32_t longest_line() const { return longest_; }

  private:
    void begin_line(std::uint32_t at);

    std::vector<std::uint32_t> starts_;
    std::uint32_t size_ = 0;
    std::uint32_t longest_ = 0;
    bool after_cr_ = false; // the last byte fed was a CR: an LF next belongs to it
};

// The bytes of a line without its end (CR LF, LF or CR).
std::span<const std::uint8_t> without_line_end(std::span<const std::uint8_t> line);

} // namespace ordano::outside::view
