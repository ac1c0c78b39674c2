#include "outside/view/file_source.h"

#include "winsys/base/charset/string_api.h"
#include "winsys/dos/crt/crt_errno.h"
#include "winsys/dos/crt/crt_handle.h"
#include "winsys/dos/crt/crt_io.h"

#include <algorithm>
#include <new>

namespace ordano::outside::view {

namespace crt = winsys::crt;

namespace {

// The file system's names are OEM bytes; the caller names the file in ANSI.
std::string to_oem(const std::string& ansi) {
    std::string out(ansi);
    AnsiToOemBuff(ansi.c_str(), out.data(), static_cast<UINT>(out.size()));
    return out;
}

OpenError error_of_errno() {
    return crt::errno_value() == crt::e_noent ? OpenError::not_found : OpenError::access_denied;
}

} // namespace

winsys::Result<FileSource, OpenError> FileSource::open(const std::string& path) {
    try {
        FileSource source(to_oem(path));
        if (auto built = source.build_index(); !built) return winsys::fail(built.error());
        return source;
    } catch (const std::bad_alloc&) {
        return winsys::fail(OpenError::no_memory);
    }
}

winsys::Result<FileSource::Stamp, OpenError> FileSource::stamp() const {
    crt::stat_t st;
    if (crt::stat(oem_path_.c_str(), &st) != 0) return winsys::fail(error_of_errno());
    if ((st.st_mode & crt::s_ifdir) != 0) return winsys::fail(OpenError::directory);
    return Stamp{st.st_size, st.st_modified};
}

bool FileSource::read_block(std::uint32_t offset, std::vector<std::uint8_t>& out,
                            std::uint32_t bytes) const {
    out.resize(bytes);
    crt::Handle file(crt::sopen(oem_path_.c_str(), crt::o_rdonly | crt::o_binary, crt::sh_denyno));
    if (!file.valid() ||
        crt::lseek(file.get(), static_cast<long>(offset), 0) != static_cast<long>(offset)) {
        out.clear();
        return false;
    }
    std::size_t got = 0;
    while (got < out.size()) {
        const int n =
            crt::read(file.get(), out.data() + got, static_cast<unsigned>(out.size() - got));
        if (n < 0) {
            out.clear();
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return true;
}

bool FileSource::stream(
    std::uint32_t from, std::uint32_t to,
    const std::function<bool(std::uint32_t, std::span<const std::uint8_t>)>& each) const {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t at = from; at < to;) {
        if (!read_block(at, bytes, kStreamBlockBytes)) return false;
        if (bytes.empty()) return true; // the file became shorter
        const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(bytes.size(), to - at));
        if (!each(at, std::span<const std::uint8_t>(bytes).first(n))) return true;
        at += n;
    }
    return true;
}

winsys::Status<OpenError> FileSource::build_index() {
    auto now = stamp();
    if (!now) return winsys::fail(now.error());
    // The file must open for reading too: a lock or a missing right shows here.
    {
        crt::Handle probe(
            crt::sopen(oem_path_.c_str(), crt::o_rdonly | crt::o_binary, crt::sh_denyno));
        if (!probe.valid()) return winsys::fail(error_of_errno());
    }
    LineIndex index;
    std::vector<std::uint8_t> first;
    bool read_all = true;
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t at = 0;;) {
        if (!read_block(at, bytes, kStreamBlockBytes)) {
            read_all = false;
            break;
        }
        if (bytes.empty()) break;
        if (first.empty())
            first.assign(bytes.begin(),
                         bytes.begin() + static_cast<std::ptrdiff_t>(
                                             std::min<std::size_t>(bytes.size(), 4096)));
        index.feed(bytes);
        if (at == 0 && now->size > 0) index.expect_size(static_cast<std::uint32_t>(now->size));
        at += static_cast<std::uint32_t>(bytes.size());
        if (bytes.size() < kStreamBlockBytes) break;
    }
    if (!read_all && index.size() == 0) return winsys::fail(OpenError::access_denied);
    index.finish();
    index_ = std::move(index);
    first_ = std::move(first);
    stamp_ = *now;
    cache_.clear();
    return {};
}

bool FileSource::refresh() {
    const auto now = stamp();
    // A file gone or locked meanwhile keeps what is shown.
    if (!now || *now == stamp_) return false;
    return static_cast<bool>(build_index());
}

const std::vector<std::uint8_t>* FileSource::block(std::uint32_t number) {
    ++clock_;
    for (CachedBlock& b : cache_) {
        if (b.number == number) {
            b.used = clock_;
            return &b.bytes;
        }
    }
    std::vector<std::uint8_t> bytes;
    if (!read_block(number * kBlockBytes, bytes)) return nullptr;
    if (cache_.size() < kCachedBlocks) {
        cache_.push_back(CachedBlock{number, clock_, std::move(bytes)});
        return &cache_.back().bytes;
    }
    CachedBlock& oldest = *std::min_element(
        cache_.begin(), cache_.end(),
        [](const CachedBlock& a, const CachedBlock& b) { return a.used < b.used; });
    oldest = CachedBlock{number, clock_, std::move(bytes)};
    return &oldest.bytes;
}

std::vector<std::uint8_t> FileSource::read(std::uint32_t from, std::uint32_t count) {
    std::vector<std::uint8_t> out;
    const std::uint32_t end = from + std::min(count, size() > from ? size() - from : 0);
    for (std::uint32_t at = from; at < end;) {
        const std::vector<std::uint8_t>* b = block(at / kBlockBytes);
        if (b == nullptr) break;
        const std::uint32_t inside = at % kBlockBytes;
        if (inside >= b->size()) break;
        const auto n =
            std::min<std::uint32_t>(static_cast<std::uint32_t>(b->size()) - inside, end - at);
        out.insert(out.end(), b->begin() + inside, b->begin() + inside + n);
        at += n;
    }
    return out;
}

} // namespace ordano::outside::view
