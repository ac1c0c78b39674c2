// SFWRITEKESTRANDINI: saves the general settings and every table.
//
// The new file is written whole under a temporary name and only then put in
// place in one step, with the previous file kept as the backup: at every
// moment the configuration file is complete, old or new, even when the
// program is cut off half-way through a save.
#include <array>

#include "config/file/config_file.h"
#include "config/file/config_section.h"
#include "config/file/dos_write.h"
#include "config/kestconf_exports.h"
#include "config/kestconf_state.h"
#include "config/last_error.h"
#include "config/message_ids.h"
#include "config/session/general_record.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_errno.h"

namespace ordano::config {

namespace crt = winsys::crt;

namespace {

// Holds the general settings and the tables open for the length of a save.
class OpenedForSave {
  public:
    explicit OpenedForSave(SessionState& session) : session_(session) {}
    // Gives back only what open() took, so these tests must follow its order: with tables_ at 2,
    // archives and tools are closed and the other two tables are left alone. A null general_ means
    // no hold was taken.
    ~OpenedForSave() {
        if (tables_ > 0) session_.archives.close();
        if (tables_ > 1) session_.tools.close();
        if (tables_ > 2) session_.compartment_types.close();
        if (tables_ > 3) session_.services.close();
        if (general_) close_general_record();
    }
    OpenedForSave(const OpenedForSave&) = delete;
    OpenedForSave& operator=(const OpenedForSave&) = delete;

    // Stops at the first piece that does not open; those opened before it are already counted in
    // tables_, so the destructor still closes them.
    bool open() {
        general_ = open_general_record();
        if (!general_) return false;
        for (auto opener : {&opens_archives, &opens_tools, &opens_compartment_types, &opens_services}) {
            if (!opener(session_)) return false;
            ++tables_;
        }
        return true;
    }
    // Valid only after open() returned true; before that general_ may be null.
    const GeneralSettings& general() const { return *general_; }

  private:
    static bool opens_archives(SessionState& s) { return s.archives.open(); }
    static bool opens_tools(SessionState& s) { return s.tools.open(); }
    static bool opens_compartment_types(SessionState& s) { return s.compartment_types.open(); }
    static bool opens_services(SessionState& s) { return s.services.open(); }

    SessionState& session_;
    GeneralSettings* general_ = nullptr;
    int tables_ = 0;
};

// Binary mode on both sides lets line ends and Ctrl-Z bytes pass unchanged. A file of 5000 bytes
// goes as 4096 and 904, then a read of 0 ends the loop. On false a partial target may remain,
// which the caller deletes.
bool copy_file(const std::string& from, const std::string& to) {
    winsys::crt::Handle source(crt::open(from.c_str(), crt::o_rdonly | crt::o_binary));
    if (!source.valid()) return false;
    winsys::crt::Handle target(crt::open(to.c_str(), crt::o_wronly | crt::o_binary | crt::o_creat | crt::o_trunc,
                               crt::s_iread | crt::s_iwrite));
    if (!target.valid()) return false;
    std::array<char, 4096> block{};
    for (;;) {
        int got = crt::read(source.get(), block.data(), static_cast<unsigned>(block.size()));
        if (got < 0) return false;
        if (got == 0) break;
        if (!write_all(target, block.data(), static_cast<unsigned>(got))) return false;
    }
    // A failed close fails the whole copy, since data may not have reached the disk.
    return target.close();
}

bool replace_file(const std::string& source, const std::string& target) {
    return winsys::crt::replace(source.c_str(), target.c_str()) == 0;
}

} // namespace

BOOL WINAPI SFWRITEKESTRANDINI() {
    clear_last_error();
    SessionState& session = kestconf_state().session;
    OpenedForSave opened(session);
    if (!opened.open()) return FALSE;

    const std::string& user = session.user_name;
    auto config_path = config_file_path(user, ConfigFileKind::configuration);
    auto backup_path = config_file_path(user, ConfigFileKind::backup);
    auto temporary_path = config_file_path(user, ConfigFileKind::temporary);
    if (!config_path) return fail_with(config_path.error());
    const std::string& config = *config_path;
    const std::string& backup = *backup_path;
    const std::string& temporary = *temporary_path;

    unsigned attributes = 0;
    // A configuration file that is missing or read-only ends the save with 405 before any file is
    // touched, so a save never creates the first one.
    if (crt::_dos_getfileattr(config.c_str(), &attributes) != 0 || (attributes & crt::a_rdonly))
        return fail_with(kMsgNoWriteAccess);
    // A backup that does not exist yet is fine; only a denied access stops the save here.
    if (crt::unlink(backup.c_str()) != 0 && crt::errno_value() == crt::e_acces)
        return fail_with(kMsgNoWriteAccess);
    // Copying rather than renaming keeps the configuration file in place under its own name while
    // the new one is written.
    if (!copy_file(config, backup)) {
        crt::unlink(backup.c_str());
        return fail_with(kMsgNoWriteAccess);
    }

    // Every writer runs, even after one failed; the last failure stands.
    WORD failure = 0;
    // Only the first call creates the file and the others append, so the order of calls is the
    // order of the sections. A later success does not reset failure: 365 from the first write
    // survives four good ones.
    auto write = [&](const std::string& text, bool create) {
        if (auto written = write_section(temporary, create, text); !written) failure = written.error();
    };
    write(format_general_settings(opened.general()), true);
    // A null entries() is written as an empty list.
    write(format_archives(session.archives.entries() ? *session.archives.entries() : std::vector<Archive>{}),
          false);
    write(format_tools(session.tools.entries(), session.run_entry), false);
    session.tools.move_past_end();
    write(format_compartment_types(session.compartment_types.entries()), false);
    write(format_services(session.services.entries()), false);
    if (failure) {
        crt::unlink(temporary.c_str());
        return fail_with(failure);
    }

    // Reached only when every section was written; if the replacement fails, the temporary file is
    // removed and 405 reported.
    if (!replace_file(temporary, config)) {
        crt::unlink(temporary.c_str());
        return fail_with(kMsgNoWriteAccess);
    }
    return TRUE;
}

} // namespace ordano::config
