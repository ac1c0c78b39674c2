// The commands that write: unlock and repair. Each says what it changed.
#include <optional>
#include <string>

#include "filing/locks/lock_field.h"
#include "filing/store/store_path.h"
#include "host/store_tool/header_snapshot.h"
#include "host/store_tool/store_commands.h"
#include "winsys/dos/crt/crt_dos.h"

namespace ordano::store_tool {

namespace crt = winsys::crt;

namespace {

// Looks only at whether the attributes can be had, so a directory counts as existing too.
bool dos_file_exists(const std::string& path) {
    unsigned attributes = 0;
    return crt::_dos_getfileattr(path.c_str(), &attributes) == 0;
}

// The attributes are looked at only after the call succeeded; before that they are just the
// initial 0.
bool dos_directory_exists(const std::string& path) {
    unsigned attributes = 0;
    return crt::_dos_getfileattr(path.c_str(), &attributes) == 0 && (attributes & crt::a_subdir) != 0;
}

// A compartment named by its folder: the header beside it.
std::optional<std::string> header_of(const std::string& dos_path) {
    // A path that already names a header is returned without a look at the disk; unlock finds out
    // when it reads the snapshot. For a folder both it and its header must exist: C:\ANNA\NOTES
    // leads to C:\ANNA\NOTES.HDR.
    const std::string path = filing::to_dos_form(dos_path);
    if (filing::is_header_path(path)) return path;
    if (!dos_directory_exists(path)) return std::nullopt;
    auto header = filing::set_extension(path, "HDR");
    if (!header || !dos_file_exists(*header)) return std::nullopt;
    return *header;
}

} // namespace

// Reads the header through the snapshot reader first, to be able to say what the lock held, and
// only then resets the field through the filing library. A field that is free or absent ends the
// command with 0 before any write.
int unlock(StoreSession& session, const std::string& dos_path, std::ostream& out) {
    const auto header = header_of(dos_path);
    if (!header) {
        out << "ordano-store: " << dos_path << " is neither a header file nor the folder of a compartment\n";
        return 1;
    }
    SnapshotResult read = read_header_snapshot(*header);
    if (!read.snapshot) {
        out << "ordano-store: " << *header << ": cannot be read\n";
        return 1;
    }
    const std::string* field = read.snapshot->find("ref_count");
    // The null test must come first, as find gives a null pointer when the header has no
    // ref_count. `field` points into the snapshot, so `read` has to stay alive while it is used.
    if (field == nullptr || *field == filing::kFreeLockField) {
        out << *header << " holds no lock (" << (field ? *field : std::string("no ref_count")) << "): nothing changed\n";
        return 0;
    }
    const std::string user = read.snapshot->text("accessed_uid_name");
    const std::string when = readable_date(read.snapshot->text("accessed_date"));
    // Printed before the reset, so the old value and the last user are on record even when the
    // reset then fails.
    out << "Lock field of " << *header << ": " << *field << "; last accessed by "
        << (user.empty() ? std::string("nobody recorded") : user) << (when.empty() ? "" : " on " + when) << "\n";
    auto reset = session.in_filing_library([&](filing::KestfilState& state) {
        return filing::apply_lock_operation(state, *header, filing::LockOperation::reset, true);
    });
    if (!reset) {
        out << "ordano-store: cannot reset " << *header << ": " << session.message(reset.error()) << "\n";
        return 2;
    }
    out << "Reset to 000000\n";
    return 0;
}

// What the desktop's listing does with the headers it cannot use: it deletes
// them (a corrupt one already on reading), and their contents stays as a
// plain DOS entry.
int repair(StoreSession& session, const std::string& dos_path, std::ostream& out) {
    // Works in three passes: a read-only listing notes the unusable headers and the reasons, a
    // second listing through the library's export deletes them, and a look at the disk tells which
    // are gone. The reasons must be gathered first, because a deleted header can no longer be
    // examined.
    std::vector<filing::SkippedHeader> skipped;
    auto listed = list_directory(session, dos_path, {}, skipped);
    if (!listed && listed.error() == filing::MessageId::contents_missing) {
        out << "ordano-store: " << dos_path << " does not exist\n";
        return 1;
    }
    if (!listed) {
        out << "ordano-store: cannot list " << dos_path << ": " << session.message(listed.error()) << "\n";
        return 2;
    }
    std::vector<filing::SkippedHeader> mendable;
    for (const filing::SkippedHeader& header : skipped) {
        // The desktop's listing does not delete unreadable headers, so they are reported here and
        // kept out of the count. They still turn the exit status to 1.
        if (header.why == filing::SkippedHeader::Why::unreadable) {
            out << "Left " << header.header << ": " << skipped_reason(session, header) << "\n";
        } else {
            mendable.push_back(header);
        }
    }
    if (mendable.empty()) {
        out << "Nothing to repair in " << dos_path << "\n";
        return skipped.empty() ? 0 : 1;
    }

    ObjectReference directory = *directory_reference(dos_path); // listed above
    const FilingCalls& f = session.filing();
    // The list itself is not wanted: building it is what deletes the headers, and it is given back
    // at once. Mode 'a' and order 'n' match the defaults of the first listing. If no list comes
    // back, the headers still on disk are reported as left below.
    if (LPOBJECTLIST list = f.create_object_list(&directory, nullptr, 'a', 1, 0, nullptr, 'n', TRUE))
        f.delete_object_list(list);
    int left = 0;
    for (const filing::SkippedHeader& header : mendable) {
        if (dos_file_exists(header.header)) {
            out << "Left " << header.header << ": " << skipped_reason(session, header) << " (it could not be deleted)\n";
            ++left;
        } else {
            out << "Deleted " << header.header << ": " << skipped_reason(session, header)
                << "; its contents, if any, stays as a DOS entry\n";
        }
    }
    // With three mendable headers and one still there, this prints "2 of 3 headers deleted".
    out << mendable.size() - static_cast<std::size_t>(left) << " of " << mendable.size() << " headers deleted\n";
    // The sizes differ when unreadable headers were set aside, so 0 means that every skipped
    // header is gone.
    return left == 0 && skipped.size() == mendable.size() ? 0 : 1;
}

} // namespace ordano::store_tool
