// The resources of one module, read from its compiled blob. The table views
// the blob's bytes (a module's blob is static data), so the bytes must outlive
// it. Loading validates the whole blob, typed records included: a table that
// loaded never reads out of bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "winsys/base/context/result.h"
#include "winsys/kernel/resources/accelerator_table.h"
#include "winsys/kernel/resources/dialog_template.h"
#include "winsys/kernel/resources/menu_template.h"
#include "winsys/kernel/resources/resource_format.h"
#include "winsys/kernel/resources/resource_image.h"
#include "winsys/kernel/resources/resource_name.h"
#include "winsys/win16_types.h"

namespace winsys::resources {

class ResourceTable {
  public:
    struct Entry {
        ResourceName type;
        ResourceName name;
        std::span<const std::uint8_t> data;
    };
    struct Alias {
        ResourceName type;
        std::string name;
        WORD id = 0;
    };

    ResourceTable() = default; // a module without resources
    static Result<ResourceTable, FormatError> load(std::span<const std::uint8_t> blob);

    // FindResource: by number, by name, or by a name of the name table.
    // The index stays valid for the table's life (an HRSRC can carry it).
    std::optional<std::size_t> find(const ResourceName& type, const ResourceName& name) const;
    const Entry& entry(std::size_t index) const { return entries_.at(index); }
    std::span<const Entry> entries() const { return entries_; }
    std::span<const Alias> aliases() const { return aliases_; }

    // SizeofResource / LockResource of a found resource.
    std::size_t size_of(std::size_t index) const { return entry(index).data.size(); }
    std::span<const std::uint8_t> bytes(std::size_t index) const { return entry(index).data; }

    // A string of the string table (ANSI bytes); nullopt when absent or empty.
    std::optional<std::string_view> string(WORD id) const;
    // LoadString: copies at most size - 1 characters and a NUL, returns the
    // count copied; 0 with an empty buffer when the string is missing.
    int load_string(UINT id, LPSTR buffer, int size) const;

    std::optional<MenuTemplate> menu(const ResourceName& name) const;
    std::optional<DialogTemplate> dialog(const ResourceName& name) const;
    std::optional<AcceleratorTable> accelerators(const ResourceName& name) const;
    std::optional<IconImage> icon(const ResourceName& name) const;
    std::optional<IconImage> cursor(const ResourceName& name) const;

  private:
    std::optional<std::span<const std::uint8_t>> find_data(WORD type, const ResourceName& name) const;

    std::vector<Entry> entries_;
    std::vector<Alias> aliases_;
};

} // namespace winsys::resources
