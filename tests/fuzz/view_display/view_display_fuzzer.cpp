// The viewer's line index, binary test and hex layout over arbitrary bytes:
// the index fed in any split gives the same lines, every line lies inside the
// file and holds no line end but its own, and each hex row has its layout.
#include "outside/view/display_text.h"
#include "outside/view/line_index.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

using namespace ordano::outside::view;

LineIndex index_in_pieces(std::span<const std::uint8_t> bytes, std::size_t piece) {
    LineIndex index;
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        index.feed(bytes.subspan(at, std::min(piece, bytes.size() - at)));
    index.finish();
    return index;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = 1 + data[0] % 17;
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    const LineIndex whole = index_in_pieces(bytes, bytes.size() + 1);
    const LineIndex split = index_in_pieces(bytes, piece);
    if (whole.line_count() != split.line_count() || whole.size() != bytes.size()) std::abort();
    if (bytes.empty() != (whole.line_count() == 0)) std::abort();
    for (std::size_t i = 0; i < whole.line_count(); ++i) {
        const std::uint32_t start = whole.line_start(i), next = whole.next_start(i);
        if (start != split.line_start(i) || start >= next || next > bytes.size()) std::abort();
        if (whole.line_of(start) != i || whole.line_of(next - 1) != i) std::abort();
        const auto text = without_line_end(bytes.subspan(start, next - start));
        for (const std::uint8_t c : text)
            if (c == '\r' || c == '\n') std::abort();
        if (expand_line(text).size() < text.size()) std::abort();
    }
    (void)looks_binary(bytes);
    for (std::size_t at = 0; at < bytes.size(); at += kHexRowBytes) {
        const auto row = bytes.subspan(at, std::min(kHexRowBytes, bytes.size() - at));
        const std::string text = hex_row(static_cast<std::uint32_t>(at), row);
        if (text.size() != hex_text_column(row.size())) std::abort();
    }
    return 0;
}
