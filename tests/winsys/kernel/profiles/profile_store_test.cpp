/*
 * Runs ProfileStore against real files in a scratch folder. A typical test seeds a file, edits it
 * through the store, then compares the host bytes or reads the value back, so both the text on
 * disk and what the store reports are checked. Coherence tests change the file through a second
 * store, another process or plain host calls and expect the next read to notice. Crash and failure
 * tests arm a FaultInjector and expect the old text to survive; crashes run in a forked child
 * because the injected fault ends the whole process.
 */
#include "winsys/kernel/profiles/profile_store.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "tests/support/scratch_dir.h"
#include "winsys/base/faults/fault_injector.h"

namespace winsys::profiles {
namespace {

using ordano::testing::read_host_file;
using ordano::testing::ScratchDir;
using ordano::testing::write_host_file;
namespace fs = std::filesystem;

// The starting text of many tests. Its first line lies before any section, so edits to [ORDANO]
// must leave it alone.
const std::string kOldText = "; kept\r\n[ORDANO]\r\nDirectory=c:\\ordano\r\nbob=c:\\bob\r\n";

// A failed load and a missing key both come back as nullopt, so a test that must tell them apart
// calls load() itself.
std::optional<std::string> read_value(ProfileStore& store, const fs::path& path,
                                      std::string_view section, std::string_view key) {
    auto document = store.load(path);
    if (!document) return std::nullopt;
    auto value = (*document)->find_value(section, key);
    if (!value) return std::nullopt;
    // Copied into a string because the loaded document is let go when this function returns.
    return std::string(*value);
}

// Runs `body` in a child process and returns its exit status (-1 if it did not exit).
int run_in_child(const std::function<int()>& body) {
    pid_t child = fork();
    // _exit skips the exit handlers and stdio buffers inherited from the parent, so the child
    // cannot print or clean up on the test runner's behalf. A failed expectation inside the child
    // is not counted by the parent either: the body has to report through its return value.
    if (child == 0) _exit(body());
    int status = 0;
    // A child killed by a signal also gives -1, which no normal exit status (0 to 255) can equal.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Host entries of a folder other than the temporary files, which DOS cannot see.
std::set<std::string> visible_entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.front() != '.') names.insert(name);
    }
    return names;
}

// Includes names that start with a dot, so a leftover temporary file shows up here although
// visible_entries() hides it.
std::set<std::string> all_entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Returns void because ASSERT_EQ needs that. A failure ends only this helper, and the calling test
// carries on.
void set_mtime_seconds_ago(const fs::path& path, int seconds) {
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(ProfileStore, MissingFileReadsEmptyAndAWriteCreatesIt) {
    ScratchDir dir;
    fs::path ini = dir / "WIN.INI";
    ProfileStore store;
    EXPECT_EQ(read_value(store, ini, "ORDANO", "Directory"), std::nullopt);
    // The last argument is the fault injector; null means that no faults are injected.
    ASSERT_TRUE(store.delete_key(ini, "ORDANO", "bob", nullptr));
    ASSERT_TRUE(store.delete_section(ini, "ORDANO", nullptr));
    EXPECT_FALSE(fs::exists(ini)) << "deleting from a missing file must not create it";

    ASSERT_TRUE(store.write_value(ini, "ORDANO", "Directory", "", nullptr));
    EXPECT_EQ(read_host_file(ini), "[ORDANO]\r\nDirectory=\r\n");
    // Names match without regard to case. A key with an empty value reads as "", which is not the
    // same as an absent key (nullopt).
    EXPECT_EQ(read_value(store, ini, "ordano", "directory"), "");
    EXPECT_EQ(all_entries(dir.path()), std::set<std::string>{"WIN.INI"});
}

TEST(ProfileStore, EditsKeepOtherLinesByteForByte) {
    ScratchDir dir;
    fs::path ini = dir / "WIN.INI";
    write_host_file(ini, kOldText + "[windows]\nload=a.exe\n");
    ProfileStore store;
    // Ann goes in after bob, the last key of the section, and then bob is removed, which leaves
    // Ann right after Directory. The new line ends in CR LF, while the bare LF endings of
    // [windows] stay as they were.
    ASSERT_TRUE(store.write_value(ini, "ordano", "Ann", "c:\\ann", nullptr));
    ASSERT_TRUE(store.delete_key(ini, "ORDANO", "BOB", nullptr));
    EXPECT_EQ(read_host_file(ini),
              "; kept\r\n[ORDANO]\r\nDirectory=c:\\ordano\r\nAnn=c:\\ann\r\n[windows]\nload=a.exe\n");
    // Takes the header and its keys up to the next header; the comment line above the header
    // stays.
    ASSERT_TRUE(store.delete_section(ini, "Ordano", nullptr));
    EXPECT_EQ(read_host_file(ini), "; kept\r\n[windows]\nload=a.exe\n");
}

TEST(ProfileStore, RefusesTextThatWouldChangeTheFilesStructure) {
    ScratchDir dir;
    fs::path ini = dir / "WIN.INI";
    write_host_file(ini, kOldText);
    ProfileStore store;
    // Written as is, this value would end its own line and open a second section with a key of its
    // own.
    auto status = store.write_value(ini, "ORDANO", "bob", "x\r\n[windows]\r\nload=evil.exe", nullptr);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), ProfileError::invalid_text);
    // Read back, "a=b=v" would be key a with value "b=v". In the next call the bracket would close
    // the section header early.
    EXPECT_FALSE(store.write_value(ini, "ORDANO", "a=b", "v", nullptr));
    EXPECT_FALSE(store.write_value(ini, "ORD]ANO", "a", "v", nullptr));
    EXPECT_EQ(read_host_file(ini), kOldText);
}

TEST(ProfileStoreCoherence, AWriteIsSeenAtOnceByAnotherStore) {
    ScratchDir dir;
    fs::path ini = dir / "WIN.INI";
    write_host_file(ini, kOldText);
    set_mtime_seconds_ago(ini, 60); // old enough to be kept in the cache
    ProfileStore desktop;
    ProfileStore installer;
    // Lets the desktop store take the file into its cache before the other store changes it.
    EXPECT_EQ(read_value(desktop, ini, "ORDANO", "bob"), "c:\\bob");
    for (int round = 0; round < 3; ++round) {
        // The values of all rounds have the same length, so from the second round on the file size
        // does not give the change away.
        std::string directory = "d:\\bob" + std::to_string(round);
        ASSERT_TRUE(installer.write_value(ini, "ORDANO", "bob", directory, nullptr));
        EXPECT_EQ(read_value(desktop, ini, "ORDANO", "bob"), directory);
    }
    ASSERT_TRUE(installer.delete_key(ini, "ORDANO", "bob", nullptr));
    EXPECT_EQ(read_value(desktop, ini, "ORDANO", "bob"), std::nullopt);
}

TEST(ProfileStoreCoherence, ChangesBehindItsBackAreSeen) {
    ScratchDir dir;
    fs::path ini = dir / "WIN.INI";
    write_host_file(ini, "[a]\r\nk=1\r\n");
    set_mtime_seconds_ago(ini, 60);
    ProfileStore store;
    EXPECT_EQ(read_value(store, ini, "a", "k"), "1");

    // Same size, rewritten in place by a host program.
    write_host_file(ini, "[a]\r\nk=2\r\n");
    EXPECT_EQ(read_value(store, ini, "a", "k"), "2");

    // Same size and the same mtime, but another file renamed over it.
    set_mtime_seconds_ago(ini, 60);
    // Taken after the file was aged, so it holds the modification time that the replacement file
    // is given below.
    struct stat before {};
    ASSERT_EQ(stat(ini.c_str(), &before), 0);
    // Gives the store the chance to cache the aged file, so that the read after the rename can go
    // wrong if the cache is trusted too far.
    EXPECT_EQ(read_value(store, ini, "a", "k"), "2");
    fs::path other = dir / "OTHER.INI";
    write_host_file(other, "[a]\r\nk=3\r\n");
    struct timespec times[2] = {before.st_mtim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
    // The size and modification time now equal those of the file last read, so a check of these
    // two alone would still answer "2".
    fs::rename(other, ini);
    EXPECT_EQ(read_value(store, ini, "a", "k"), "3");

    fs::remove(ini);
    EXPECT_EQ(read_value(store, ini, "a", "k"), std::nullopt);
}

TEST(ProfileStoreCoherence, TwoProcessesWritingDifferentKeysLoseNone) {
    ScratchDir dir;
    fs::path ini = dir / "ORDANO.INI";
    write_host_file(ini, "[GENERAL]\r\nkeep=yes\r\n");
    constexpr int kKeysEach = 200;
    auto writer = [&](const char* prefix) {
        // The prefix is captured by copy because it is a parameter of the outer lambda and is gone
        // once that returns; the references are to locals of the test.
        return [&, prefix] {
            ProfileStore store; // a separate process has its own store
            for (int i = 0; i < kKeysEach; ++i) {
                std::string key = std::string(prefix) + std::to_string(i);
                if (!store.write_value(ini, "USERS", key, "v" + key, nullptr)) return 1;
            }
            return 0;
        };
    };
    // Forked by hand because run_in_child() waits for its child. This way the first writer is
    // still free to run while the second one starts, and their writes can interleave.
    pid_t first = fork();
    if (first == 0) _exit(writer("a")());
    int second_status = run_in_child(writer("b"));
    int first_status = 0;
    ASSERT_EQ(waitpid(first, &first_status, 0), first);
    ASSERT_TRUE(WIFEXITED(first_status));
    EXPECT_EQ(WEXITSTATUS(first_status), 0);
    EXPECT_EQ(second_status, 0);

    // A fresh store, so the check rests on what the two children left on disk.
    ProfileStore store;
    auto document = store.load(ini);
    ASSERT_TRUE(document);
    auto keys = (*document)->key_names("USERS");
    ASSERT_TRUE(keys);
    // 400 keys in all. A writer that edited text read before the other's latest write would put
    // the file back without that key, and the count would fall short.
    EXPECT_EQ(keys->size(), 2u * kKeysEach);
    for (const char* prefix : {"a", "b"})
        for (int i = 0; i < kKeysEach; ++i) {
            std::string key = prefix + std::to_string(i);
            EXPECT_EQ((*document)->find_value("USERS", key), "v" + key);
        }
    EXPECT_EQ((*document)->find_value("GENERAL", "keep"), "yes");
    EXPECT_EQ(visible_entries(dir.path()), std::set<std::string>{"ORDANO.INI"});
}

TEST(ProfileStoreCrashSafety, ACrashAnywhereInAWriteLeavesTheOldOrTheNewFile) {
    ScratchDir dir;
    fs::path ini = dir / "WIN.INI";
    // Big enough that the temporary file is written in several pieces.
    const std::string big(10000, 'x');
    // A section that does not exist yet goes at the end, set off from the earlier text by a blank
    // line. In a newly created file there is no such blank line.
    const std::string new_text = kOldText + "\r\n[big]\r\nvalue=" + big + "\r\n";
    bool completed = false;
    int crashes = 0;
    // Each round ends the child at a later counted operation: the first, the second and so on. The
    // first round whose number exceeds the operations of a whole write completes and ends the
    // loop; the limit of 50 stops a loop that never gets there.
    for (int nth = 1; !completed && nth < 50; ++nth) {
        // Puts back the same old text each round, but leaves temporary files of earlier crashes in
        // the folder, which is why the check inside the loop looks only at visible names.
        write_host_file(ini, kOldText);
        int status = run_in_child([&] {
            FaultInjector faults;
            faults.arm(FaultPlan{FaultOp::create | FaultOp::write | FaultOp::rename, nth,
                                 FaultAction::end_process});
            ProfileStore store;
            return store.write_value(ini, "big", "value", big, &faults) ? 0 : 1;
        });
        std::string after = read_host_file(ini);
        if (status == kFaultExitStatus) {
            // The old text is expected even when the rename is the operation hit, so the process
            // must end before the rename takes effect.
            EXPECT_EQ(after, kOldText) << "crash at counted operation " << nth;
            ++crashes;
        } else {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(after, new_text);
            completed = true;
        }
        EXPECT_EQ(visible_entries(dir.path()), std::set<std::string>{"WIN.INI"});
    }
    EXPECT_TRUE(completed);
    // Creating the temporary file, its pieces and the rename were each hit.
    EXPECT_GE(crashes, 5);
    // The next write cleared what the dead writers left.
    EXPECT_EQ(all_entries(dir.path()), std::set<std::string>{"WIN.INI"});
}

TEST(ProfileStoreCrashSafety, AFailedWriteChangesNothing) {
    struct Case {
        const char* what;
        FaultPlan plan;
    };
    // The number after the mask picks which matching operation is hit. With 2, the first piece has
    // already been written, so there is a partly filled temporary file to get rid of.
    const Case cases[] = {
        {"temporary file not created", FaultPlan{mask_of(FaultOp::create), 1, FaultAction::fail}},
        {"first piece refused", FaultPlan{mask_of(FaultOp::write), 1, FaultAction::fail}},
        {"second piece short", FaultPlan{mask_of(FaultOp::write), 2, FaultAction::short_write, 5, 100}},
        {"rename refused", FaultPlan{mask_of(FaultOp::rename), 1, FaultAction::fail}},
    };
    // Long enough to need a second piece; a short value would never reach the fault of the third
    // case.
    const std::string big(10000, 'y');
    for (const Case& c : cases) {
        // A folder for each case, so leftovers are blamed on the case that made them.
        ScratchDir dir;
        fs::path ini = dir / "WIN.INI";
        fs::path fresh = dir / "NEW.INI";
        write_host_file(ini, kOldText);
        ProfileStore store;
        FaultInjector faults;

        faults.arm(c.plan);
        auto status = store.write_value(ini, "big", "value", big, &faults);
        ASSERT_FALSE(status) << c.what;
        EXPECT_EQ(status.error(), ProfileError::injected) << c.what;
        EXPECT_EQ(read_host_file(ini), kOldText) << c.what;

        // Armed anew so that the write to the missing file meets the same fault as the one before.
        faults.arm(c.plan);
        EXPECT_FALSE(store.write_value(fresh, "big", "value", big, &faults)) << c.what;
        EXPECT_FALSE(fs::exists(fresh)) << c.what << ": no file where there was none";
        // Here the process lives on after the failure, so the failed write itself must remove its
        // temporary file, dot names included.
        EXPECT_EQ(all_entries(dir.path()), std::set<std::string>{"WIN.INI"}) << c.what;
    }
}

TEST(ProfileStoreFiles, ARewriteKeepsModeAndDosAttributes) {
    ScratchDir dir;
    fs::path ini = dir / "SYSTEM.INI";
    write_host_file(ini, kOldText);
    ASSERT_EQ(chmod(ini.c_str(), 0640), 0);
    const char attributes[] = "\x20";
    // The size of 1 leaves out the string's closing null. The test is skipped at this point,
    // before any write, where the file system refuses the attribute.
    if (setxattr(ini.c_str(), "user.DOSATTRIB", attributes, 1, 0) != 0)
        GTEST_SKIP() << "no user extended attributes on this file system";

    ProfileStore store;
    // The write renames a new file over the old one, so mode and attribute survive only if they
    // are carried over to it.
    ASSERT_TRUE(store.write_value(ini, "boot", "shell", "ordano.exe", nullptr));
    struct stat st {};
    ASSERT_EQ(stat(ini.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    char copied[8] = {};
    // The buffer is larger than the one byte stored, so a value that had grown would show in the
    // returned length.
    ASSERT_EQ(getxattr(ini.c_str(), "user.DOSATTRIB", copied, sizeof copied), 1);
    EXPECT_EQ(copied[0], '\x20');
    EXPECT_EQ(read_value(store, ini, "boot", "shell"), "ordano.exe");
}

TEST(ProfileStoreFiles, AnUnwritablePlaceFailsAndAnUnreadableFileIsAnError) {
    ScratchDir dir;
    write_host_file(dir / "FILE", "x");
    ProfileStore store;
    // The parent of this path is a regular file, so the open fails even for root, whom permission
    // bits would not stop.
    auto status = store.write_value(dir / "FILE" / "WIN.INI", "a", "k", "v", nullptr);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), ProfileError::unwritable);

    // A folder can be found but not read as a file, and this must be an error, unlike a missing
    // file, which simply has no values.
    fs::create_directory(dir / "DIR.INI");
    auto loaded = store.load(dir / "DIR.INI");
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), ProfileError::unreadable);
}

} // namespace
} // namespace winsys::profiles
