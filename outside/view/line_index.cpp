#include "outside/view/line_index.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // 64 bytes at a time: a line ends behind each LF and behind each CR that
    // no LF follows (the CR of a CR LF ends nothing). The rest, byte by byte.
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 64 <= n; i += 64) {
        std::uint64_t lfs = 0, crs = 0;
        for (int part = 0; part < 4; ++part) {
            const __m128i chunk =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16 * part));
            lfs |= static_cast<std::uint64_t>(
                       static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lf))))
                   << (16 * part);
            crs |= static_cast<std::uint64_t>(
                       static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, cr))))
                   << (16 * part);
        }
        std::uint64_t lone_crs = crs & ~(lfs >> 1);
        if ((crs >> 63) != 0) {
            // Whether the last CR is a CR LF shows in the next byte.
            if (i + 64 == n) break;
            if (data[i + 64] == '\n') lone_crs &= ~(std::uint64_t{1} << 63);
        }
        for (std::uint64_t ends = lfs | lone_crs; ends != 0; ends &= ends - 1)
            begin_line(base + static_cast<std::uint32_t>(
                                  i + static_cast<std::size_t>(std::countr_zero(ends)) + 1));
    }
#endif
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
    size_ = base + static_cast<std::uint32_t>(n);
}

void LineIndex::expect_size(std::uint32_t total) {
    // Room for as many lines as the bytes so far promise, so the index is not copied as it grows.
    if (size_ == 0 || starts_.empty()) return;
    const double per_byte = static_cast<double>(starts_.size()) / size_;
    starts_.reserve(static_cast<std::size_t>(per_byte * total * 1.05) + 16);
}

void LineIndex::finish() {
    after_cr_ = false;
    if (!starts_.empty() && starts_.back() == size_) starts_.pop_back();
    if (!starts_.empty()) longest_ = std::max(longest_, size_ - starts_.back());
    if (starts_.capacity() > starts_.size() + starts_.size() / 8) starts_.shrink_to_fit();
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
