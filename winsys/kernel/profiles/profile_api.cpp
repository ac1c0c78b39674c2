/*
 * Turns the profile calls into lookups and edits on parsed profile documents. The entry points
 * pass their arguments to read_string, read_int or write_string, which take the current task's
 * context and let locate turn the file name into a DOS path and a host path. Reads load the
 * document by its host path and fall back to the caller's default when anything on the way fails.
 * Writes first test through DOS whether the task may change the file, then have the profile store
 * make the change by host path.
 */
#include "winsys/kernel/profiles/profile_api.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "winsys/dos/dos_file_system.h"
#include "winsys/dos/task_dos_state.h"
#include "winsys/base/charset/code_pages.h"
#include "winsys/base/context/task_context.h"
#include "winsys/kernel/profiles/profile_buffers.h"
#include "winsys/kernel/profiles/profile_store.h"

namespace {

using winsys::dos::DosError;
using winsys::kernel::TaskContext;
using winsys::profiles::ProfileDocument;

// Bare on purpose: without a drive, slash or colon, locate looks for it in the Windows directory.
constexpr std::string_view kWinIni = "WIN.INI";

// A profile file named by the caller: its DOS path (OEM, upper case) and host path.
struct ProfileFile {
    std::string dos_path;
    std::filesystem::path host_path;
};

// A colon counts as well as the slashes, so "C:my.ini" is taken as a path and not put under the
// Windows directory.
bool is_bare_name(std::string_view name) {
    return name.find_first_of("\\/:") == std::string_view::npos;
}

// Converts to OEM before raising the case, because oem_upper works on OEM bytes; the other order
// would map accented letters wrongly.
std::string to_dos_path(std::string_view ansi) {
    std::string oem;
    oem.reserve(ansi.size());
    for (char c : ansi) {
        auto byte = winsys::charset::ansi_to_oem(static_cast<std::uint8_t>(c));
        oem.push_back(static_cast<char>(winsys::charset::oem_upper(byte)));
    }
    return oem;
}

// With a Windows directory of C:\WINDOWS, "system.ini" gives the DOS path C:\WINDOWS\SYSTEM.INI,
// while "..\my.ini" is resolved against the task's own DOS state. On nullopt, reads return the
// default and writes FALSE.
std::optional<ProfileFile> locate(TaskContext& context, std::string_view file_name) {
    if (file_name.empty() || context.dos == nullptr || context.dos_state == nullptr ||
        context.profiles == nullptr)
        return std::nullopt;
    std::string ansi = is_bare_name(file_name)
                           ? context.windows_directory + "\\" + std::string(file_name)
                           : std::string(file_name);
    ProfileFile file{to_dos_path(ansi), {}};
    auto host = context.dos->resolve_host_path(file.dos_path, *context.dos_state);
    if (!host) return std::nullopt;
    file.host_path = std::move(*host);
    return file;
}

// Never returns null: a file that cannot be loaded reads as a document without sections, so
// callers need no separate error path.
std::shared_ptr<const ProfileDocument> load(TaskContext& context, const ProfileFile& file) {
    auto document = context.profiles->load(file.host_path);
    return document ? *document : std::make_shared<const ProfileDocument>();
}

// The names and values are views into the document or the caller's default, so `document` must
// stay alive until the copy into the buffer is done.
int read_string(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, int size,
                std::string_view file_name) {
    // Building a string_view from a null pointer is undefined, hence the test first.
    std::string_view default_text = fallback != nullptr ? fallback : "";
    std::shared_ptr<const ProfileDocument> document;
    if (section != nullptr) {
        TaskContext& context = winsys::kernel::current_context();
        if (auto file = locate(context, file_name)) document = load(context, *file);
    }
    if (key == nullptr) {
        std::optional<std::vector<std::string_view>> names;
        if (document) names = document->key_names(section);
        // No document or no such section lists the default as the only name, if it has any text. A
        // section that exists but holds no keys gives an empty list instead, without the default.
        if (!names) {
            names.emplace();
            if (!default_text.empty()) names->push_back(default_text);
        }
        return winsys::profiles::copy_profile_list(*names, buffer, size);
    }
    std::optional<std::string_view> value;
    if (document) value = document->find_value(section, key);
    return winsys::profiles::copy_profile_string(value.value_or(default_text), buffer, size);
}

// Converting to UINT wraps negative numbers, so a stored or default -1 comes back as the largest
// UINT.
UINT read_int(LPCSTR section, LPCSTR key, int fallback, std::string_view file_name) {
    if (section == nullptr || key == nullptr) return static_cast<UINT>(fallback);
    TaskContext& context = winsys::kernel::current_context();
    auto file = locate(context, file_name);
    if (!file) return static_cast<UINT>(fallback);
    auto document = load(context, *file);
    auto value = document->find_value(section, key);
    // A key that is present but has no digits in its value also falls back to the default.
    auto number = value ? winsys::profiles::parse_profile_int(*value) : std::nullopt;
    return static_cast<UINT>(number.value_or(fallback));
}

// Whether DOS would let this task change the file: a read-only file, a
// write-protected drive or another task's deny-write open refuse it. A
// missing file is created through DOS when `create` is set, so that it is
// made as DOS makes files.
enum class Writable { yes, created, missing, no };
Writable check_writable(TaskContext& context, const ProfileFile& file, bool create) {
    auto& dos = *context.dos;
    auto& task = *context.dos_state;
    // Write access alone, refusing nothing to others, so the test itself adds no sharing limit
    // beyond what it asks about.
    constexpr std::uint8_t kWriteDenyNone = OF_WRITE | OF_SHARE_DENY_NONE;
    bool created = false;
    auto handle = dos.open(task, file.dos_path, kWriteDenyNone);
    // Other errors, a refused open among them, fall through to `no`; only an absent file leads to
    // creation.
    if (!handle && handle.error() == DosError::file_not_found) {
        if (!create) return Writable::missing;
        handle = dos.create_new(task, file.dos_path, 0);
        created = true;
    }
    if (!handle) return Writable::no;
    (void)dos.close(task, *handle);
    // The handle is already closed here, as the store works on the host path and not through DOS.
    // `created` tells the caller that an empty file now exists which it must remove if the write
    // fails.
    return created ? Writable::created : Writable::yes;
}

// A NULL key deletes the section whatever the value is. The arguments are checked before
// check_writable, so a refused name or value never creates a file.
BOOL write_string(LPCSTR section, LPCSTR key, LPCSTR value, std::string_view file_name) {
    // All three NULL asks to flush a cache; writes are never held back.
    if (section == nullptr) return key == nullptr && value == nullptr ? TRUE : FALSE;
    TaskContext& context = winsys::kernel::current_context();
    auto file = locate(context, file_name);
    if (!file) return FALSE;
    // That personality's profile writer never removed keys.
    if (key != nullptr && value == nullptr && context.os2_mode) return TRUE;

    bool setting = key != nullptr && value != nullptr;
    // Only setting is checked, since only it puts new text in the file: a line break in the value
    // would start another line there.
    if (setting && (!winsys::profiles::is_valid_section_name(section) ||
                    !winsys::profiles::is_valid_key_name(key) ||
                    !winsys::profiles::is_valid_value(value)))
        return FALSE;
    // Creation is allowed only when setting; a delete must not leave an empty file behind.
    Writable writable = check_writable(context, *file, setting);
    if (writable == Writable::no) return FALSE;
    if (writable == Writable::missing) return TRUE; // nothing to delete

    auto& store = *context.profiles;
    // The key is tested first, because without one the value has no meaning.
    auto status = !key    ? store.delete_section(file->host_path, section, context.faults)
                  : !value ? store.delete_key(file->host_path, section, key, context.faults)
                           : store.write_value(file->host_path, section, key, value,
                                               context.faults);
    if (status) return TRUE;
    // A failed first write leaves no file where there was none.
    if (writable == Writable::created)
        (void)context.dos->remove_file(*context.dos_state, file->dos_path);
    return FALSE;
}

} // namespace

int WINAPI GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                            LPSTR lpReturnedString, int nSize) {
    return read_string(lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize, kWinIni);
}

UINT WINAPI GetProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault) {
    return read_int(lpAppName, lpKeyName, nDefault, kWinIni);
}

BOOL WINAPI WriteProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString) {
    return write_string(lpAppName, lpKeyName, lpString, kWinIni);
}

int WINAPI GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                   LPSTR lpReturnedString, int nSize, LPCSTR lpFileName) {
    // A string_view cannot be built from NULL, so it is replaced before the call.
    return read_string(lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize,
                       lpFileName != nullptr ? lpFileName : "");
}

UINT WINAPI GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault,
                                 LPCSTR lpFileName) {
    return read_int(lpAppName, lpKeyName, nDefault, lpFileName != nullptr ? lpFileName : "");
}

BOOL WINAPI WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                      LPCSTR lpFileName) {
    return write_string(lpAppName, lpKeyName, lpString, lpFileName != nullptr ? lpFileName : "");
}
