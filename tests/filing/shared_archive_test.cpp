// Four users on one archive: four host processes, each a machine of its own
// whose network drive N: is one shared host folder, doing random moves,
// copies, deletes into their wastebaskets, restores, opens and closes at the
// same time. Afterwards every object is there exactly once and whole.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <map>
#include <set>

#include "filing/kestfil.h"
#include "host/store_tool/store_check.h"
#include "host/system_installation.h"
#include "tests/filing/move_copy_api.h"
#include "winsys/machine/machine_builder.h"

namespace ordano::testing {
namespace {

// Three shelves of two folders with four documents each make 24 documents for the four users to
// contend for, few enough that they often reach for the same one.
constexpr int kUsers = 4;
// In the suite; ORDANO_ARCHIVE_OPERATIONS=10000 (make archive-soak) runs a
// long one and prints its figures.
constexpr int kOperationsPerUser = 500;
constexpr int kShelves = 3;
constexpr int kFoldersPerShelf = 2;
constexpr int kDocumentsPerFolder = 4;

// Text that is not a number reads as 0 through atoi, so it falls back to the default, as do zero
// and negative counts.
int operations_per_user() {
    const char* wanted = std::getenv("ORDANO_ARCHIVE_OPERATIONS");
    const int count = wanted != nullptr ? std::atoi(wanted) : 0;
    return count > 0 ? count : kOperationsPerUser;
}

// Shelf 0 gives SHELFA.HDR. The letter must match the names that put_store writes.
std::string shelf_path(int shelf) { return "SHELF" + std::string(1, static_cast<char>('A' + shelf)) + ".HDR"; }

// One user's machine: its own C: (and wastebasket), N: the shared archive.
std::filesystem::path make_user_machine(const std::filesystem::path& folder, const std::filesystem::path& shared) {
    const winsys::NewMachineOptions installed{.additions = {ordano::host::system_installation()}};
    if (auto made = winsys::create_machine(folder, installed); !made) throw std::runtime_error(made.error());
    // Every user's N line names the same host folder, which is what makes the archive shared,
    // while drive_c lies inside the user's own machine folder.
    write_host_file(folder / "machine.ini", "[machine]\nwindows = C:\\WINDOWS\n[drives]\nC = drive_c, fixed\nN = " +
                                                shared.string() + ", remote\n");
    std::filesystem::create_directories(folder / "drive_c" / "USERS" / "ANNA" / "DESKTOP");
    std::filesystem::create_directories(folder / "drive_c" / "USERS" / "ANNA" / "WASTE");
    return folder;
}

// Ids run on across all folders, so document 13 is D13 in SHELFB\F11 (8 for the first shelf, 4 for
// the first folder, then 1). The note "id-13" is its identity for the final count, since file
// names and places may change as it moves.
void put_store(const std::filesystem::path& archive) {
    int id = 0;
    for (int s = 0; s < kShelves; ++s) {
        std::string shelf = "SHELF" + std::string(1, static_cast<char>('A' + s));
        write_host_file(archive / (shelf + ".HDR"), compartment_header("Shelf " + shelf, 5, record("ref_count", "000000")));
        std::filesystem::create_directories(archive / shelf);
        for (int f = 0; f < kFoldersPerShelf; ++f) {
            std::string folder = "F" + std::to_string(s) + std::to_string(f);
            write_host_file(archive / shelf / (folder + ".HDR"),
                            compartment_header("Folder " + folder, 2, record("ref_count", "000000")));
            std::filesystem::create_directories(archive / shelf / folder);
            for (int d = 0; d < kDocumentsPerFolder; ++d, ++id) {
                std::string base = "D" + std::to_string(id);
                write_host_file(archive / shelf / folder / (base + ".HDR"),
                                document_header("Doc " + std::to_string(id), base + ".TXT",
                                                record("note", "id-" + std::to_string(id))));
                write_host_file(archive / shelf / folder / (base + ".TXT"), "contents " + std::to_string(id));
            }
        }
    }
}

// The notes of every whole document reachable below `directory`, with the
// header that names each.
using FoundIds = std::multimap<std::string, std::filesystem::path>;
// Descends only through compartments that have a header, so a document whose folder lost its
// header is not found and counts as lost. So does one whose contents file is missing. The multimap
// keeps a second header with the same note, which is how duplicates show up.
void collect_ids(const std::filesystem::path& directory, FoundIds& ids) {
    if (!std::filesystem::is_directory(directory)) return;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 5 || name.substr(name.size() - 4) != ".HDR") continue;
        HeaderText header(read_host_file(entry.path()));
        // A header without a doc_type gets -3, outside the compartment range of 1 to 47, and is
        // treated as a document.
        int doc_type = std::stoi(header.find("doc_type").value_or("-3"));
        if (doc_type >= 1 && doc_type <= 47) {
            collect_ids(directory / name.substr(0, name.size() - 4), ids);
        } else if (std::filesystem::is_regular_file(directory / header["contents"])) {
            ids.emplace(header["note"], entry.path());
        }
    }
}

// Opening and closing, bound by ordinal.
struct OpeningApi {
    explicit OpeningApi(const FilingMachine& m)
        : open_div(m.function<decltype(&CFOPENDIV)>(25)), close_div(m.function<decltype(&CFCLOSEDIV)>(4)),
          open_doc(m.function<decltype(&CFOPENDOC)>(26)), close_doc(m.function<decltype(&CFCLOSEDOC)>(5)),
          get_error(m.function<decltype(&CFGETERROR)>(19)) {}
    decltype(&CFOPENDIV) open_div;
    decltype(&CFCLOSEDIV) close_div;
    decltype(&CFOPENDOC) open_doc;
    decltype(&CFCLOSEDOC) close_doc;
    decltype(&CFGETERROR) get_error;
};

// What the users got done, to tell a busy run from one where everything was refused.
enum class Kind { move, copy, delete_, restore, open };
// Must equal the number of values in Kind, and kKindNames must keep their order, because the
// counters and the printed names are indexed by the value of Kind.
constexpr int kKinds = 5;
const char* const kKindNames[kKinds] = {"moves", "copies", "deletes", "restores", "opens"};

// Each turn lists the archive afresh, picks at random and calls the API. Another process may have
// moved or locked the object in between, so a refused call is normal: it is left out of the
// figures and is no failure.
class User {
  public:
    User(FilingMachine& m, int number, unsigned seed, bool opening, int operations)
        : number_(number), operations_(operations), random_(seed), opening_(opening), move_copy_(m), objects_(m),
          kestfil_(m) {}

    const std::array<int, kKinds>& done() const { return done_; }

    // Runs the operations; the ids of the copies made are written to `made`.
    void run(const std::filesystem::path& made) {
        std::ofstream copies(made);
        for (int i = 0; i < operations_; ++i) {
            // Of 100 turns about 30 move, 10 copy, 20 delete and 15 restore. The last 25 are
            // further moves, or, when opening is on, 13 for compartments (75 to 87) and 12 for
            // documents (88 to 99).
            int dice = pick(100);
            if (dice < 30) {
                move_something();
            } else if (dice < 40) {
                // Flushed at once, so that the ids of finished copies are on disk even if this
                // process ends early.
                if (auto id = copy_document()) copies << *id << "\n" << std::flush;
            } else if (dice < 60) {
                delete_document();
            } else if (dice < 75) {
                restore();
            } else if (!opening_) {
                move_something();
            } else if (dice < 88) {
                open_and_close_compartment();
            } else {
                open_and_close_document();
            }
        }
    }

  private:
    // Hands the result back so that a call can be counted and tested in one expression.
    BOOL count(Kind kind, BOOL done) {
        if (done) ++done_[static_cast<int>(kind)];
        return done;
    }

    // Gives 0 to below - 1 and needs below to be at least 1, which is why callers return on an
    // empty list first.
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    // A snapshot that may be out of date by the time it is used. It works on a copy of the place
    // because the calls take a pointer they can write through. A list that cannot be made gives an
    // empty result, the same as an empty place.
    std::vector<ObjectReference> list(const ObjectReference& place) {
        std::vector<ObjectReference> found;
        ObjectReference directory = place;
        LPOBJECTLIST listed = kestfil_.create_object_list(&directory, nullptr, 'd', 100, 0, nullptr, 'n', FALSE);
        if (listed == nullptr) return found;
        ObjectReference object{};
        while (kestfil_.get_next_object(listed, &object, &directory)) found.push_back(object);
        kestfil_.delete_object_list(listed);
        return found;
    }

    ObjectReference shelf(int s) const { return place_reference(kLocationArchive, shelf_path(s), 1); }

    // The place of a compartment: its directory named by its header.
    static ObjectReference inside(const ObjectReference& compartment) {
        // A folder with path SHELFA.HDR and header F00.HDR joins to SHELFA.HDR\F00.HDR. The erase
        // below takes out the first ".HDR" that stands before a backslash, giving SHELFA\F00.HDR;
        // the last one stays, as it names the folder's header.
        std::string path = compartment.path[0] == '\0' ? std::string(compartment.header_name)
                                                       : std::string(compartment.path) + "\\" + compartment.header_name;
        // A shelf's folder is named by the shelf's directory and its header.
        std::string::size_type hdr = path.find(".HDR\\");
        if (hdr != std::string::npos) path.erase(hdr, 4);
        return place_reference(compartment.location, path, compartment.archive_no);
    }

    std::vector<ObjectReference> folders_of(int s) {
        std::vector<ObjectReference> folders;
        for (const ObjectReference& object : list(shelf(s)))
            if (is_compartment(object.doc_type)) folders.push_back(object);
        return folders;
    }

    // Looks in one random folder of one random shelf and does not try again, so an empty choice
    // simply uses up the turn.
    std::optional<ObjectReference> random_document() {
        auto folders = folders_of(pick(kShelves));
        if (folders.empty()) return std::nullopt;
        auto documents = list(inside(folders[pick(static_cast<int>(folders.size()))]));
        if (documents.empty()) return std::nullopt;
        return documents[pick(static_cast<int>(documents.size()))];
    }

    ObjectReference random_folder_place() {
        auto folders = folders_of(pick(kShelves));
        // With no folder on the chosen shelf the document goes straight onto a shelf.
        // random_document looks only inside folders and will not pick it again, but collect_ids
        // still finds it there.
        if (folders.empty()) return shelf(pick(kShelves));
        return inside(folders[pick(static_cast<int>(folders.size()))]);
    }

    void move_something() {
        // About one move in four takes a whole folder. The target is drawn separately, so it can
        // be the shelf the folder already lies on.
        if (pick(4) == 0) {
            // A folder to another shelf, while others may put things into it.
            auto folders = folders_of(pick(kShelves));
            if (folders.empty()) return;
            ObjectReference to = shelf(pick(kShelves));
            count(Kind::move, move_copy_.move_copy(&folders[pick(static_cast<int>(folders.size()))], &to, 'm', 0, nullptr));
            return;
        }
        auto document = random_document();
        if (!document) return;
        ObjectReference to = random_folder_place();
        count(Kind::move, move_copy_.move_copy(&*document, &to, 'm', 0, nullptr));
    }

    std::optional<std::string> copy_document() {
        auto document = random_document();
        if (!document) return std::nullopt;
        // The number goes up before the call, so a refused copy uses up its id and no later copy
        // can repeat it. The second copy tried by user 2 is "user2-2".
        std::string id = "user" + std::to_string(number_) + "-" + std::to_string(++copies_);
        ObjectReference to = random_folder_place();
        set_text(to.obj_name, id);
        // The id is also passed as the last argument, to become the copy's note: with the source's
        // note it would count as a duplicate. Only successful copies are reported, so one that was
        // refused but left an object behind would appear from nowhere.
        if (!count(Kind::copy, move_copy_.move_copy(&*document, &to, 'c', 0, id.c_str()))) return std::nullopt;
        return id;
    }

    void delete_document() {
        auto document = random_document();
        if (!document) return;
        // The wastebasket is on the user's own C: drive, so this move leaves the shared archive
        // and crosses from one drive to the other.
        ObjectReference waste = place_reference(kLocationWastebasket);
        count(Kind::delete_, move_copy_.move_copy(&*document, &waste, 'm', 0, nullptr));
    }

    void restore() {
        auto wasted = list(place_reference(kLocationWastebasket));
        if (wasted.empty()) return;
        // All zeros, so it names no destination and leaves the choice of place to the call.
        ObjectReference old_place{};
        count(Kind::restore, move_copy_.move_copy(&wasted[pick(static_cast<int>(wasted.size()))], &old_place, 'm', 0, nullptr));
    }

    void open_and_close_compartment() {
        auto folders = folders_of(pick(kShelves));
        if (folders.empty()) return;
        // A copy, kept so that the same reference serves for the open, the move into the folder
        // and the close.
        ObjectReference folder = folders[pick(static_cast<int>(folders.size()))];
        if (!count(Kind::open, objects_.open_div(&folder))) return;
        // Held open for a while, as a window would.
        if (auto document = random_document()) {
            ObjectReference to = inside(folder);
            // May be refused and is not counted, as this turn already counts as an open.
            move_copy_.move_copy(&*document, &to, 'm', 0, nullptr);
        }
        // Once the open was granted the close has to succeed, whatever the other users did
        // meanwhile. A failure here reaches the parent through the exit status.
        EXPECT_TRUE(objects_.close_div(&folder, FALSE)) << objects_.get_error();
    }

    void open_and_close_document() {
        auto document = random_document();
        if (!document || !count(Kind::open, objects_.open_doc(&*document, 'n', nullptr))) return;
        objects_.close_doc(&*document);
    }

    int number_;
    int operations_;
    std::mt19937 random_;
    bool opening_;
    MoveCopyApi move_copy_;
    OpeningApi objects_;
    KestfilApi kestfil_;
    int copies_ = 0;
    std::array<int, kKinds> done_{};
};

// Builds the archive and the machines, lets the users run in child processes, and compares what
// can be reached afterwards with what should exist: the 24 first documents and each reported copy,
// once each. The children share no memory with the parent, so their results come back through
// files and exit statuses.
void four_users_on_one_archive(bool opening) {
    ScratchDir scratch;
    const std::filesystem::path shared = scratch / "archive_drive";
    std::filesystem::create_directories(shared / "ARCHIVE");
    put_store(shared / "ARCHIVE");
    std::set<std::string> expected;
    for (int id = 0; id < kShelves * kFoldersPerShelf * kDocumentsPerFolder; ++id) expected.insert("id-" + std::to_string(id));

    std::vector<std::filesystem::path> machines;
    for (int u = 0; u < kUsers; ++u) machines.push_back(make_user_machine(scratch / ("user" + std::to_string(u)), shared));
    std::vector<pid_t> children;
    for (int u = 0; u < kUsers; ++u) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failures = 0;
            {
                // The inner block ends before _exit, which runs no destructors: user and machine
                // are torn down and the figures are written out only because they go out of scope
                // here.
                FilingMachine m({.existing_folder = machines[u]});
                // The index is the archive number that shelf() puts into its references.
                m.config().archives[1] = "N:\\ARCHIVE";
                m.config().user_name = "user" + std::to_string(u);
                // Fixed seeds give each user its own repeatable series of draws, though how the
                // processes interleave still differs from run to run.
                User user(m, u, 1000u + static_cast<unsigned>(u), opening, operations_per_user());
                user.run(scratch / ("copies" + std::to_string(u)));
                std::ofstream done(scratch / ("done" + std::to_string(u)));
                for (int count : user.done()) done << count << "\n";
                // An EXPECT that failed in the child is recorded only in the child's memory, so
                // the exit status has to carry it.
                failures = ::testing::Test::HasFailure() ? 1 : 0;
            }
            _exit(failures);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a user's close failed";
    }
    std::array<int, kKinds> done{};
    for (int u = 0; u < kUsers; ++u) {
        std::ifstream counts(scratch / ("done" + std::to_string(u)));
        // The lines come in the order of Kind, as the child wrote them. A missing file or line
        // adds 0.
        for (int& total : done) {
            int count = 0;
            counts >> count;
            total += count;
        }
    }
    for (int k = 0; k < kKinds; ++k) {
        if (k == static_cast<int>(Kind::open) && !opening) continue;
        // Without this a run in which every call was refused would lose nothing and pass.
        EXPECT_GT(done[k], 0) << "no " << kKindNames[k] << " went through";
    }

    FoundIds found;
    collect_ids(shared / "ARCHIVE", found);
    for (int u = 0; u < kUsers; ++u) {
        // A deleted document lies in its user's wastebasket and still counts as present, so the
        // wastebaskets must be searched along with the archive.
        collect_ids(machines[u] / "drive_c" / "USERS" / "ANNA" / "WASTE", found);
        std::ifstream copies(scratch / ("copies" + std::to_string(u)));
        for (std::string id; std::getline(copies, id);) expected.insert(id);
    }
    int lost = 0, duplicated = 0, from_nowhere = 0, findings = 0;
    for (const std::string& id : expected) {
        std::string where;
        for (auto [at, end] = found.equal_range(id); at != end; ++at) where += " " + at->second.string();
        lost += found.count(id) == 0 ? 1 : 0;
        duplicated += found.count(id) > 1 ? 1 : 0;
        // Not an ASSERT, so that every lost or duplicated object is named in one run.
        EXPECT_EQ(found.count(id), 1u) << id << (found.count(id) ? " duplicated:" + where : " lost");
    }
    for (const auto& [id, at] : found) {
        from_nowhere += expected.count(id) ? 0 : 1;
        EXPECT_TRUE(expected.count(id)) << id << " appeared from nowhere: " << at;
    }

    // The shared archive once, and every user's own wastebasket.
    for (int u = 0; u < kUsers; ++u) {
        FilingMachine m({.existing_folder = machines[u]});
        for (const char* root : {"N:\\ARCHIVE", "C:\\USERS\\ANNA\\WASTE"}) {
            // The archive is the same folder for all users, so it is checked through the first
            // machine only; its findings would otherwise count four times.
            if (u > 0 && root[0] == 'N') continue;
            auto report = store_tool::check_store(root);
            ASSERT_TRUE(report) << report.error();
            for (const auto& finding : report->findings) {
                ++findings;
                ADD_FAILURE() << "user" << u << ": " << describe(finding);
            }
        }
    }
    std::cout << kUsers << " users x " << operations_per_user() << " operations:";
    for (int k = 0; k < kKinds; ++k) std::cout << " " << done[k] << " " << kKindNames[k];
    std::cout << " went through; " << expected.size() << " objects, " << lost << " lost, " << duplicated
              << " duplicated, " << from_nowhere << " from nowhere, " << findings << " corrupt (store check findings)\n";
}

// Here the quarter of the turns kept for opening goes to moves, and the figure for opens is not
// required to be above zero.
TEST(SharedArchive, FourUsersMovingCopyingDeletingAndRestoringLoseNothing) { four_users_on_one_archive(false); }
TEST(SharedArchive, FourUsersAlsoOpeningAndClosingLoseNothing) { four_users_on_one_archive(true); }

} // namespace
} // namespace ordano::testing
