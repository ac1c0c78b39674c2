// A C runtime file handle closed when it goes out of scope.
#pragma once

#include <utility>

#include "winsys/dos/crt/crt_io.h"

namespace ordano::filing {

class FileHandle {
  public:
    FileHandle() = default;
    explicit FileHandle(int handle) : handle_(handle) {}
    FileHandle(FileHandle&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        if (this != &other) {
            close();
            handle_ = std::exchange(other.handle_, -1);
        }
        return *this;
    }
    ~FileHandle() { close(); }

    int get() const { return handle_; }
    bool valid() const { return handle_ >= 0; }
    // 0, or -1 when the close fails.
    int close() { return handle_ >= 0 ? winsys::crt::close(std::exchange(handle_, -1)) : 0; }

  private:
    int handle_ = -1;
};

} // namespace ordano::filing
