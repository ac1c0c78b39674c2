/*
 * Assembles a complete resource blob in memory. Keys are first checked for duplicates, then names
 * are gathered into a pool and replaced by indexes, and only then are bytes written, because the
 * section offsets depend on the finished pool. Size and checksum are patched in last.
 */
#include "winsys/kernel/resources/resource_blob_writer.h"

#include <map>

#include "winsys/kernel/resources/resource_key.h"

namespace winsys::resources {
namespace {

// Gives each distinct spelling one index, in order of first use. The map finds an index quickly
// while the vector keeps the order in which names are written; both must grow together.
class NamePool {
  public:
    // The index of `name`, added on first use; false when it cannot be stored.
    bool index_of(const std::string& name, std::uint16_t& index) {
        // The length limit of 255 matches the one-byte length prefix that text8 writes.
        if (name.empty() || name.size() > kMaxNameLength) return false;
        auto found = indexes_.find(name);
        if (found != indexes_.end()) {
            index = found->second;
            return true;
        }
        // Keeps the name count within 16 bits; the highest index handed out is 0xFFFE.
        if (names_.size() >= 0xFFFF) return false;
        index = static_cast<std::uint16_t>(names_.size());
        indexes_.emplace(name, index);
        names_.push_back(name);
        return true;
    }
    const std::vector<std::string>& names() const { return names_; }

  private:
    std::map<std::string, std::uint16_t> indexes_;
    std::vector<std::string> names_;
};

struct EncodedKey {
    std::uint16_t flags = 0;
    std::uint16_t type = 0;
    std::uint16_t id = 0;
};

// An id goes into slot unchanged; a name sets name_flag and puts its pool index there, so the flag
// tells a reader how to take the number.
bool encode_part(NamePool& pool, const ResourceName& name, std::uint16_t name_flag, EncodedKey& key,
                 std::uint16_t& slot) {
    if (name.is_id()) {
        slot = name.id();
        return true;
    }
    key.flags |= name_flag;
    return pool.index_of(name.name(), slot);
}

} // namespace

Result<std::vector<std::uint8_t>, FormatError> write_blob(std::span<const BlobResource> resources,
                                                          std::span<const BlobAlias> aliases) {
    if (resources.size() > 0xFFFF || aliases.size() > 0xFFFF) return fail(FormatError::bad_record);

    std::vector<ResourceKey> keys;
    for (const BlobResource& r : resources) keys.push_back({fold(r.type), fold(r.name)});
    // Duplicates are judged on folded keys. Resources and aliases are checked separately, so an
    // alias may share its key with a resource.
    if (has_duplicates(keys)) return fail(FormatError::duplicate);
    keys.clear();
    for (const BlobAlias& a : aliases) keys.push_back({fold(a.type), fold(ResourceName(a.name))});
    if (has_duplicates(keys)) return fail(FormatError::duplicate);

    NamePool pool;
    std::vector<EncodedKey> entry_keys;
    for (const BlobResource& r : resources) {
        EncodedKey key;
        if (!encode_part(pool, r.type, kTypeIsName, key, key.type) ||
            !encode_part(pool, r.name, kIdIsName, key, key.id))
            return fail(FormatError::bad_name);
        entry_keys.push_back(key);
    }
    std::vector<EncodedKey> alias_keys;
    for (const BlobAlias& a : aliases) {
        EncodedKey key;
        std::uint16_t name_index = 0;
        if (!encode_part(pool, a.type, kTypeIsName, key, key.type) ||
            !pool.index_of(a.name, name_index))
            return fail(FormatError::bad_name);
        // An alias name is always a pool index, so kIdIsName is not set for it.
        key.id = name_index;
        alias_keys.push_back(key);
    }

    // With 2 resources and 1 alias this is 28 + 2 * 16 + 8 = 68.
    std::size_t names_offset = kHeaderSize + resources.size() * kEntrySize + aliases.size() * kAliasSize;
    std::size_t data_offset = names_offset;
    // Each name takes a length byte plus its text, so "MAIN" adds 5; this must agree with what
    // text8 writes below.
    for (const std::string& name : pool.names()) data_offset += 1 + name.size();

    ByteWriter out;
    out.bytes(std::span(reinterpret_cast<const std::uint8_t*>(kBlobMagic), 4));
    out.u16(kBlobVersion);
    out.u16(static_cast<std::uint16_t>(kHeaderSize));
    out.u32(0); // size, patched below
    out.u32(0); // checksum, patched below
    out.u16(static_cast<std::uint16_t>(resources.size()));
    out.u16(static_cast<std::uint16_t>(aliases.size()));
    out.u16(static_cast<std::uint16_t>(pool.names().size()));
    out.u16(0);
    out.u32(static_cast<std::uint32_t>(names_offset));

    // Data blocks are packed without padding, in the order of resources, so each starts where the
    // one before it ends.
    std::size_t offset = data_offset;
    for (std::size_t i = 0; i < resources.size(); ++i) {
        out.u16(entry_keys[i].flags);
        out.u16(entry_keys[i].type);
        out.u16(entry_keys[i].id);
        out.u16(0);
        out.u32(static_cast<std::uint32_t>(offset));
        out.u32(static_cast<std::uint32_t>(resources[i].data.size()));
        offset += resources[i].data.size();
    }
    // Offsets cast in the loop may have wrapped by now, but the unfinished blob is dropped here.
    if (offset > 0xFFFFFFFFu) return fail(FormatError::bad_size);
    for (std::size_t i = 0; i < aliases.size(); ++i) {
        out.u16(alias_keys[i].flags);
        out.u16(alias_keys[i].type);
        out.u16(alias_keys[i].id);
        out.u16(aliases[i].id);
    }
    for (const std::string& name : pool.names()) out.text8(name);
    for (const BlobResource& r : resources) out.bytes(r.data);

    // The size goes in before the checksum, which covers it.
    out.patch_u32(8, static_cast<std::uint32_t>(out.size()));
    out.patch_u32(kChecksumOffset, blob_checksum(out.data()));
    return out.take();
}

} // namespace winsys::resources
