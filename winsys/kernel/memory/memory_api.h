// The platform's local and global memory calls. They work on the local heap
// of the module whose code runs (kernel::current_context().local_heap) and on
// the machine's global heap; without one they fail (0 / NULL).
//
// Handles are 16-bit and are not addresses: every block, fixed ones too, is
// reached through Lock. A locked block does not move; growing it beyond its
// storage fails. Freeing a locked block fails (the handle comes back).
#pragma once

#include "winsys/win16_types.h"

// Flags of a handle that names no block.
constexpr UINT LMEM_INVALID_HANDLE = 0x8000;
constexpr UINT GMEM_INVALID_HANDLE = 0x8000;

HLOCAL LocalAlloc(UINT flags, UINT bytes);
void* LocalLock(HLOCAL handle);
// FALSE once the lock count is back at 0 (or was).
BOOL LocalUnlock(HLOCAL handle);
// LMEM_MODIFY changes only the flags (LMEM_DISCARDABLE set or cleared,
// LMEM_MOVEABLE makes a fixed block moveable); 0 bytes with LMEM_MOVEABLE
// discards; otherwise the block is resized, its data kept, new bytes zeroed
// with LMEM_ZEROINIT. A discarded block gets memory again.
HLOCAL LocalReAlloc(HLOCAL handle, UINT bytes, UINT flags);
UINT LocalSize(HLOCAL handle);
// Lock count in the low byte, LMEM_DISCARDABLE, LMEM_DISCARDED.
UINT LocalFlags(HLOCAL handle);
// NULL when freed, else the handle.
HLOCAL LocalFree(HLOCAL handle);
// An unlocked moveable block keeps its handle with no memory; Lock then gives
// NULL until LocalReAlloc. Returns the handle, or NULL when it cannot.
HLOCAL LocalDiscard(HLOCAL handle);
// The handle of the block holding `address` (there are no near pointers).
HLOCAL LocalHandle(const void* address);
// The free bytes of the heap.
UINT LocalCompact(UINT min_free);
BOOL LocalInit(UINT segment, UINT start, UINT end);

// The same for global memory; GMEM_SHARE blocks belong to the calling module.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
void* GlobalLock(HGLOBAL handle);
BOOL GlobalUnlock(HGLOBAL handle);
HGLOBAL GlobalReAlloc(HGLOBAL handle, DWORD bytes, UINT flags);
DWORD GlobalSize(HGLOBAL handle);
UINT GlobalFlags(HGLOBAL handle);
HGLOBAL GlobalFree(HGLOBAL handle);
HGLOBAL GlobalDiscard(HGLOBAL handle);
// Takes the block's address, as there are no selectors, and returns its handle.
HGLOBAL GlobalHandle(const void* address);
DWORD GlobalCompact(DWORD min_free);
