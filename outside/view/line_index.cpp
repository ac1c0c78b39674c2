#include "outside/view/line_index.h"

#include <algorithm>
#include <cstring>

namespace ordano::outside::view {

void LineIndex::begin_line(std::uint32_t at) {
    if (!starts_.empty()) longest_ = std::max(longest_, at - starts_.back());
    starts_.push_back(at);
}

void LineIndex::feed(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    const std::uint32_t base = size_;
    if (size_ == 0) begin_line(0);
    const std::uint8_t* data = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    if (after_cr_) {
        after_cr_ = false;
        if (data[0] == '\n') {
            // The CR LF that straddles two blocks: the line after starts behind the LF.
            starts_.back() = base + 1;
            i = 1;
        }
    }
    // Most text has no CR: the LFs are then found by memchr alone.
    if (std::memchr(data + i, '\r', n - i) == nullptr) {
        while (i < n) {
            const void* lf = std::memchr(data + i, '\n', n - i);
            if (lf == nullptr) break;
            i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(lf) - data) + 1;
            begin_line(base + static_cast<std::uint32_t>(i));
        }
    } else {
        for (; i < n; ++i) {
            const std::uint8_t c = data[i];
            if (c == '\n') {
                begin_line(base + static_cast<std::uint32_t>(i + 1));
            } else if (c == '\r') {
                if (i + 1 < n) {
                    if (data[i + 1] == '\n') ++i;
                    begin_line(base + static_cast<std::uint32_t>(i + 1));
                } else {
                    // Whether an LF follows is known with the next block.
                    begin_line(base + static_cast<std::uint32_t>(i + 1));
                    after_cr_ = true;
                }
            }
        }
    }
    size_ = base + static_cast<std::uint32_t>(n);
}

void LineIndex::finish() {
    after_cr_ = false;
    if (!starts_.empty() && starts_.back() == size_) starts_.pop_back();
    if (!starts_.empty()) longest_ = std::max(longest_, size_ - starts_.back());
}

std::size_t LineIndex::line_of(std::uint32_t offset) const {
    if (starts_.empty()) return 0;
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return after == starts_.begin() ? 0 : static_cast<std::size_t>(after - starts_.begin()) - 1;
}

std::span<const std::uint8_t> without_line_end(std::span<const std::uint8_t> line) {
    std::size_t n = line.size();
    if (n > 0 && line[n - 1] == '\n') --n;
    if (n > 0 && line[n - 1] == '\r') --n;
    return line.first(n);
}

} // namespace ordano::outside::view
