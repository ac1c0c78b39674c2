/*
 * Reads a stream as logical lines, joining physical lines that end in a backslash. TextFile owns
 * the stream, and read_logical_line asks read_physical_line for one piece after another, passing
 * the room left. The end of the file and a read error look alike to the caller, who must ask
 * `failed` afterwards.
 */
#include "config/file/logical_line_reader.h"

#include "config/file/config_syntax.h"

namespace ordano::config {

namespace crt = winsys::crt;

void TextFile::close() {
    if (stream_) crt::fclose(stream_);
    // Cleared so that the destructor does not close the stream a second time after an explicit
    // close.
    stream_ = nullptr;
}

namespace {

struct PhysicalLine {
    std::string text;
    bool continued = false; // ended by a backslash right before its line end
};

// One physical line, of which at most `room` characters are kept.
std::optional<PhysicalLine> read_physical_line(crt::FILE* stream, std::size_t room) {
    PhysicalLine line;
    // Tells a blank line, which gives an empty text, from the end of the file, which gives
    // nullopt.
    bool any = false;
    bool cut_at_nul = false;
    char last = 0;
    for (int c; (c = crt::fgetc(stream)) != -1;) {
        any = true;
        if (c == '\n') break;
        if (c == 0) cut_at_nul = true;
        last = static_cast<char>(c);
        if (!cut_at_nul && line.text.size() < room + 1) line.text.push_back(last);
    }
    if (!any) return std::nullopt;
    line.continued = !cut_at_nul && last == '\\';
    if (line.continued && !line.text.empty() && line.text.size() <= room) line.text.pop_back();
    if (line.text.size() > room) line.text.resize(room);
    return line;
}

} // namespace

std::optional<std::string> read_logical_line(const TextFile& file) {
    if (!file.is_open()) return std::nullopt;
    auto first = read_physical_line(file.stream(), kMaxLogicalLine);
    if (!first) return std::nullopt;
    std::string logical = std::move(first->text);
    bool continued = first->continued;
    while (continued) {
        // Each piece fits its room, so the subtraction cannot wrap. At room 0 continued lines are
        // still consumed, and the next call starts at a new logical line.
        auto next = read_physical_line(file.stream(), kMaxLogicalLine - logical.size());
        if (!next) break;
        logical += next->text;
        continued = next->continued;
    }
    return logical;
}

bool failed(const TextFile& file) { return file.is_open() && crt::ferror(file.stream()) != 0; }

} // namespace ordano::config
