/*
 * Carries out the commands that list, show and check: each turns its DOS path into calls on the
 * filing library, the snapshot reader or the store check, prints the outcome and returns the exit
 * status. For a listing the path becomes an ObjectReference, which directory_reference bends so
 * that a compartment's header stands for its folder, and list_directory runs the request inside
 * the filing library's instance. Headers passed over collect in a vector the caller owns and are
 * printed after the objects. Status 0 means nothing wrong, 1 something missing or bad, 2 a call
 * that failed.
 */
#include "host/store_tool/store_commands.h"

#include <cstring>
#include <vector>

#include "filing/lists/level_list.h"
#include "filing/lists/object_list.h"
#include "filing/store/store_path.h"
#include "host/store_tool/header_snapshot.h"
#include "host/store_tool/store_check.h"

namespace ordano::store_tool {

namespace {

constexpr int kLastArchive = 99;
constexpr int kDosFileNotFound = 2;
constexpr int kDosPathNotFound = 3;

// Fills a fixed field of a reference. The array is zeroed first and at most N - 1 bytes are
// copied, so the last byte stays 0: 15 characters into a char[13] leave the first 12.
template <std::size_t N>
void set_text(char (&into)[N], std::string_view text) {
    std::memset(into, 0, N);
    std::memcpy(into, text.data(), std::min(text.size(), N - 1));
}

// Returns the status as well as printing, so that a command can end with `return failed(...)`.
int failed(StoreSession& session, const std::string& what, filing::MessageId why, std::ostream& out) {
    out << "ordano-store: " << what << ": " << session.message(why) << "\n";
    return 2;
}

} // namespace

// Splits the path only when it names a header: C:\ANNA\NOTES.HDR gives path C:\ANNA and
// header_name NOTES.HDR, while C:\ANNA goes whole into path and header_name stays empty. Callers
// tell the two apart by that empty name.
ObjectReference reference_of(const std::string& dos_path) {
    ObjectReference reference{};
    reference.location = kLocationDosDirectory;
    reference.doc_type = kDocTypeNotSet;
    const std::string path = filing::to_dos_form(dos_path);
    if (filing::is_header_path(path)) {
        set_text(reference.path, filing::remove_last_component(path));
        set_text(reference.header_name, filing::last_component(path));
    } else {
        set_text(reference.path, path);
    }
    return reference;
}

// Each text continues a sentence that the caller began with the header's path, hence no capital
// and no full stop.
std::string skipped_reason(StoreSession& session, const filing::SkippedHeader& skipped) {
    using Why = filing::SkippedHeader::Why;
    switch (skipped.why) {
    case Why::unreadable: return "cannot be read: " + session.message(skipped.error);
    case Why::corrupt: return "corrupt (a full chunk without \"=\")";
    case Why::broken: return "has no object name or no type, or a contents that is no DOS name";
    case Why::contents_missing: return "names a contents that is not there";
    }
    // Reached only by a value outside the cases above; the switch has no default, so a compiler
    // can warn when a new reason is not handled.
    return "passed over";
}

filing::Outcome<ObjectReference> directory_reference(const std::string& dos_path) {
    ObjectReference directory = reference_of(dos_path);
    if (directory.header_name[0] != '\0') {
        // A compartment is listed by its header: the path names it.
        auto joined = filing::append_component(directory.path, directory.header_name);
        if (!joined) return winsys::fail(joined.error());
        set_text(directory.path, *joined);
        // The emptied name marks the reference as a directory: C:\ANNA with NOTES.HDR has become
        // path C:\ANNA\NOTES.HDR with no header name.
        directory.header_name[0] = '\0';
    }
    return directory;
}

filing::Outcome<std::vector<filing::ObjectListEntry>> list_directory(StoreSession& session, const std::string& dos_path,
                                                             const ListOptions& options,
                                                             std::vector<filing::SkippedHeader>& skipped) {
    auto directory = directory_reference(dos_path);
    if (!directory) return winsys::fail(directory.error());
    filing::ListRequest request;
    request.mode = options.mode;
    request.order = options.order;
    // Keeps the listing from deleting the headers it cannot use; they are recorded in `skipped`
    // instead. ls depends on this, and so does repair, which needs the reasons before anything is
    // deleted.
    request.read_only = true;
    request.skipped = &skipped;
    return session.in_filing_library(
        [&](filing::KestfilState& state) { return filing::list_every_object(state, *directory, request); });
}

int list_objects(StoreSession& session, const std::string& dos_path, const ListOptions& options, std::ostream& out) {
    std::vector<filing::SkippedHeader> skipped;
    auto listed = list_directory(session, dos_path, options, skipped);
    // As the error of the whole listing, contents_missing means that the directory itself is not
    // there, which is a finding (1) and not a failed call (2).
    if (!listed && listed.error() == filing::MessageId::contents_missing) {
        out << "ordano-store: " << dos_path << " does not exist\n";
        return 1;
    }
    if (!listed) return failed(session, "cannot list " + dos_path, listed.error(), out);
    for (const filing::ObjectListEntry& object : *listed) {
        out << object.obj_name << "\t" << object.type_id << "/" << object.doc_type << "\ticon " << object.icon_id
            << "\t" << object.header_name << "\t" << object.contents << "\n";
    }
    for (const filing::SkippedHeader& header : skipped) {
        out << "ordano-store: not listed: " << header.header << " " << skipped_reason(session, header);
        // An unreadable header gets no hint about repair, because repair leaves those alone.
        if (header.why != filing::SkippedHeader::Why::unreadable)
            out << "; left as it is (ordano-store repair deletes it, as the desktop's listing would)";
        out << "\n";
    }
    return skipped.empty() ? 0 : 1;
}

// Needs no session argument, since it reads through the snapshot reader and not through the filing
// library, whose own readers would delete a corrupt header.
int show_header(const std::string& dos_path, std::ostream& out) {
    SnapshotResult read = read_header_snapshot(filing::to_dos_form(dos_path));
    if (!read.snapshot) {
        out << "ordano-store: " << dos_path;
        if (read.problem == SnapshotProblem::corrupt) {
            out << " is corrupt (a full chunk without \"=\")";
        } else if (read.problem == SnapshotProblem::cannot_open &&
                   (read.dos_error == kDosFileNotFound || read.dos_error == kDosPathNotFound)) {
            out << " does not exist";
        } else if (read.problem == SnapshotProblem::cannot_open) {
            out << " cannot be opened (DOS error " << read.dos_error << ")";
        } else {
            out << " cannot be read";
        }
        out << "\n";
        return 1;
    }
    if (read.snapshot->records.empty()) {
        out << "ordano-store: " << dos_path << " holds no records\n";
        return 1;
    }
    for (const HeaderRecord& record : read.snapshot->records) {
        // The test on the length comes first so that substr cannot start before the keyword:
        // accessed_date has 13 characters, so the last five start at 8 and read "_date". A keyword
        // that is just "_date" is printed as it stands.
        const bool date = record.keyword.size() > 5 && filing::same_text_ignoring_case(
                                                           std::string_view(record.keyword).substr(record.keyword.size() - 5), "_date");
        out << record.keyword << " = " << (date ? readable_date(record.value) : record.value) << "\n";
    }
    return 0;
}

int show_levels(StoreSession& session, const std::string& dos_path, std::ostream& out) {
    const ObjectReference reference = reference_of(dos_path);
    // The level list is made, walked and deleted within one stay in the filing library's instance,
    // as all three steps work on that library's state. Both error returns come before a list
    // exists, so they have nothing to delete.
    return session.in_filing_library([&](filing::KestfilState& state) {
        auto made = filing::create_level_list(state, reference, true);
        if (!made && made.error() == filing::MessageId::not_found) {
            out << "ordano-store: " << dos_path << " does not exist\n";
            return 1;
        }
        if (!made) return failed(session, "no levels for " + dos_path, made.error(), out);
        TypeKey key{};
        char name[25] = {};
        INT icon = 0;
        while (filing::next_level(**made, &key, name, &icon))
            out << name << "\t" << key.type_id << "/" << key.doc_type << "\ticon " << icon << "\n";
        filing::delete_level_list(*made);
        return 0;
    });
}

// A path given by the user is the only root and must be checkable, or the command ends with 2.
// Without one the roots are gathered from the user's locations, and one that cannot be checked is
// skipped.
int check(StoreSession& session, const std::optional<std::string>& dos_path, bool json, std::ostream& out) {
    std::vector<std::string> roots;
    if (dos_path) {
        roots.push_back(*dos_path);
    } else {
        // Returns whether the location has a path, not whether a root was added: a path already
        // known gives true, so the archive loop below goes on past it.
        auto add_root = [&](WORD kind, WORD archive) {
            char root[67] = {};
            if (!session.filing().get_local_path(static_cast<LONG>(make_location_id(kind, archive)), root) ||
                root[0] == '\0')
                return false;
            std::string path = filing::to_dos_form(root);
            // Two locations may share one directory; checking it twice would double its findings
            // and its count of headers.
            for (const std::string& known : roots) {
                if (known == path) return true;
            }
            roots.push_back(path);
            return true;
        };
        add_root(kLocationDesktop, 0);
        add_root(kLocationWastebasket, 0);
        add_root(kLocationTemplates, 0);
        // The work is done in the condition. The loop ends at the first archive number without a
        // path: if 1 and 2 have one and 3 has none, 4 to 99 are not asked for.
        for (WORD archive = 1; archive <= kLastArchive && add_root(kLocationArchive, archive); ++archive) {
        }
    }
    CheckReport all;
    for (const std::string& root : roots) {
        auto report = check_store(root);
        // The note is left out under --json so that the output stays a single JSON object.
        if (!report && !dos_path) {
            // A location the user has not made yet (no templates, say) holds nothing to check.
            if (!json) out << "(" << root << " does not exist: skipped)\n";
            continue;
        }
        if (!report) {
            out << "ordano-store: " << report.error() << "\n";
            return 2;
        }
        all.headers_checked += report->headers_checked;
        for (Finding& finding : report->findings) all.findings.push_back(std::move(finding));
    }
    if (json) {
        out << report_as_json(roots, all) << "\n";
    } else {
        for (const Finding& finding : all.findings) out << describe(finding) << "\n";
        if (all.whole()) out << all.headers_checked << " headers checked, nothing wrong\n";
    }
    // Skipped roots do not count against the status; only findings do.
    return all.whole() ? 0 : 1;
}

} // namespace ordano::store_tool
