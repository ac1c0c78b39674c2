// The header reader on any bytes: records across chunk boundaries,
// continuation pieces, missing terminators. Every record it hands out must
// be one that the bytes really hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "filing/headers/header_reader.h"

namespace {

class BytesSource final : public ordano::filing::ChunkSource {
  public:
    explicit BytesSource(std::string_view bytes) : bytes_(bytes) {}
    int read_at(long offset, char* into, unsigned count) override {
        if (offset < 0 || static_cast<std::size_t>(offset) > bytes_.size()) return -1;
        std::size_t n = std::min<std::size_t>(count, bytes_.size() - static_cast<std::size_t>(offset));
        std::memcpy(into, bytes_.data() + offset, n);
        return static_cast<int>(n);
    }

  private:
    std::string_view bytes_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    BytesSource source(bytes);
    char buffer[ordano::filing::kChunkSize + 1];
    ordano::filing::HeaderReader reader(source, buffer);
    std::size_t position = 0;
    for (;;) {
        auto step = reader.next();
        if (step != ordano::filing::HeaderReader::Step::record) break;
        std::string record(reader.keyword());
        record += '=';
        if (!reader.value_pieces([&](std::string_view piece) {
                if (piece.size() > ordano::filing::kChunkSize) std::abort();
                record += piece;
            })) {
            std::abort();
        }
        record += ":\r\n";
        // Records follow each other: each must be the next bytes of the file.
        if (bytes.substr(position, record.size()) != record) std::abort();
        position += record.size();
        if (position > size) std::abort();
    }
    return 0;
}
