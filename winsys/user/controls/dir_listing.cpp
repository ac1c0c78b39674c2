#include "winsys/user/controls/dir_listing.h"

#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/kernel_file_api.h"
#include "winsys/base/charset/string_api.h"
#include "winsys/user/controls/control_messages.h"

#include <cstring>

namespace winsys::user::controls {

namespace {

constexpr unsigned kAttributeBits = DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_DIRECTORY | DDL_ARCHIVE;

// Names come from DOS in the OEM set; the list shows ANSI text.
std::string to_ansi(const char* oem) {
    std::string name(oem);
    // Both character sets use one byte per character, so the conversion can run in place and the
    // length stays the same.
    OemToAnsiBuff(name.data(), name.data(), static_cast<UINT>(name.size()));
    return name;
}

} // namespace

std::vector<std::string> directory_entries(const char* pattern, UINT flags) {
    std::vector<std::string> out;
    const bool exclusive = (flags & DDL_EXCLUSIVE) != 0;
    const unsigned asked = flags & kAttributeBits;
    std::string search = pattern != nullptr && *pattern != '\0' ? pattern : "*.*";
    AnsiToOemBuff(search.data(), search.data(), static_cast<UINT>(search.size()));

    // Files (and, when asked, directories) matching the pattern.
    winsys::crt::find_t found{};
    if (!exclusive || (asked & ~DDL_DIRECTORY) != 0 || flags == DDL_READWRITE) {
        // DOS finds plain files whatever the mask and adds hidden or system ones only when asked.
        // Directories are masked out here because the second pass lists them.
        unsigned mask = asked & ~static_cast<unsigned>(DDL_DIRECTORY);
        for (unsigned rc = winsys::crt::_dos_findfirst(search.c_str(), mask, &found); rc == 0;
             rc = winsys::crt::_dos_findnext(&found)) {
            const auto attributes = static_cast<unsigned char>(found.attrib);
            if ((attributes & winsys::crt::a_subdir) != 0) continue;
            // Exclusive: only entries having one of the asked attributes.
            if (exclusive && (attributes & asked) == 0) continue;
            out.push_back(to_ansi(found.name));
        }
    }
    if ((flags & DDL_DIRECTORY) != 0) {
        // Subdirectories are listed whatever the pattern's name part.
        std::string dir_spec = search;
        const std::size_t cut = dir_spec.find_last_of("\\:");
        // "C:\DOS\*.TXT" becomes "C:\DOS\*.*"; a pattern without a path becomes "*.*" in the
        // current directory.
        dir_spec = (cut == std::string::npos ? std::string() : dir_spec.substr(0, cut + 1)) + "*.*";
        for (unsigned rc = winsys::crt::_dos_findfirst(dir_spec.c_str(), winsys::crt::a_subdir | winsys::crt::a_hidden, &found);
             rc == 0; rc = winsys::crt::_dos_findnext(&found)) {
            // The attribute mask widens a DOS search rather than limiting it, so plain files turn
            // up here too.
            if ((static_cast<unsigned char>(found.attrib) & winsys::crt::a_subdir) == 0) continue;
            if (std::strcmp(found.name, ".") == 0) continue;
            out.push_back("[" + to_ansi(found.name) + "]");
        }
    }
    if ((flags & DDL_DRIVES) != 0) {
        for (int drive = 0; drive < 26; ++drive) {
            // Drives count from 0 for A, and a result of 0 means there is no such drive.
            if (GetDriveType(drive) == 0) continue;
            out.push_back(std::string("[-") + static_cast<char>('a' + drive) + "-]");
        }
    }
    return out;
}

} // namespace winsys::user::controls
