// Header bytes held in memory, as the reader's source.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "filing/headers/header_reader.h"

namespace ordano::testing {

// Serves header bytes from a string it owns, copying as many as are asked for and still left after
// the offset.
class MemoryChunkSource final : public filing::ChunkSource {
  public:
    explicit MemoryChunkSource(std::string bytes) : bytes_(std::move(bytes)) {}
    int read_at(long offset, char* into, unsigned count) override {
        // An offset equal to the size is valid and reads 0 bytes; one beyond it fails.
        if (offset < 0 || static_cast<std::size_t>(offset) > bytes_.size()) return -1;
        std::size_t n = std::min<std::size_t>(count, bytes_.size() - static_cast<std::size_t>(offset));
        std::memcpy(into, bytes_.data() + offset, n);
        return static_cast<int>(n);
    }

  private:
    std::string bytes_;
};

} // namespace ordano::testing
