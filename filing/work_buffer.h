// The library's 512-byte work buffer: a movable, discardable local block,
// allocated anew (zero-filled) whenever it has been discarded. Locked for
// the lifetime of a WorkBuffer.
#pragma once

#include "filing/kestfil_state.h"

namespace ordano::filing {

constexpr UINT kWorkBufferSize = 512;

// Allocates the block (discardable, unlocked); 0 when there is no memory.
HLOCAL allocate_work_buffer();

class WorkBuffer {
  public:
    static Outcome<WorkBuffer> lock(KestfilState& state);
    WorkBuffer(WorkBuffer&& other) noexcept : handle_(other.handle_), data_(other.data_) { other.handle_ = 0; }
    WorkBuffer& operator=(WorkBuffer&&) = delete;
    ~WorkBuffer();

    char* data() const { return data_; }

  private:
    WorkBuffer(HLOCAL handle, char* data) : handle_(handle), data_(data) {}
    HLOCAL handle_;
    char* data_;
};

} // namespace ordano::filing
