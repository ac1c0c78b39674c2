// Where a DOS entry's attributes (and a directory's creation stamp) live on
// the host: the user.DOSATTRIB extended attribute of the entry itself, or,
// where the host file system has no user extended attributes, a side record
// in the machine folder keyed by host path.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "winsys/dos/dos_types.h"

namespace winsys::dos {

struct EntryRecord {
    std::uint8_t attributes = 0;
    std::optional<std::time_t> created; // directories made through the layer
    bool operator==(const EntryRecord&) const = default;
};

class AttributeStore {
  public:
    virtual ~AttributeStore() = default;
    virtual AttributeStoreKind kind() const = 0;
    virtual std::optional<EntryRecord> read(const std::filesystem::path& host) const = 0;
    virtual bool write(const std::filesystem::path& host, const EntryRecord& record) = 0;
    // The entry is gone / has moved (a side record follows it; an extended
    // attribute travels with the file by itself).
    virtual void forget(const std::filesystem::path& host) = 0;
    virtual void moved(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
};

// Whether `folder`'s file system keeps user extended attributes.
bool supports_user_xattrs(const std::filesystem::path& folder);

std::unique_ptr<AttributeStore> make_xattr_store();
// The record file is loaded now and rewritten (atomically) on each change.
std::unique_ptr<AttributeStore> make_side_record_store(std::filesystem::path record_file);

// The text form kept in either store: two hex digits, then the creation time.
std::string format_entry_record(const EntryRecord& record);
std::optional<EntryRecord> parse_entry_record(std::string_view text);

} // namespace winsys::dos
