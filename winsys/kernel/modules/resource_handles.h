// Handles given out for the resources of module instances: found resources
// (HRSRC), loaded resource data (HGLOBAL), icons, cursors, menu templates and
// accelerator tables. Each names its owning instance and the resource's index
// in that instance's table; asking twice for the same resource gives the same
// handle. They are odd values of a range of their own, so that a loaded
// resource's HGLOBAL is never a global memory handle (those are even).
#pragma once

#include "winsys/base/handles/handle_pool.h"
#include "winsys/win16_types.h"

#include <cstddef>
#include <cstdint>
#include <vector>
#include <map>
#include <optional>
#include <tuple>

namespace winsys::modules {

enum class ResourceHandleKind { found, loaded, icon, cursor, menu, accelerators };

struct ResourceHandleEntry {
    ResourceHandleKind kind = ResourceHandleKind::found;
    HINSTANCE owner = 0;    // 0: a system icon or cursor
    std::size_t index = 0;  // in the owner's table; the system id for system ones
    int loads = 0;          // LoadResource count of a loaded handle
    std::vector<std::uint8_t> data; // a loaded resource's own writable copy
};

inline constexpr HANDLE kFirstResourceHandle = 0xC001;
inline constexpr HANDLE kLastResourceHandle = 0xFFEF;

class ResourceHandleTable {
  public:
    ResourceHandleTable();

    // The handle of that resource, made on first use; nullopt when none is left.
    std::optional<HANDLE> acquire(ResourceHandleKind kind, HINSTANCE owner, std::size_t index);
    const ResourceHandleEntry* find(HANDLE handle, ResourceHandleKind kind) const;
    ResourceHandleEntry* find(HANDLE handle, ResourceHandleKind kind);
    void release(HANDLE handle);
    // Every handle of an instance that goes.
    void release_owner(HINSTANCE owner);

  private:
    using Key = std::tuple<ResourceHandleKind, HINSTANCE, std::size_t>;
    HandlePool pool_;
    std::map<HANDLE, ResourceHandleEntry> entries_;
    std::map<Key, HANDLE> by_key_;
};

} // namespace winsys::modules
