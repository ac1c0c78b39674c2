// SFINITIALISE and SFGNINITIALISE: the start and end of a user's session.
#include <string>

#include "config/file/config_file.h"
#include "config/file/out_text.h"
#include "config/kestconf_exports.h"
#include "config/kestconf_state.h"
#include "config/last_error.h"
#include "config/message_ids.h"
#include "config/session/general_record.h"
#include "config/system/system_functions.h"
#include "winsys/dos/crt/crt_dos.h"

namespace ordano::config {

namespace crt = winsys::crt;

namespace {

// Accepts "\" and forms such as "C:\"; a bare "C:" is not a root here.
bool is_root(const std::string& directory) {
    return directory == "\\" || (directory.size() == 3 && directory[1] == ':' && directory[2] == '\\');
}

unsigned drive_number(const std::string& directory) {
    if (directory.size() >= 2 && directory[1] == ':') {
        char letter = directory[0];
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        if (letter >= 'A' && letter <= 'Z') return static_cast<unsigned>(letter - 'A' + 1);
    }
    return 0; // the current drive
}

bool is_directory(const std::string& path) {
    unsigned attributes = 0;
    return crt::_dos_getfileattr(path.c_str(), &attributes) == 0 && (attributes & crt::a_subdir);
}

// A root has no attributes under DOS; it counts when its drive answers.
bool directory_exists(const std::string& directory) {
    if (is_root(directory)) {
        crt::diskfree_t space{};
        return crt::_dos_getdiskfree(drive_number(directory), &space) == 0;
    }
    return is_directory(directory);
}

void reset_tables(SessionState& session) {
    session.archives.initialise();
    session.tools.initialise();
    session.compartment_types.initialise();
    session.services.initialise();
}

// Checks from the outside in: profile entry, user directory, its two subdirectories, then the
// settings file. Each failure has its own message id, and the first one ends the log-in. The name
// is already stored by then, so it remains after a failure.
BOOL initialise_general(LPCSTR user_name) {
    SessionState& session = kestconf_state().session;
    // The record belongs to the previous user and must go before get_general_info below, which
    // would otherwise find it loaded and not read the new user's file.
    free_general_record();
    std::string_view name = in_text(user_name);
    session.user_name = std::string(name.substr(0, std::min(name.size(), kUserNameLength)));

    std::string entry = profile_entry(session.user_name, "");
    if (entry.empty() || entry == "NO_LOGIN") return fail_with(kMsgNoSuchUser);

    std::string directory = dos_directory(entry);
    if (directory.size() > 1 && directory.back() == '\\' && !is_root(directory)) directory.pop_back();
    if (!directory_exists(directory)) return fail_with(kMsgNoUserDirectory);
    std::string base = directory.back() == '\\' ? directory : directory + '\\';
    if (!is_directory(base + "DESKTOP")) return fail_with(kMsgNoDesktopDirectory);
    if (!is_directory(base + "WASTE")) return fail_with(kMsgNoWasteDirectory);

    INT disk_space = 0;
    if (!get_general_info(&disk_space, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
        return FALSE;

    crt::diskfree_t space{};
    // If the drive does not answer, the space check is skipped and the log-in goes on.
    if (crt::_dos_getdiskfree(drive_number(directory), &space) == 0) {
        // For example, 2000 free clusters of 4 sectors of 512 bytes make 4000 KB.
        std::uint32_t free_kb = static_cast<std::uint32_t>(space.avail_clusters) *
                                space.sectors_per_cluster * space.bytes_per_sector / 1024u;
        // Low space is only a warning: the error is set but the result stays TRUE. The test for a
        // positive value comes first because a negative one would turn into a huge number in the
        // cast and always warn.
        if (disk_space > 0 && static_cast<std::uint32_t>(disk_space) > free_kb)
            set_last_error(kMsgLowDiskSpace);
    }
    return TRUE;
}

} // namespace

// Reading does not clear the error, so repeated calls return the same id until another export
// changes it.
WORD WINAPI SFGETERROR() { return kestconf_state().last_error; }

BOOL WINAPI SFGNINITIALISE(LPCSTR user_name) { return initialise_general(user_name); }

// A name logs that user in, and null ends the session.
BOOL WINAPI SFINITIALISE(LPCSTR user_name) {
    // Cleared before the log-in so that the value picked up as a warning below can only come from
    // this call.
    clear_last_error();
    SessionState& session = kestconf_state().session;
    // The tables belong to the user named last, also when the log-in fails.
    reset_tables(session);
    if (user_name) {
        if (!initialise_general(user_name)) return FALSE;
        // The low-space warning is kept aside and put back, so it reaches the caller whatever
        // STSETCURRENTUSER does to the last error.
        WORD warning = kestconf_state().last_error;
        if (!STSETCURRENTUSER(session.user_name.c_str())) return fail_with(kMsgNoSuchUser);
        set_last_error(warning);
    } else {
        free_general_record();
        STSETCURRENTUSER(nullptr);
    }
    return TRUE;
}

} // namespace ordano::config
