/*
 * Keeps two maps in step: entries_ leads from a handle to its resource, and by_key_ from a
 * resource back to its handle. acquire fills both, and release and release_owner clear both, so a
 * resource has at most one live handle.
 */
#include "winsys/kernel/modules/resource_handles.h"

namespace winsys::modules {

ResourceHandleTable::ResourceHandleTable() : pool_(HandleRange{.first = kFirstResourceHandle, .step = 2, .last = kLastResourceHandle}) {}

std::optional<HANDLE> ResourceHandleTable::acquire(ResourceHandleKind kind, HINSTANCE owner,
                                                   std::size_t index) {
    const Key key{kind, owner, index};
    if (const auto found = by_key_.find(key); found != by_key_.end()) return found->second;
    const auto handle = pool_.issue();
    // Neither map has changed yet, so running out of handles leaves the table as it was.
    if (!handle) return std::nullopt;
    entries_.emplace(*handle, ResourceHandleEntry{kind, owner, index, 0, {}});
    by_key_.emplace(key, *handle);
    return handle;
}

const ResourceHandleEntry* ResourceHandleTable::find(HANDLE handle, ResourceHandleKind kind) const {
    const auto found = entries_.find(handle);
    // A live handle of another kind counts as not found.
    return found != entries_.end() && found->second.kind == kind ? &found->second : nullptr;
}

ResourceHandleEntry* ResourceHandleTable::find(HANDLE handle, ResourceHandleKind kind) {
    const auto found = entries_.find(handle);
    return found != entries_.end() && found->second.kind == kind ? &found->second : nullptr;
}

void ResourceHandleTable::release(HANDLE handle) {
    const auto found = entries_.find(handle);
    if (found == entries_.end()) return;
    const ResourceHandleEntry& entry = found->second;
    // The key is built from the entry, so this must happen before the entry is erased.
    by_key_.erase(Key{entry.kind, entry.owner, entry.index});
    entries_.erase(found);
    pool_.retire(handle);
}

void ResourceHandleTable::release_owner(HINSTANCE owner) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Owner 0 marks system icons and cursors, so a call with 0 releases nothing.
        if (it->second.owner == owner && owner != 0) {
            by_key_.erase(Key{it->second.kind, it->second.owner, it->second.index});
            pool_.retire(it->first);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace winsys::modules
