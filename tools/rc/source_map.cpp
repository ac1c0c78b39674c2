#include "tools/rc/source_map.h"

#include <algorithm>

namespace ordano::rc {

int SourceMap::add(std::string file, int line_count) {
    int offset = next_offset_;
    files_.push_back({std::move(file), offset});
    // One unused number between files: the last line of one and the first of
    // the next are never taken for the same line.
    next_offset_ += std::max(line_count, 1) + 1;
    return offset;
}

SourceMap::Place SourceMap::locate(int line) const {
    auto after = std::upper_bound(files_.begin(), files_.end(), line,
                                  [](int l, const File& f) { return l <= f.offset; });
    if (after == files_.begin()) return {files_.empty() ? std::string() : files_.front().name, line};
    const File& file = *std::prev(after);
    return {file.name, line - file.offset};
}

std::string SourceMap::refer(int line, int from) const {
    Place target = locate(line);
    if (target.file == locate(from).file) return "line " + std::to_string(target.line);
    return target.file + ":" + std::to_string(target.line);
}

} // namespace ordano::rc
