#include "outside/accessories/notepad/text_file.h"

#include <algorithm>

#include "outside/accessories/notepad/dos_path.h"
#include "winsys/dos/crt/crt_handle.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::outside::notepad {

namespace crt = winsys::crt;

using Handle = winsys::crt::Handle;

winsys::Result<std::string, FileError> read_text_file(std::string_view path, std::size_t limit) {
    const std::string oem = to_oem(path);
    if (crt::access(oem.c_str(), 0) != 0) return winsys::fail(FileError::not_found);
    if (is_directory(path)) return winsys::fail(FileError::cannot_open);
    Handle file(crt::sopen(oem.c_str(), crt::o_rdonly | crt::o_binary, crt::sh_denywr));
    if (!file.valid()) return winsys::fail(FileError::cannot_open);
    std::string text;
    char chunk[4096];
    for (;;) {
        const int got = crt::read(file.get(), chunk, sizeof chunk);
        if (got < 0) return winsys::fail(FileError::cannot_read);
        if (got == 0) break;
        // Refused whole rather than cut short: saving a cut text would lose the rest.
        if (text.size() + static_cast<std::size_t>(got) > limit) return winsys::fail(FileError::too_large);
        text.append(chunk, static_cast<std::size_t>(got));
    }
    if (text.find('\0') != std::string::npos) return winsys::fail(FileError::not_text);
    return text;
}

namespace {

// The text goes to a file beside the target, which then replaces the target
// in one step: a failed save (a full disk, say) leaves the old file whole.
std::string aside_of(const std::string& oem_path) {
    const std::size_t cut = oem_path.find_last_of("\\:");
    return (cut == std::string::npos ? std::string() : oem_path.substr(0, cut + 1)) + "NOTEPAD.$$$";
}

bool write_whole(const std::string& oem_path, std::string_view text) {
    Handle file(crt::sopen(oem_path.c_str(), crt::o_wronly | crt::o_creat | crt::o_trunc | crt::o_binary,
                           crt::sh_denyrw, crt::s_iread | crt::s_iwrite));
    if (!file.valid()) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const unsigned ask = static_cast<unsigned>(std::min<std::size_t>(text.size() - done, 0x8000));
        const int put = crt::write(file.get(), text.data() + done, ask);
        // A short write is a full disk: stopping there keeps the failure honest.
        if (put <= 0 || static_cast<unsigned>(put) != ask) return false;
        done += ask;
    }
    return file.close();
}

} // namespace

winsys::Status<FileError> write_text_file(std::string_view path, std::string_view text) {
    const std::string oem = to_oem(path);
    const std::string aside = aside_of(oem);
    if (!write_whole(aside, text) || crt::replace(aside.c_str(), oem.c_str()) != 0) {
        crt::unlink(aside.c_str());
        return winsys::fail(FileError::cannot_write);
    }
    return {};
}

bool file_exists(std::string_view path) { return crt::access(to_oem(path).c_str(), 0) == 0; }

bool is_directory(std::string_view path) {
    crt::stat_t st;
    return crt::stat(to_oem(path).c_str(), &st) == 0 && (st.st_mode & crt::s_ifdir) != 0;
}

} // namespace ordano::outside::notepad
