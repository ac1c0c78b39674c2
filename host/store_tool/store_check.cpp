/*
 * Compares the headers of a store with the files beside them and collects the disagreements.
 * check_store picks the starting point; StoreWalk::directory lists a directory, has header() check
 * its header files, then looks for files that no header accounts for, and last goes down into the
 * compartments found. That order is needed, as the second step relies on the claims made in the
 * first. The claims and object names belong to one directory, while the report is shared by the
 * whole walk and can be shown by describe or report_as_json.
 */
#include "host/store_tool/store_check.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "filing/store/object_names.h"
#include "filing/store/store_path.h"
#include "host/store_tool/header_snapshot.h"
#include "winsys/dos/crt/crt_dos.h"

namespace ordano::store_tool {

namespace crt = winsys::crt;
using filing::base_name;
using filing::is_header_path;
using filing::same_text_ignoring_case;

namespace {

constexpr int kDeepestWalk = 64; // compartments hold only lower levels: 47 at most
constexpr const char* kFreeLock = "000000";

struct DirectoryEntry {
    std::string name; // OEM, as DOS reports it
    bool directory = false;
};

std::vector<DirectoryEntry> entries_of(const std::string& directory) {
    std::vector<DirectoryEntry> entries;
    auto pattern = filing::append_component(directory, "*.*");
    if (!pattern) return entries;
    crt::find_t found{};
    // Without these bits the search would pass over hidden and system files and subdirectories,
    // and compartments would seem to have no directory.
    const unsigned mask = crt::a_hidden | crt::a_system | crt::a_subdir | crt::a_rdonly;
    // Any nonzero result ends the loop, so a directory that cannot be searched looks like an empty
    // one.
    for (unsigned r = crt::_dos_findfirst(pattern->c_str(), mask, &found); r == 0; r = crt::_dos_findnext(&found)) {
        std::string name(found.name);
        if (name == "." || name == "..") continue;
        entries.push_back({name, (found.attrib & crt::a_subdir) != 0});
    }
    // Sorting makes the findings come in the same order whatever order DOS lists the files in, and
    // settles which file header() picks when several share a base name.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return entries;
}

// The result points into entries and must not outlive it.
const DirectoryEntry* entry_named(const std::vector<DirectoryEntry>& entries, std::string_view name) {
    for (const DirectoryEntry& entry : entries) {
        if (same_text_ignoring_case(entry.name, name)) return &entry;
    }
    return nullptr;
}

// A contents name is looked up in the header's own directory, so it has to be a bare file name.
// Both filing checks must accept it and it may hold none of the listed characters: "A*.TXT" fails
// whatever those checks say.
bool plain_dos_name(std::string_view name) {
    return filing::is_plain_dos_name(name) && filing::acceptable_object_name(name, true) &&
           name.find_first_of("*?<>|\"+=,;[]") == std::string_view::npos;
}

// stoi reads a leading number and ignores the rest, so "12abc" gives 12. Text without a number, or
// one too large for int, throws and gives the fallback.
int number_or(const std::string* value, int fallback) {
    if (value == nullptr || value->empty()) return fallback;
    try {
        return std::stoi(*value);
    } catch (...) {
        return fallback;
    }
}

class StoreWalk {
  public:
    explicit StoreWalk(CheckReport& report) : report_(report) {}

    // `only`: the one header of the directory to check, or empty for all.
    void directory(const std::string& path, std::string_view only, int depth) {
        // The start has depth 0, so depth 64 is still walked and 65 is not. This bounds the
        // recursion whatever levels the headers claim.
        if (depth > kDeepestWalk) return;
        const std::vector<DirectoryEntry> entries = entries_of(path);
        std::map<std::string, std::string> claimed; // base -> contents name its header covers
        std::map<std::string, std::string> names;   // obj_name -> header path
        std::vector<std::string> compartments;

        for (const DirectoryEntry& entry : entries) {
            if (entry.directory || !is_header_path(entry.name)) continue;
            if (!only.empty() && !same_text_ignoring_case(entry.name, only)) continue;
            auto header_path = filing::append_component(path, entry.name);
            if (!header_path) continue;
            // Counted before reading, so headers that cannot be read are included.
            ++report_.headers_checked;
            if (auto compartment = header(*header_path, entry.name, entries, claimed, names))
                compartments.push_back(*compartment);
        }
        for (const DirectoryEntry& entry : entries) {
            if (!entry.directory && is_header_path(entry.name)) continue;
            auto claim = claimed.find(base_name(entry.name));
            // A file whose base name no header claimed is passed over. With LETTER.HDR claiming
            // LETTER.TXT, a LETTER.BAK beside it is reported and LETTER.TXT is not.
            if (claim == claimed.end() || same_text_ignoring_case(claim->second, entry.name)) continue;
            if (!only.empty() && !same_text_ignoring_case(base_name(only), claim->first)) continue;
            auto entry_path = filing::append_component(path, entry.name);
            add(FindingKind::uncovered_contents, entry_path ? *entry_path : entry.name,
                "has the base name of " + claim->first + ".HDR, which names " +
                    (claim->second.empty() ? std::string("no contents") : claim->second) + " as its contents");
        }
        // The empty `only` means that everything below a compartment is checked, even when the
        // walk began with a single header.
        for (const std::string& compartment : compartments) directory(compartment, {}, depth + 1);
    }

  private:
    // Checks one header; gives the compartment's directory to walk, if any.
    std::optional<std::string> header(const std::string& path, const std::string& file_name,
                                      const std::vector<DirectoryEntry>& entries,
                                      std::map<std::string, std::string>& claimed,
                                      std::map<std::string, std::string>& names) {
        SnapshotResult read = read_header_snapshot(path);
        if (!read.snapshot) {
            // On this way out nothing is claimed, so the files beside an unreadable header are not
            // reported as uncovered.
            if (read.problem == SnapshotProblem::corrupt) {
                add(FindingKind::corrupt_header, path, "a full chunk without \"=\": the library deletes it on reading");
            } else {
                add(FindingKind::unreadable_header, path,
                    read.problem == SnapshotProblem::cannot_open
                        ? "cannot be opened (DOS error " + std::to_string(read.dos_error) + ")"
                        : "cannot be read");
            }
            return std::nullopt;
        }
        const HeaderSnapshot& h = *read.snapshot;
        // -3 stands for a doc_type that is absent or not a number. Such a header still passes if
        // it has a type_id.
        const int doc_type = number_or(h.find("doc_type"), -3);
        const std::string type_id = h.text("type_id");
        const std::string obj_name = h.text("obj_name");
        const std::string contents = h.text("contents");
        const std::string base = base_name(file_name);

        if ((doc_type == -3 && type_id.empty()) || obj_name.empty()) {
            add(FindingKind::broken_header, path,
                obj_name.empty() ? "has no obj_name" : "has neither doc_type nor type_id");
            return std::nullopt;
        }
        // emplace keeps the first header of a name, so a third one is also reported against the
        // first. The comparison minds case.
        if (auto [at, fresh] = names.emplace(obj_name, path); !fresh) {
            add(FindingKind::duplicate_name, path, "is named \"" + obj_name + "\" as " + at->second + " is");
        }
        // Done before the contents are checked, since those checks may return early and the lock
        // would then go unreported.
        lock(path, h);

        const bool compartment = doc_type >= 1 && doc_type <= 47;
        if (!contents.empty() && !plain_dos_name(contents)) {
            add(FindingKind::bad_contents_name, path, "names \"" + contents + "\" as its contents");
            // The empty claim makes the second pass report the files with this base name as
            // uncovered.
            claimed.emplace(base, std::string());
            return std::nullopt;
        }
        // A compartment's objects live in the directory of the header's base name.
        std::string covered = compartment ? base : filing::to_dos_form(contents);
        // A header that names no contents gets the first other entry with its base name. With
        // LETTER.BAK and LETTER.TXT beside LETTER.HDR, sorting makes that LETTER.BAK, and
        // LETTER.TXT is then reported as uncovered.
        if (covered.empty()) {
            for (const DirectoryEntry& entry : entries) {
                if (!is_header_path(entry.name) && same_text_ignoring_case(base_name(entry.name), base)) {
                    covered = entry.name;
                    break;
                }
            }
        }
        // Claimed even if the file turns out to be missing, so a neighbour with the same base but
        // another extension is reported as well.
        claimed.emplace(base, covered);
        const DirectoryEntry* found = covered.empty() ? nullptr : entry_named(entries, covered);
        // For a compartment a plain file of the right name is not enough; its objects need a
        // directory.
        if (found == nullptr || (compartment && !found->directory)) {
            add(FindingKind::contents_missing, path,
                covered.empty() ? std::string("names no contents and none lies beside it")
                                : (compartment ? "has no directory " : "has no contents ") + covered);
            return std::nullopt;
        }
        if (!compartment) return std::nullopt;
        auto directory = filing::append_component(filing::remove_last_component(path), found->name);
        if (!directory) return std::nullopt;
        return *directory;
    }

    void lock(const std::string& path, const HeaderSnapshot& h) {
        const std::string* field = h.find("ref_count");
        // No field and the free value both mean that nobody holds the object.
        if (field == nullptr || *field == kFreeLock) return;
        Finding finding{FindingKind::lock_held, path, {}, *field, {}, {}};
        const bool well_formed = field->size() == 6 && std::all_of(field->begin(), field->end(), [](char c) {
            return c >= '0' && c <= '9';
        });
        if (!well_formed) {
            finding.detail = "has the malformed lock field \"" + *field + "\"";
        } else {
            // The first digit tells locked from open and the other five are the user count:
            // "100002" gives "is locked (2 users)", "000003" gives "is open (3 users)". The test
            // above leaves stoi five digits, so it cannot throw.
            finding.detail = std::string(field->front() == '1' ? "is locked" : "is open") + " (" +
                             std::to_string(std::stoi(field->substr(1))) + " users)";
        }
        // The last user and access date are filled in for network drives only; elsewhere both stay
        // empty.
        if (filing::on_network_drive(path)) {
            finding.last_user = h.text("accessed_uid_name");
            finding.last_access = readable_date(h.text("accessed_date"));
            finding.detail += "; last accessed by " + (finding.last_user.empty() ? "nobody recorded" : finding.last_user) +
                              (finding.last_access.empty() ? "" : " on " + finding.last_access);
        }
        report_.findings.push_back(std::move(finding));
    }

    // For findings without lock details; lock() builds its own.
    void add(FindingKind kind, std::string path, std::string detail) {
        report_.findings.push_back(Finding{kind, std::move(path), std::move(detail), {}, {}, {}});
    }

    CheckReport& report_;
};

std::string json_text(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

winsys::Result<CheckReport, std::string> check_store(const std::string& dos_path) {
    const std::string path = filing::to_dos_form(dos_path);
    unsigned attributes = 0;
    const bool root = filing::is_drive_root(path);
    // A drive root has no directory entry to ask for attributes, so it is let through here and
    // treated as a directory below.
    if (!root && crt::_dos_getfileattr(path.c_str(), &attributes) != 0)
        return winsys::fail(std::string("no such directory or header: ") + dos_path);
    CheckReport report;
    StoreWalk walk(report);
    if (root || (attributes & crt::a_subdir) != 0) {
        walk.directory(path, {}, 0);
    } else if (is_header_path(path)) {
        // A single header is checked by walking its directory with `only` set, because the files
        // beside it are needed to judge its contents.
        walk.directory(filing::remove_last_component(path), filing::last_component(path), 0);
    } else {
        return winsys::fail(std::string("neither a directory nor a header file: ") + dos_path);
    }
    return report;
}

// Both describe and the JSON report use these words, so changing one changes both outputs.
std::string_view finding_name(FindingKind kind) {
    switch (kind) {
    case FindingKind::unreadable_header: return "unreadable-header";
    case FindingKind::corrupt_header: return "corrupt-header";
    case FindingKind::broken_header: return "broken-header";
    case FindingKind::contents_missing: return "contents-missing";
    case FindingKind::uncovered_contents: return "uncovered-contents";
    case FindingKind::bad_contents_name: return "bad-contents-name";
    case FindingKind::duplicate_name: return "duplicate-name";
    case FindingKind::lock_held: return "lock-held";
    }
    // Reached only by a value outside the listed kinds. With no default case, compilers can warn
    // when a new kind is not named here.
    return "unknown";
}

std::string describe(const Finding& finding) {
    return std::string(finding_name(finding.kind)) + " " + finding.path + ": " + finding.detail;
}

std::string report_as_json(const std::vector<std::string>& roots, const CheckReport& report) {
    std::string out = "{\"roots\":[";
    for (std::size_t i = 0; i < roots.size(); ++i) out += (i ? "," : "") + json_text(roots[i]);
    out += "],\"headers_checked\":" + std::to_string(report.headers_checked) +
           ",\"whole\":" + (report.whole() ? "true" : "false") + ",\"findings\":[";
    for (std::size_t i = 0; i < report.findings.size(); ++i) {
        const Finding& f = report.findings[i];
        out += std::string(i ? "," : "") + "{\"kind\":" + json_text(finding_name(f.kind)) +
               ",\"path\":" + json_text(f.path) + ",\"detail\":" + json_text(f.detail);
        // The three lock keys appear for this kind alone, so a reader of the JSON must not expect
        // them in other findings.
        if (f.kind == FindingKind::lock_held) {
            out += ",\"lock_field\":" + json_text(f.lock_field) + ",\"last_user\":" + json_text(f.last_user) +
                   ",\"last_access\":" + json_text(f.last_access);
        }
        out += "}";
    }
    return out + "]}";
}

} // namespace ordano::store_tool
