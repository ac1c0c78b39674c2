// A C runtime file handle that is closed when it goes.
#pragma once

#include <utility>

#include "winsys/dos/crt/crt_io.h"

namespace winsys::crt {

class Handle {
  public:
    Handle() = default;
    explicit Handle(int handle) : handle_(handle) {}
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            close();
            handle_ = std::exchange(other.handle_, -1);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { close(); }

    int get() const { return handle_; }
    bool valid() const { return handle_ >= 0; }
    // Closes now; false when the close failed (buffered data not written).
    // Closing a handle that is not open succeeds.
    bool close() { return handle_ < 0 || crt::close(std::exchange(handle_, -1)) == 0; }

  private:
    int handle_ = -1;
};

} // namespace winsys::crt
