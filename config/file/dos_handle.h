// A C runtime file handle that is closed when it goes.
#pragma once

#include "winsys/dos/crt/crt_io.h"

namespace ordano::config {

class DosHandle {
  public:
    DosHandle() = default;
    explicit DosHandle(int handle) : handle_(handle) {}
    ~DosHandle() { reset(); }
    DosHandle(DosHandle&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }
    DosHandle& operator=(DosHandle&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = other.handle_;
            other.handle_ = -1;
        }
        return *this;
    }
    DosHandle(const DosHandle&) = delete;
    DosHandle& operator=(const DosHandle&) = delete;

    bool is_open() const { return handle_ >= 0; }
    int get() const { return handle_; }
    // Closes now; false when the close failed (buffered data not written).
    bool close() {
        int handle = handle_;
        handle_ = -1;
        return handle < 0 || winsys::crt::close(handle) == 0;
    }
    void reset() { close(); }

  private:
    int handle_ = -1;
};

// Writes all of `text`; false on an error or a short write (disk full).
inline bool write_all(const DosHandle& file, const char* text, unsigned length) {
    int written = winsys::crt::write(file.get(), text, length);
    return written >= 0 && static_cast<unsigned>(written) == length;
}

} // namespace ordano::config
