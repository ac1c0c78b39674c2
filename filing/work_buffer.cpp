/*
 * Lends out the block whose handle sits in the shared state, making it on first use and locking it
 * until the WorkBuffer goes.
 */
#include "filing/work_buffer.h"

#include "winsys/windows.h"

namespace ordano::filing {

HLOCAL allocate_work_buffer() {
    return LocalAlloc(LMEM_MOVEABLE | LMEM_DISCARDABLE | LMEM_ZEROINIT, kWorkBufferSize);
}

Outcome<WorkBuffer> WorkBuffer::lock(KestfilState& state) {
    if (state.work_buffer == 0) {
        state.work_buffer = allocate_work_buffer();
        if (state.work_buffer == 0) return failure(MessageId::out_of_memory);
    }
    // LocalLock gives null for a discarded block although its handle stays valid, so null here
    // means reallocate, not fail.
    auto* data = static_cast<char*>(LocalLock(state.work_buffer));
    if (data == nullptr) {
        // Discarded meanwhile: memory again, zero-filled.
        if (LocalReAlloc(state.work_buffer, kWorkBufferSize, LMEM_MOVEABLE | LMEM_ZEROINIT) == 0)
            return failure(MessageId::out_of_memory);
        data = static_cast<char*>(LocalLock(state.work_buffer));
        if (data == nullptr) return failure(MessageId::out_of_memory);
    }
    return WorkBuffer(state.work_buffer, data);
}

WorkBuffer::~WorkBuffer() {
    // A moved-from buffer has handle 0, so each lock is undone once.
    if (handle_ != 0) LocalUnlock(handle_);
}

} // namespace ordano::filing
