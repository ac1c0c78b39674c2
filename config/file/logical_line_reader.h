// Reads a text file of the configuration file's syntax (in text mode)
// logical line by logical line: a backslash right before the line end joins
// the next physical line on. A logical line keeps at most 1041 characters;
// anything beyond is dropped, and a NUL byte ends its physical line.
//
// The system tables and conversion tables are split by split_logical_lines
// (config/system/logical_lines.h) instead, with the same joining and cutting
// but other rules, because their files are read whole and kept as bytes: the
// reader takes its lines through a text-mode stream (CR LF and Ctrl-Z are the
// runtime's business), cuts a physical line at a NUL byte (and a backslash
// after the NUL does not join), and always reads a last line without a line
// end; the splitter drops a CR before the LF itself, keeps NUL bytes, and
// reads an unended last line only when its rules say so.
#pragma once

#include <optional>
#include <string>

#include "winsys/dos/crt/crt_stdio.h"

namespace ordano::config {

class TextFile {
  public:
    TextFile() = default;
    explicit TextFile(winsys::crt::FILE* stream) : stream_(stream) {}
    ~TextFile() { close(); }
    TextFile(TextFile&& other) noexcept : stream_(other.stream_) { other.stream_ = nullptr; }
    TextFile& operator=(TextFile&& other) noexcept {
        if (this != &other) {
            close();
            stream_ = other.stream_;
            other.stream_ = nullptr;
        }
        return *this;
    }
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    bool is_open() const { return stream_ != nullptr; }
    winsys::crt::FILE* stream() const { return stream_; }
    void close();

  private:
    winsys::crt::FILE* stream_ = nullptr;
};

// The next logical line without its line end; nullopt at the end of the file
// or on a read error (see `failed`).
std::optional<std::string> read_logical_line(const TextFile& file);
bool failed(const TextFile& file);

} // namespace ordano::config
