// The plain host ways of doing what a benchmarked call does, for baselines.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace ordano::bench {

// Reads the file whole with POSIX calls; the bytes read.
inline std::size_t read_whole(const char* path) {
    char buffer[4096];
    std::size_t bytes = 0;
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) bytes += static_cast<std::size_t>(got);
    ::close(fd);
    return bytes;
}

// Writes `text` to a copy and renames it over the file, as a safe rewrite
// must at least; false when a call failed.
inline bool replace_whole(const std::string& path, const std::string& text) {
    const std::string copy = path + ".NEW";
    int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written && ::rename(copy.c_str(), path.c_str()) == 0;
}

} // namespace ordano::bench
