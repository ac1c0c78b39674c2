// The file a viewer shows, read through the C runtime of the DOS layer. The
// file is open (deny-none) only while a block is read, so an editor can save
// it and the desktop move or delete it while it is shown. Its lines are
// indexed in one streaming pass; blocks read for painting stay in a small
// cache. A file whose size or date changed is indexed again when next read.
#pragma once

#include "outside/view/line_index.h"
#include "winsys/base/context/result.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace ordano::outside::view {

enum class OpenError { not_found, access_denied, directory, no_memory };

inline constexpr std::uint32_t kBlockBytes = 64 * 1024;
// Indexing and Find read larger blocks, one open each, straight past the cache.
inline constexpr std::uint32_t kStreamBlockBytes = 256 * 1024;
inline constexpr std::size_t kCachedBlocks = 16;

class FileSource {
  public:
    // `path` in the ANSI set, as the caller named it.
    static winsys::Result<FileSource, OpenError> open(const std::string& path);

    const LineIndex& index() const { return index_; }
    std::uint32_t size() const { return index_.size(); }
    // The first bytes, as read at opening (for the binary test).
    std::span<const std::uint8_t> first_bytes() const { return first_; }

    // Up to `count` bytes at `from`: fewer at the end of the file, none where
    // the file can no longer be read.
    std::vector<std::uint8_t> read(std::uint32_t from, std::uint32_t count);
    // Asks the file system whether the file changed; when it did (and can
    // still be read), indexes it again and returns true.
    bool refresh();
    // Hands the bytes of [from, to) to `each` block by block, in order, past
    // the cache; stops when `each` returns false. False when a block could not be read.
    bool stream(
        std::uint32_t from, std::uint32_t to,
        const std::function<bool(std::uint32_t offset, std::span<const std::uint8_t>)>& each) const;

  private:
    struct Stamp {
        std::int32_t size = -1;
        std::int64_t modified = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct CachedBlock {
        std::uint32_t number = 0;
        std::uint64_t used = 0;
        std::vector<std::uint8_t> bytes;
    };

    explicit FileSource(std::string oem_path) : oem_path_(std::move(oem_path)) {}
    // Reads a whole block through its own deny-none open; nothing on failure.
    bool read_block(std::uint32_t offset, std::vector<std::uint8_t>& out,
                    std::uint32_t bytes = kBlockBytes) const;
    winsys::Result<Stamp, OpenError> stamp() const;
    winsys::Status<OpenError> build_index();
    const std::vector<std::uint8_t>* block(std::uint32_t number);

    std::string oem_path_;
    Stamp stamp_;
    LineIndex index_;
    std::vector<std::uint8_t> first_;
    std::vector<CachedBlock> cache_;
    std::uint64_t clock_ = 0;
};

} // namespace ordano::outside::view
