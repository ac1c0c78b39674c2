/*
 * Opens, transfers and closes whole files in one call each, so no handle outlives a function.
 * Failures come back as nullopt or false, without the error code. dos_file_path returns an empty
 * path for an empty directory; reads and writes treat that as failure, while removal treats it as
 * nothing left to do.
 */
#include "config/system/dos_files.h"

#include <array>

#include "winsys/dos/crt/crt_errno.h"
#include "winsys/dos/crt/crt_handle.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/dos/crt/crt_stdio.h"
#include "winsys/windows.h"

namespace ordano::config {

namespace crt = winsys::crt;

namespace {

using Handle = winsys::crt::Handle;

bool write_all(int handle, std::string_view bytes) {
    while (!bytes.empty()) {
        // The 32768-byte limit keeps each count within a 16-bit unsigned: 100000 bytes go out as
        // three full chunks and one of 1696.
        unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 32768));
        int written = crt::write(handle, bytes.data(), chunk);
        // Zero bytes written, as on a full disk, must also count as failure, or the loop would
        // never end.
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool write_file(const std::string& path, std::string_view bytes, int mode) {
    Handle file(crt::sopen(path.c_str(), mode | crt::o_wronly | crt::o_creat | crt::o_binary, crt::sh_denyno,
                           crt::s_iread | crt::s_iwrite));
    if (file.get() < 0) return false;
    bool written = write_all(file.get(), bytes);
    // The close comes first in the condition so that it runs even after a failed write, and its
    // own failure makes the result false.
    return file.close() && written;
}

} // namespace

std::string dos_file_path(std::string_view ansi_directory, std::string_view name) {
    if (ansi_directory.empty()) return {};
    std::string path(ansi_directory);
    if (path.back() != '\\') path += '\\';
    path += name;
    // Upper-casing works on ANSI characters, so it has to come before the conversion to OEM.
    AnsiUpperBuff(path.data(), static_cast<UINT>(path.size()));
    AnsiToOemBuff(path.data(), path.data(), static_cast<UINT>(path.size()));
    return path;
}

std::optional<std::string> read_dos_file(const std::string& path) {
    if (path.empty()) return std::nullopt;
    Handle file(crt::sopen(path.c_str(), crt::o_rdonly | crt::o_binary, crt::sh_denyno));
    if (file.get() < 0) return std::nullopt;
    std::string bytes;
    std::array<char, 4096> block;
    for (;;) {
        int count = crt::read(file.get(), block.data(), static_cast<unsigned>(block.size()));
        // What was read before the error is discarded, so a caller never gets part of a file.
        if (count < 0) return std::nullopt;
        if (count == 0) return bytes;
        bytes.append(block.data(), static_cast<std::size_t>(count));
    }
}

std::optional<std::string> read_dos_text_file(const std::string& path) {
    if (path.empty()) return std::nullopt;
    crt::FILE* stream = crt::fopen(path.c_str(), "r");
    if (stream == nullptr) return std::nullopt;
    std::string text;
    std::array<char, 4096> block;
    while (std::size_t count = crt::fread(block.data(), 1, block.size(), stream)) text.append(block.data(), count);
    // fread returns 0 both at the end and on an error, and the stream can only be asked which
    // before it is closed.
    bool failed = crt::ferror(stream) != 0;
    crt::fclose(stream);
    if (failed) return std::nullopt;
    return text;
}

bool write_dos_file(const std::string& path, std::string_view bytes) {
    return !path.empty() && write_file(path, bytes, crt::o_trunc);
}

bool append_dos_file(const std::string& path, std::string_view bytes) {
    return !path.empty() && write_file(path, bytes, crt::o_append);
}

bool remove_dos_file(const std::string& path) {
    if (path.empty()) return true;
    if (crt::unlink(path.c_str()) == 0) return true;
    // A file that was already missing meets the caller's goal; other errors are failures.
    return crt::errno_value() == crt::e_noent;
}

bool replace_dos_file(const std::string& source, const std::string& target) {
    return crt::replace(source.c_str(), target.c_str()) == 0;
}

} // namespace ordano::config
