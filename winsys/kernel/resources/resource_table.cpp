/*
 * Reads a compiled resource blob into a table of entries and aliases, then answers lookups from
 * it. load checks the header, reads the name pool, walks the directory and test-decodes the typed
 * records, so a failure at any step yields an error and no table. Lookups by name go through find,
 * and the typed getters decode the bytes it leads to. Entries hold spans into the blob, while
 * names are copied into the table.
 */
#include "winsys/kernel/resources/resource_table.h"

#include <algorithm>
#include <cstring>

#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/kernel/resources/resource_key.h"
#include "winsys/kernel/resources/string_bundle.h"

namespace winsys::resources {
namespace {

struct Header {
    std::uint32_t blob_size = 0;
    std::uint32_t checksum = 0;
    std::size_t entry_count = 0;
    std::size_t alias_count = 0;
    std::size_t name_count = 0;
    std::size_t names_offset = 0;
};

// The length test comes first so that the magic compare and the field reads have bytes to work on.
// The reads then follow the stored order, so moving one would shift those after it.
Result<Header, FormatError> read_header(std::span<const std::uint8_t> blob) {
    if (blob.size() < kHeaderSize) return fail(FormatError::truncated);
    if (std::memcmp(blob.data(), kBlobMagic, 4) != 0) return fail(FormatError::bad_magic);
    ByteReader in(blob.subspan(4));
    if (in.u16() != kBlobVersion) return fail(FormatError::bad_version);
    if (in.u16() != kHeaderSize) return fail(FormatError::bad_record);
    Header header;
    header.blob_size = in.u32();
    header.checksum = in.u32();
    header.entry_count = in.u16();
    header.alias_count = in.u16();
    header.name_count = in.u16();
    if (in.u16() != 0) return fail(FormatError::bad_record);
    header.names_offset = in.u32();
    // The match must be exact, so a blob with extra bytes at the end fails just as a cut one does.
    if (header.blob_size != blob.size()) return fail(FormatError::bad_size);
    if (header.checksum != blob_checksum(blob)) return fail(FormatError::bad_checksum);
    return header;
}

// Every typed record must decode; other types are raw bytes.
Status<FormatError> check_record(const ResourceName& type, std::span<const std::uint8_t> data) {
    // Types given by name have no known layout, so their bytes pass unchecked, as do numbers that
    // the switch does not list.
    if (!type.is_id()) return {};
    auto status = [](const auto& result) -> Status<FormatError> {
        if (result.ok()) return {};
        return fail(result.error());
    };
    switch (type.id()) {
    case type_id::cursor:
    case type_id::icon: return status(decode_image(data));
    case type_id::menu: return status(decode_menu(data));
    case type_id::dialog: return status(decode_dialog(data));
    case type_id::string: return status(decode_string_bundle(data));
    case type_id::accelerator: return status(decode_accelerators(data));
    default: return {};
    }
}

std::string_view as_text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

// The name pool is read before the directory that precedes it in the blob, because entries and
// aliases refer to names by pool index.
Result<ResourceTable, FormatError> ResourceTable::load(std::span<const std::uint8_t> blob) {
    auto header = read_header(blob);
    if (!header) return fail(header.error());

    // The pool must begin exactly where the aliases end, with no gap. The test against the blob
    // size also keeps the subspans below in range.
    std::size_t directory_end = kHeaderSize + header->entry_count * kEntrySize + header->alias_count * kAliasSize;
    if (directory_end > blob.size() || header->names_offset != directory_end)
        return fail(FormatError::bad_offset);

    ByteReader pool(blob.subspan(header->names_offset));
    std::vector<std::string> names;
    // Capping by the bytes left keeps a large count in a short blob from reserving much memory.
    names.reserve(std::min(header->name_count, pool.remaining()));
    for (std::size_t i = 0; i < header->name_count; ++i) {
        std::string name = pool.text8();
        if (pool.failed()) return fail(FormatError::truncated);
        if (name.empty()) return fail(FormatError::bad_name);
        names.push_back(std::move(name));
    }
    // Resource data may start only after the last name, so no entry can overlap the header,
    // directory or pool. The position is relative to the pool, hence the added offset.
    std::size_t data_start = header->names_offset + pool.position();

    // Turns a 16-bit field into a number or, when its flag bit is set, into the pool name at that
    // index. It returns false for an index past the pool: with 3 names, 2 is the last valid value.
    auto part = [&](std::uint16_t flags, std::uint16_t flag, std::uint16_t value,
                    ResourceName& out) -> bool {
        if ((flags & flag) == 0) {
            out = ResourceName(value);
            return true;
        }
        if (value >= names.size()) return false;
        out = ResourceName(names[value]);
        return true;
    };

    ResourceTable table;
    // One reader walks the entries and then the aliases, so the second loop depends on the first
    // having consumed all its records.
    ByteReader directory(blob.subspan(kHeaderSize, directory_end - kHeaderSize));
    table.entries_.reserve(header->entry_count);
    for (std::size_t i = 0; i < header->entry_count; ++i) {
        std::uint16_t flags = directory.u16();
        std::uint16_t type = directory.u16();
        std::uint16_t id = directory.u16();
        std::uint16_t zero = directory.u16();
        std::uint32_t offset = directory.u32();
        std::uint32_t size = directory.u32();
        if ((flags & ~(kTypeIsName | kIdIsName)) != 0 || zero != 0) return fail(FormatError::bad_record);
        Entry entry;
        if (!part(flags, kTypeIsName, type, entry.type) || !part(flags, kIdIsName, id, entry.name))
            return fail(FormatError::bad_name);
        // The size is compared with the room left, since offset + size could wrap in 32 bits. In a
        // blob of 1000 bytes, offset 900 allows a size of at most 100, and offset 1000 allows just
        // an empty resource.
        if (offset < data_start || offset > blob.size() || size > blob.size() - offset)
            return fail(FormatError::bad_offset);
        entry.data = blob.subspan(offset, size);
        auto record = check_record(entry.type, entry.data);
        if (!record) return fail(record.error());
        table.entries_.push_back(std::move(entry));
    }
    table.aliases_.reserve(header->alias_count);
    for (std::size_t i = 0; i < header->alias_count; ++i) {
        std::uint16_t flags = directory.u16();
        std::uint16_t type = directory.u16();
        std::uint16_t name = directory.u16();
        std::uint16_t id = directory.u16();
        if ((flags & ~kTypeIsName) != 0) return fail(FormatError::bad_record);
        Alias alias;
        ResourceName alias_name;
        // An alias name is always a pool index, so passing the flag as its own mask forces the
        // name branch.
        if (!part(flags, kTypeIsName, type, alias.type) || !part(kIdIsName, kIdIsName, name, alias_name))
            return fail(FormatError::bad_name);
        alias.name = alias_name.name();
        alias.id = id;
        table.aliases_.push_back(std::move(alias));
    }

    std::vector<ResourceKey> keys;
    // Entries and aliases are checked as separate sets, so an alias may share its name with an
    // entry; find then returns the entry.
    for (const Entry& e : table.entries_) keys.push_back({fold(e.type), fold(e.name)});
    if (has_duplicates(keys)) return fail(FormatError::duplicate);
    keys.clear();
    for (const Alias& a : table.aliases_) keys.push_back({fold(a.type), fold(ResourceName(a.name))});
    if (has_duplicates(keys)) return fail(FormatError::duplicate);
    return table;
}

// Searches entries first, then aliases. The recursion is one level deep at most: an alias leads to
// a number, and a number returns before the alias loop.
std::optional<std::size_t> ResourceTable::find(const ResourceName& type, const ResourceName& name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].type == type && entries_[i].name == name) return i;
    if (name.is_id()) return std::nullopt;
    for (const Alias& alias : aliases_)
        if (alias.type == type && names_equal(alias.name, name.name())) return find(type, ResourceName(alias.id));
    return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> ResourceTable::find_data(WORD type, const ResourceName& name) const {
    auto index = find(ResourceName(type), name);
    if (!index) return std::nullopt;
    return entries_[*index].data;
}

std::optional<std::string_view> ResourceTable::string(WORD id) const {
    auto data = find_data(type_id::string, ResourceName(bundle_of_string(id)));
    if (!data) return std::nullopt;
    ByteReader in(*data);
    // Texts vary in length, so earlier slots are skipped by reading each length. String 35 is in
    // bundle 35 / 16 + 1 = 3 at slot 3, so three texts are passed over.
    for (std::size_t slot = 0; slot < slot_of_string(id); ++slot) in.take(in.u16());
    auto text = in.take(in.u16());
    if (in.failed() || text.empty()) return std::nullopt;
    return as_text(text);
}

int ResourceTable::load_string(UINT id, LPSTR buffer, int size) const {
    if (buffer == nullptr || size <= 0) return 0;
    auto text = string(id);
    // One byte is kept for the NUL: size 5 copies at most 4 characters, and size 1 writes just the
    // NUL. Without a string the count is 0, which also skips the read of text below.
    std::size_t count = text ? std::min(text->size(), static_cast<std::size_t>(size - 1)) : 0;
    if (count > 0) std::memcpy(buffer, text->data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

// The records were validated on load, so decoding cannot fail here.
std::optional<MenuTemplate> ResourceTable::menu(const ResourceName& name) const {
    auto data = find_data(type_id::menu, name);
    if (!data) return std::nullopt;
    // The record is decoded anew on each call, since the table keeps just its bytes; the other
    // typed getters do the same.
    auto menu = decode_menu(*data);
    return menu ? std::optional(std::move(*menu)) : std::nullopt;
}

std::optional<DialogTemplate> ResourceTable::dialog(const ResourceName& name) const {
    auto data = find_data(type_id::dialog, name);
    if (!data) return std::nullopt;
    auto dialog = decode_dialog(*data);
    return dialog ? std::optional(std::move(*dialog)) : std::nullopt;
}

std::optional<AcceleratorTable> ResourceTable::accelerators(const ResourceName& name) const {
    auto data = find_data(type_id::accelerator, name);
    if (!data) return std::nullopt;
    auto table = decode_accelerators(*data);
    return table ? std::optional(std::move(*table)) : std::nullopt;
}

std::optional<IconImage> ResourceTable::icon(const ResourceName& name) const {
    auto data = find_data(type_id::icon, name);
    if (!data) return std::nullopt;
    auto image = decode_image(*data);
    return image ? std::optional(to_icon_image(*image)) : std::nullopt;
}

std::optional<IconImage> ResourceTable::cursor(const ResourceName& name) const {
    auto data = find_data(type_id::cursor, name);
    // Cursors share the icon record layout, so the type id is the sole difference from icon().
    if (!data) return std::nullopt;
    auto image = decode_image(*data);
    return image ? std::optional(to_icon_image(*image)) : std::nullopt;
}

} // namespace winsys::resources
