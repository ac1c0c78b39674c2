#include "host/store_tool/store_commands.h"

#include <cstring>
#include <vector>

#include "filing/store/store_path.h"
#include "host/store_tool/header_snapshot.h"
#include "host/store_tool/store_check.h"

namespace ordano::store_tool {

namespace {

// As many objects as one list block of the library's local heap holds.
constexpr WORD kListCapacity = 800;
constexpr int kLastArchive = 99;

template <std::size_t N>
void set_text(char (&into)[N], std::string_view text) {
    std::memset(into, 0, N);
    std::memcpy(into, text.data(), std::min(text.size(), N - 1));
}

int filing_failed(StoreSession& session, const std::string& what, std::ostream& out) {
    out << "ordano-store: " << what << ": " << session.message(session.filing().get_error()) << "\n";
    return 2;
}

} // namespace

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

int list_objects(StoreSession& session, const std::string& dos_path, const ListOptions& options, std::ostream& out) {
    ObjectReference directory = reference_of(dos_path);
    if (directory.header_name[0] != '\0') {
        // A compartment is listed by its header: the path names it.
        auto joined = filing::append_component(directory.path, directory.header_name);
        if (!joined) return filing_failed(session, dos_path, out);
        set_text(directory.path, *joined);
        directory.header_name[0] = '\0';
    }
    const FilingCalls& f = session.filing();
    LPOBJECTLIST list = f.create_object_list(&directory, nullptr, options.mode, kListCapacity, 0, nullptr,
                                             options.order, FALSE);
    if (list == nullptr) return filing_failed(session, "cannot list " + dos_path, out);
    ObjectReference object{};
    WORD listed = 0;
    while (f.get_next_object(list, &object, &directory)) {
        out << object.obj_name << "\t" << object.type_id << "/" << object.doc_type << "\ticon " << object.icon_id
            << "\t" << object.header_name << "\t" << object.contents << "\n";
        ++listed;
    }
    f.delete_object_list(list);
    if (listed == kListCapacity) out << "(the first " << kListCapacity << " objects)\n";
    return 0;
}

int show_header(const std::string& dos_path, std::ostream& out) {
    SnapshotResult read = read_header_snapshot(filing::to_dos_form(dos_path));
    if (!read.snapshot) {
        out << "ordano-store: " << dos_path
            << (read.problem == SnapshotProblem::corrupt ? ": corrupt header (a full chunk without \"=\")"
                                                          : ": cannot be read")
            << "\n";
        return 2;
    }
    for (const HeaderRecord& record : read.snapshot->records) {
        const bool date = record.keyword.size() > 5 && filing::same_text_ignoring_case(
                                                           std::string_view(record.keyword).substr(record.keyword.size() - 5), "_date");
        out << record.keyword << " = " << (date ? readable_date(record.value) : record.value) << "\n";
    }
    return 0;
}

int show_levels(StoreSession& session, const std::string& dos_path, std::ostream& out) {
    ObjectReference reference = reference_of(dos_path);
    const FilingCalls& f = session.filing();
    LPLEVELLIST list = f.create_level_list(&reference);
    if (list == nullptr) return filing_failed(session, "no levels for " + dos_path, out);
    TypeKey key{};
    char name[25] = {};
    INT icon = 0;
    while (f.get_next_level(list, &key, name, &icon))
        out << name << "\t" << key.type_id << "/" << key.doc_type << "\ticon " << icon << "\n";
    f.delete_level_list(list);
    return 0;
}

int check(StoreSession& session, const std::optional<std::string>& dos_path, bool json, std::ostream& out) {
    std::vector<std::string> roots;
    if (dos_path) {
        roots.push_back(*dos_path);
    } else {
        auto add_root = [&](WORD kind, WORD archive) {
            char root[67] = {};
            if (!session.filing().get_local_path(static_cast<LONG>(make_location_id(kind, archive)), root) ||
                root[0] == '\0')
                return false;
            std::string path = filing::to_dos_form(root);
            for (const std::string& known : roots) {
                if (known == path) return true;
            }
            roots.push_back(path);
            return true;
        };
        add_root(kLocationDesktop, 0);
        add_root(kLocationWastebasket, 0);
        add_root(kLocationTemplates, 0);
        for (WORD archive = 1; archive <= kLastArchive && add_root(kLocationArchive, archive); ++archive) {
        }
    }
    CheckReport all;
    for (const std::string& root : roots) {
        auto report = check_store(root);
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
    return all.whole() ? 0 : 1;
}

int unlock(StoreSession& session, const std::string& dos_path, std::ostream& out) {
    const std::string path = filing::to_dos_form(dos_path);
    SnapshotResult read = read_header_snapshot(path);
    if (!read.snapshot) {
        out << "ordano-store: " << dos_path << ": cannot be read\n";
        return 2;
    }
    const std::string field = read.snapshot->text("ref_count");
    if (!filing::on_network_drive(path)) {
        out << dos_path << " is not on a network drive: it has no lock field to reset\n";
        return 0;
    }
    out << "Lock field of " << dos_path << ": " << (field.empty() ? std::string("none") : field)
        << "; last accessed by "
        << (read.snapshot->text("accessed_uid_name").empty() ? std::string("nobody recorded")
                                                             : read.snapshot->text("accessed_uid_name"));
    const std::string when = readable_date(read.snapshot->text("accessed_date"));
    if (!when.empty()) out << " on " << when;
    out << "\n";
    ObjectReference reference = reference_of(dos_path);
    if (!session.filing().close_div(&reference, TRUE)) return filing_failed(session, "cannot reset " + dos_path, out);
    out << "Reset to 000000\n";
    return 0;
}

} // namespace ordano::store_tool
