// The C runtime over the DOS layer: errno mapping, low-level calls, stdio.
#include <gtest/gtest.h>

#include <functional>

#include "tests/winsys/dos/crt_machine.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_errno.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/dos/crt/crt_stdio.h"
#include "winsys/dos/dos_stamp.h"

namespace ordano::testing {
namespace {

namespace crt = winsys::crt;
using winsys::dos::DosError;

// Several DOS errors share one errno value: a missing file (2) and a missing directory (3) both
// give e_noent. A caller that must tell them apart needs the DOS code, which the next test reads
// through doserrno_value.
TEST(CrtErrno, MapsDosErrorsAsThatRuntimeDid) {
    struct Case {
        int dos;
        int errno_code;
    } cases[] = {
        {2, crt::e_noent},  {3, crt::e_noent},  {15, crt::e_noent}, {18, crt::e_noent}, {4, crt::e_mfile},
        {5, crt::e_acces},  {12, crt::e_acces}, {16, crt::e_acces}, {19, crt::e_acces}, {21, crt::e_acces},
        {32, crt::e_acces}, {33, crt::e_acces}, {36, crt::e_acces}, {82, crt::e_acces}, {6, crt::e_badf},
        {8, crt::e_nomem},  {17, crt::e_xdev},  {80, crt::e_exist}, {87, crt::e_inval}, {1, crt::e_inval},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(crt::errno_from_dos(static_cast<DosError>(c.dos)), c.errno_code) << c.dos;
    }
}

// Walks through failing calls and checks both error values after each. A sharing violation (32)
// and a read-only file (5) both give e_acces, so only the DOS code tells a file in use from one
// that may not be written.
TEST(CrtIo, FailuresSetErrnoAndDoserrnoSoSharingIsTellable) {
    CrtMachine m;
    int first = crt::sopen("C:\\LOCKED.HDR", crt::o_creat | crt::o_rdwr | crt::o_binary, crt::sh_denyrw, crt::s_iwrite);
    ASSERT_GE(first, 0);
    {
        // A copy of the context with the DOS state of another task: same disks, different owner of
        // the handles. It is current until the end of the block, after which the calls run for the
        // first task again.
        winsys::kernel::TaskContext other_context = m.context;
        other_context.dos_state = &m.other;
        winsys::kernel::ScopedTaskContext as_other(other_context);
        // Asking to deny nothing does not help, because the first open denies reading and writing
        // to others.
        EXPECT_EQ(crt::sopen("C:\\LOCKED.HDR", crt::o_rdonly | crt::o_binary, crt::sh_denyno), -1);
        EXPECT_EQ(crt::errno_value(), crt::e_acces);
        EXPECT_EQ(crt::doserrno_value(), 32);
    }
    ASSERT_EQ(crt::close(first), 0);
    // The _dos_ calls return the DOS error code itself, with 0 for success, unlike the calls that
    // return -1. The file stays read-only for the cases below.
    ASSERT_EQ(crt::_dos_setfileattr("C:\\LOCKED.HDR", crt::a_rdonly), 0u);
    EXPECT_EQ(crt::open("C:\\LOCKED.HDR", crt::o_rdwr), -1);
    EXPECT_EQ(crt::errno_value(), crt::e_acces);
    EXPECT_EQ(crt::doserrno_value(), 5);

    // Each call is kept as a function and made inside the loop, so that the error values are read
    // before another case changes them. Wrong arguments leave doserrno at 0. The origin is checked
    // before the handle: 77 is not open, yet the bad origin gives e_inval and not e_badf.
    struct Case {
        const char* what;
        std::function<int()> call;
        int errno_code;
        int doserrno;
    } cases[] = {
        {"missing", [] { return crt::open("C:\\MISSING.TXT", crt::o_rdonly); }, crt::e_noent, 2},
        {"no dir", [] { return crt::open("C:\\NODIR\\X", crt::o_rdonly); }, crt::e_noent, 3},
        {"no drive", [] { return crt::open("Q:\\X", crt::o_rdonly); }, crt::e_noent, 15},
        {"other drive", [] { return crt::rename("C:\\LOCKED.HDR", "D:\\LOCKED.HDR"); }, crt::e_xdev, 17},
        {"exists", [] { return crt::sopen("C:\\LOCKED.HDR", crt::o_creat | crt::o_excl | crt::o_rdwr, crt::sh_denyrw, 0); },
         crt::e_exist, 80},
        {"bad handle", [] { return crt::read(77, nullptr, 0); }, crt::e_badf, 6},
        {"bad origin", [] { return static_cast<int>(crt::lseek(77, 0, 9)); }, crt::e_inval, 0},
        {"bad access", [] { return crt::open("C:\\X", 3); }, crt::e_inval, 0},
        {"bad share", [] { return crt::sopen("C:\\X", crt::o_rdonly, 0x70); }, crt::e_inval, 0},
        {"read-only delete", [] { return crt::unlink("C:\\LOCKED.HDR"); }, crt::e_acces, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), -1) << c.what;
        EXPECT_EQ(crt::errno_value(), c.errno_code) << c.what;
        EXPECT_EQ(crt::doserrno_value(), c.doserrno) << c.what;
    }
}

TEST(CrtIo, LockingLocksFromThePositionAndTellsALockViolation) {
    CrtMachine m;
    int first = crt::sopen("C:\\CLAIM.HDR", crt::o_creat | crt::o_rdwr | crt::o_binary, crt::sh_denyno, crt::s_iwrite);
    int second = crt::sopen("C:\\CLAIM.HDR", crt::o_rdonly | crt::o_binary, crt::sh_denyno);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_EQ(crt::lseek(first, 4096, 0), 4096);
    // Locks two bytes from the current position, 4096 and 4097, although the new file is still
    // empty.
    ASSERT_EQ(crt::locking(first, crt::lk_nblck, 2), 0);
    ASSERT_EQ(crt::lseek(second, 4097, 0), 4097);
    // Byte 4097 is the second of the locked pair. The refusal gives DOS error 33, which sets a
    // lock apart from a sharing violation, 32.
    EXPECT_EQ(crt::locking(second, crt::lk_nbrlck, 1), -1);
    EXPECT_EQ(crt::errno_value(), crt::e_acces);
    EXPECT_EQ(crt::doserrno_value(), 33);
    EXPECT_EQ(crt::locking(second, 9, 1), -1);
    EXPECT_EQ(crt::errno_value(), crt::e_inval);
    // Unlocking also works from the current position, so it must be set to the start of the locked
    // range.
    ASSERT_EQ(crt::lseek(first, 4096, 0), 4096);
    ASSERT_EQ(crt::locking(first, crt::lk_unlck, 2), 0);
    // The second handle still stands at 4097, which is free now.
    EXPECT_EQ(crt::locking(second, crt::lk_nblck, 1), 0);
    EXPECT_EQ(crt::close(first), 0);
    EXPECT_EQ(crt::close(second), 0);
}

TEST(CrtIo, CreatOpenReadWriteStatAccess) {
    CrtMachine m;
    int handle = crt::creat("C:\\FILE.DAT", crt::s_iread | crt::s_iwrite);
    ASSERT_GE(handle, 0);
    // The count is that of the caller's bytes, 5, although 6 reach the file.
    EXPECT_EQ(crt::write(handle, "line\n", 5), 5); // text by default: LF goes out as CR LF
    ASSERT_EQ(crt::close(handle), 0);
    EXPECT_EQ(read_host_file(m.host("c/FILE.DAT")), "line\r\n");

    handle = crt::open("C:\\FILE.DAT", crt::o_rdonly | crt::o_binary);
    char buffer[16] = {};
    EXPECT_EQ(crt::read(handle, buffer, sizeof buffer), 6);
    EXPECT_EQ(crt::lseek(handle, 0, SEEK_SET), 0);
    EXPECT_EQ(crt::close(handle), 0);
    // Read as text, CR LF becomes LF again, so the six bytes of the file give five characters.
    handle = crt::open("C:\\FILE.DAT", crt::o_rdonly | crt::o_text);
    EXPECT_EQ(crt::read(handle, buffer, sizeof buffer), 5);
    EXPECT_EQ(std::string(buffer, 5), "line\n");
    EXPECT_EQ(crt::close(handle), 0);

    crt::stat_t info;
    ASSERT_EQ(crt::stat("C:\\FILE.DAT", &info), 0);
    EXPECT_EQ(info.st_size, 6);
    EXPECT_TRUE(info.st_mode & crt::s_ifreg);
    EXPECT_TRUE(info.st_mode & crt::s_iwrite);
    // DOS file times have steps of two seconds, so the clock's time is taken through a stamp and
    // back to round it the same way.
    EXPECT_EQ(info.st_modified, winsys::dos::host_from_stamp(winsys::dos::stamp_from_host(m.clock.host_now())));
    ASSERT_EQ(crt::mkdir("C:\\SUB"), 0);
    ASSERT_EQ(crt::stat("C:\\SUB", &info), 0);
    EXPECT_TRUE(info.st_mode & crt::s_ifdir);
    ASSERT_EQ(crt::stat("C:\\", &info), 0);
    EXPECT_EQ(crt::stat("C:\\NONE", &info), -1);

    // The mode asks for writing with 2, reading with 4, both with 6, and mere existence with 0.
    EXPECT_EQ(crt::access("C:\\FILE.DAT", 6), 0);
    ASSERT_EQ(crt::_dos_setfileattr("C:\\FILE.DAT", crt::a_rdonly), 0u);
    EXPECT_EQ(crt::access("C:\\FILE.DAT", 2), -1);
    EXPECT_EQ(crt::access("C:\\FILE.DAT", 4), 0);
    EXPECT_EQ(crt::access("C:\\NONE", 0), -1);
    EXPECT_EQ(crt::access("C:\\", 0), 0);
    EXPECT_EQ(crt::unlink("C:\\FILE.DAT"), -1);
    EXPECT_EQ(crt::doserrno_value(), 5);
}

// A header kept from other writers while it is renamed, replaced or deleted:
// the held handle does not count as the file being open, other handles do.
TEST(CrtIo, HeldHandlesRenameDeleteAndReplaceWhatTheyHold) {
    // The held variants take the handle that keeps the file and check that it belongs to the path
    // given. The handle denies writing to others throughout, so the name can change without a
    // moment in which another writer gets in.
    CrtMachine m;
    write_host_file(m.host("c/OLD.HDR"), "old");
    write_host_file(m.host("c/OTHER.HDR"), "other");
    int held = crt::sopen("C:\\OLD.HDR", crt::o_rdonly | crt::o_binary, crt::sh_denywr);
    ASSERT_GE(held, 0);
    // The plain call counts the held handle as an open file and reports a sharing violation.
    EXPECT_EQ(crt::rename("C:\\OLD.HDR", "C:\\NEW.HDR"), -1);
    EXPECT_EQ(crt::doserrno_value(), 32);
    EXPECT_EQ(crt::rename_held(held, "C:\\OTHER.HDR", "C:\\NEW.HDR"), -1); // not the held file
    EXPECT_EQ(crt::errno_value(), crt::e_noent);
    ASSERT_EQ(crt::rename_held(held, "C:\\OLD.HDR", "C:\\NEW.HDR"), 0);
    char buffer[8] = {};
    EXPECT_EQ(crt::read(held, buffer, sizeof buffer), 3); // the handle went with the file
    EXPECT_EQ(std::string(buffer, 3), "old");

    write_host_file(m.host("c/NEW.$NH"), "new");
    // The new file takes over the name of the held one; passing the handle keeps it from blocking
    // the replacement.
    ASSERT_EQ(crt::replace_existing("C:\\NEW.$NH", "C:\\NEW.HDR", held), 0);
    EXPECT_EQ(read_host_file(m.host("c/NEW.HDR")), "new");
    EXPECT_FALSE(std::filesystem::exists(m.host("c/NEW.$NH")));
    ASSERT_EQ(crt::close(held), 0);

    write_host_file(m.host("c/GONE.$NH"), "lost?");
    // The target must exist already; if not, the call fails and the source keeps its name and
    // content.
    EXPECT_EQ(crt::replace_existing("C:\\GONE.$NH", "C:\\GONE.HDR"), -1); // never made again
    EXPECT_EQ(crt::errno_value(), crt::e_noent);
    EXPECT_EQ(read_host_file(m.host("c/GONE.$NH")), "lost?");

    // The earlier handle was closed after the replacement, so a new one is needed to hold the new
    // file.
    held = crt::sopen("C:\\NEW.HDR", crt::o_rdonly | crt::o_binary, crt::sh_denywr);
    ASSERT_GE(held, 0);
    EXPECT_EQ(crt::unlink("C:\\NEW.HDR"), -1);
    EXPECT_EQ(crt::unlink_held(held, "C:\\OTHER.HDR"), -1);
    // With -1 there is no handle to compare, which is a wrong argument and not a missing file.
    EXPECT_EQ(crt::unlink_held(-1, "C:\\NEW.HDR"), -1);
    EXPECT_EQ(crt::errno_value(), crt::e_inval);
    ASSERT_EQ(crt::unlink_held(held, "C:\\NEW.HDR"), 0);
    EXPECT_FALSE(std::filesystem::exists(m.host("c/NEW.HDR")));
    // The refused calls that named this file must have left it alone.
    EXPECT_TRUE(std::filesystem::exists(m.host("c/OTHER.HDR")));
    EXPECT_EQ(crt::close(held), 0);
}

TEST(CrtIo, FullPathIsTheNormalisedDosPath) {
    CrtMachine m;
    ASSERT_EQ(crt::mkdir("D:\\WORK"), 0);
    // This sets the current directory of D: but leaves C: as the current drive, so the two paths
    // below start from different places.
    ASSERT_EQ(crt::chdir("D:\\WORK"), 0);
    char buffer[67];
    EXPECT_STREQ(crt::_fullpath(buffer, "sub\\name.ext", sizeof buffer), "C:\\SUB\\NAME.EXT");
    // A drive without a backslash means the current directory of that drive; the dot at the end of
    // the name is dropped.
    EXPECT_STREQ(crt::_fullpath(buffer, "d:readme.", sizeof buffer), "D:\\WORK\\README");
    // "D:\WORK\README" has 14 characters and needs 15 bytes with the NUL.
    EXPECT_EQ(crt::_fullpath(buffer, "d:readme", 10), nullptr);
    EXPECT_EQ(crt::errno_value(), crt::e_range);
    // A name with two dots is not a valid 8.3 name.
    EXPECT_EQ(crt::_fullpath(buffer, "C:\\TOO.LONG.EXT", sizeof buffer), nullptr);
    EXPECT_EQ(crt::_fullpath(buffer, "Q:\\X", sizeof buffer), nullptr);
    EXPECT_EQ(crt::doserrno_value(), 15);
}

TEST(CrtIo, DirectoriesAndDrives) {
    CrtMachine m;
    ASSERT_EQ(crt::mkdir("D:\\WORK"), 0);
    ASSERT_EQ(crt::chdir("D:\\WORK"), 0);
    char buffer[67];
    EXPECT_STREQ(crt::getcwd(buffer, sizeof buffer), "C:\\");
    // Drives are counted from A = 1, so 4 is D:, and its directory can be read while C: is
    // current.
    EXPECT_STREQ(crt::_getdcwd(4, buffer, sizeof buffer), "D:\\WORK");
    // Even the root needs four bytes: "C:\" and the NUL.
    EXPECT_EQ(crt::getcwd(buffer, 2), nullptr);
    EXPECT_EQ(crt::errno_value(), crt::e_range);
    EXPECT_EQ(crt::_getdrive(), 3);
    EXPECT_EQ(crt::_chdrive(4), 0);
    unsigned drive = 0;
    crt::_dos_getdrive(&drive);
    EXPECT_EQ(drive, 4u);
    EXPECT_STREQ(crt::getcwd(buffer, sizeof buffer), "D:\\WORK");
    EXPECT_EQ(crt::_chdrive(2), -1); // B: does not exist
    // A current directory cannot be removed; DOS reports 16.
    EXPECT_EQ(crt::rmdir("D:\\WORK"), -1);
    EXPECT_EQ(crt::doserrno_value(), 16);
    // Without a drive letter this applies to D:, which became current above; only then can the
    // directory go.
    ASSERT_EQ(crt::chdir("\\"), 0);
    EXPECT_EQ(crt::rmdir("D:\\WORK"), 0);

    crt::diskfree_t space{};
    EXPECT_EQ(crt::_dos_getdiskfree(3, &space), 0u);
    EXPECT_EQ(space.bytes_per_sector, 512);
    EXPECT_EQ(crt::_dos_getdiskfree(9, &space), 15u);

    crt::dosdate_t date{};
    crt::dostime_t time{};
    crt::_dos_getdate(&date);
    crt::_dos_gettime(&time);
    // Fixed values can be expected because the date and time come from the machine's clock and not
    // from the host.
    EXPECT_EQ(date.year, 2003);
    EXPECT_EQ(date.month, 4);
    EXPECT_EQ(date.day, 17);
    EXPECT_EQ(time.hour, 9);
    EXPECT_EQ(time.minute, 30);
}

TEST(CrtIo, FindRecordsAndFileTimes) {
    CrtMachine m;
    m.put("C:\\A.HDR", "a");
    m.put("C:\\B.HDR", "bb");
    ASSERT_EQ(crt::_dos_setfileattr("C:\\B.HDR", crt::a_hidden), 0u);
    crt::find_t record{};
    std::vector<std::string> names;
    // The record carries the state of the search from one call to the next, so the same one must
    // be passed on. The hidden file is found because its attribute is asked for.
    for (unsigned found = crt::_dos_findfirst("C:\\*.HDR", crt::a_hidden, &record); found == 0;
         found = crt::_dos_findnext(&record)) {
        names.emplace_back(record.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A.HDR", "B.HDR"}));
    // No match gives 18, the same code that ends a search, and errno becomes e_noent.
    EXPECT_EQ(crt::_dos_findfirst("C:\\*.XYZ", crt::a_normal, &record), 18u);
    EXPECT_EQ(crt::errno_value(), crt::e_noent);
    // The sizes follow the DOS search record; 13 bytes hold an 8.3 name with its dot and the NUL.
    static_assert(sizeof(crt::find_t::reserved) == 21 && sizeof(crt::find_t::name) == 13);

    int handle = crt::open("C:\\A.HDR", crt::o_rdwr | crt::o_binary);
    ASSERT_GE(handle, 0);
    unsigned date = 0, time = 0;
    // The date packs years since 1980, month and day: 20, 3 and 4 mean 4 March 2000. The time
    // packs hours, minutes and half seconds: 10, 11 and 6 mean 10:11:12.
    ASSERT_EQ(crt::_dos_setftime(handle, (20 << 9) | (3 << 5) | 4, (10 << 11) | (11 << 5) | 6), 0u);
    ASSERT_EQ(crt::_dos_getftime(handle, &date, &time), 0u);
    EXPECT_EQ(date, (20u << 9) | (3u << 5) | 4u);
    EXPECT_EQ(time, (10u << 11) | (11u << 5) | 6u);
    ASSERT_EQ(crt::close(handle), 0);
    unsigned attributes = 0;
    ASSERT_EQ(crt::_dos_getfileattr("C:\\A.HDR", &attributes), 0u);
    EXPECT_EQ(attributes, crt::a_arch);
    // A root directory has no entry of its own to take attributes from, so DOS answers 2.
    EXPECT_EQ(crt::_dos_getfileattr("C:\\", &attributes), 2u);
}

TEST(CrtStdio, TextModeTranslatesAndCtrlZEndsTheFile) {
    CrtMachine m;
    crt::FILE* out = crt::fopen("C:\\TEXT.TXT", "w");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(crt::fputs("first\n", out), 0);
    EXPECT_EQ(crt::fprintf(out, "%s=%d\n", "key", 42), 7);
    // The returned counts leave out the added CRs, the position does not: "first" takes 7 bytes
    // and "key=42" takes 8.
    EXPECT_EQ(crt::ftell(out), 15); // file bytes, CRs included
    ASSERT_EQ(crt::fclose(out), 0);
    EXPECT_EQ(read_host_file(m.host("c/TEXT.TXT")), "first\r\nkey=42\r\n");

    write_host_file(m.host("c/CTRLZ.TXT"), "one\r\ntwo\rx\r\n\x1Agarbage");
    crt::FILE* in = crt::fopen("C:\\CTRLZ.TXT", "rt");
    ASSERT_NE(in, nullptr);
    char line[32];
    EXPECT_STREQ(crt::fgets(line, sizeof line, in), "one\n");
    EXPECT_EQ(crt::ftell(in), 5);
    // Only CR LF becomes LF; the lone CR inside the line stays.
    EXPECT_STREQ(crt::fgets(line, sizeof line, in), "two\rx\n");
    // The Ctrl-Z ends a text file, so what follows it is never read.
    EXPECT_EQ(crt::fgets(line, sizeof line, in), nullptr);
    EXPECT_TRUE(crt::feof(in));
    // A seek clears the end-of-file mark.
    EXPECT_EQ(crt::fseek(in, 0, SEEK_SET), 0);
    EXPECT_FALSE(crt::feof(in));
    char raw[64];
    crt::FILE* binary = crt::fopen("C:\\CTRLZ.TXT", "rb");
    // Binary mode ignores the Ctrl-Z and returns the whole file: 5 + 7 + 1 + 7 = 20 bytes.
    EXPECT_EQ(crt::fread(raw, 1, sizeof raw, binary), 20u);
    EXPECT_EQ(crt::fclose(binary), 0);
    EXPECT_EQ(crt::fclose(in), 0);
    EXPECT_EQ(crt::fclose(in), -1); // a closed stream is refused, not reused
}

TEST(CrtStdio, AppendUpdateAndSharedOpens) {
    CrtMachine m;
    m.put("C:\\LOG.TXT", "old\r\n");
    crt::FILE* log = crt::fopen("C:\\LOG.TXT", "ab");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(crt::fseek(log, 0, SEEK_SET), 0);
    EXPECT_EQ(crt::fwrite("new", 1, 3, log), 3u); // appends whatever the position
    ASSERT_EQ(crt::fclose(log), 0);
    EXPECT_EQ(read_host_file(m.host("c/LOG.TXT")), "old\r\nnew");

    crt::FILE* update = crt::fopen("C:\\LOG.TXT", "r+b");
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(crt::fgetc(update), 'o');
    // The C standard asks for a seek between reading and writing on an update stream, even one
    // that does not move. The X then replaces the second byte.
    EXPECT_EQ(crt::fseek(update, 0, SEEK_CUR), 0);
    EXPECT_EQ(crt::fputc('X', update), 'X');
    EXPECT_EQ(crt::fseek(update, 0, SEEK_SET), 0);
    char bytes[4] = {};
    EXPECT_EQ(crt::fread(bytes, 1, 3, update), 3u);
    EXPECT_EQ(std::string(bytes, 3), "oXd");
    EXPECT_EQ(crt::fclose(update), 0);

    crt::FILE* reader = crt::_fsopen("C:\\LOG.TXT", "rb", crt::sh_denywr);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(crt::fopen("C:\\LOG.TXT", "ab"), nullptr);
    EXPECT_EQ(crt::doserrno_value(), 32);
    // A wrong mode gives e_inval although the file is also denied to writers at this point.
    EXPECT_EQ(crt::fopen("C:\\LOG.TXT", "q"), nullptr);
    EXPECT_EQ(crt::errno_value(), crt::e_inval);
    EXPECT_EQ(crt::fopen("C:\\NONE.TXT", "r"), nullptr);
    EXPECT_EQ(crt::errno_value(), crt::e_noent);
    EXPECT_EQ(crt::fclose(reader), 0);
}

TEST(CrtStdio, StreamsLeftOpenAreFlushedWhenTheTaskEnds) {
    CrtMachine m;
    {
        // Declared outside the inner block, so it outlives the context that uses it. Its
        // destructor then runs with m's context current, and must still write out the stream it
        // owns.
        winsys::dos::TaskDosState ending(m.dos, 9);
        winsys::kernel::TaskContext context = m.context;
        context.dos_state = &ending;
        {
            winsys::kernel::ScopedTaskContext as_ending(context);
            crt::FILE* left = crt::fopen("C:\\LEFT.TXT", "wb");
            ASSERT_NE(left, nullptr);
            // The stream is left unclosed on purpose; the text can reach the host file only
            // through the clean-up at the end of the task.
            ASSERT_EQ(crt::fputs("unflushed", left), 0);
        }
    } // the task ends outside any context
    EXPECT_EQ(read_host_file(m.host("c/LEFT.TXT")), "unflushed");
}

} // namespace
} // namespace ordano::testing
