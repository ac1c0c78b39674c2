// The store check on small stores that each hold one kind of fault, and on
// a whole store that holds none.
#include <gtest/gtest.h>

#include <sstream>

#include "host/store_tool/store_check.h"
#include "host/store_tool/store_commands.h"
#include "tests/filing/filing_machine.h"

namespace ordano::testing {
namespace {

using store_tool::FindingKind;

// Builds small stores of header and contents files on the host folders behind a FilingMachine's
// drives, then compares what check_store, report_as_json and show_header make of them. record()
// writes one header line, as in obj_name=Letter: with a line end, and the tests join such lines
// into headers. The fixture's put() turns a DOS path into a host path for writing, while the
// checks are given the DOS path itself. The last test needs no store and feeds message texts
// straight to command_line_message.
std::string record(const std::string& key, const std::string& value) { return key + "=" + value + ":\r\n"; }

// It names LETTER.TXT as its contents, so a store with this header is whole only when that file is
// put beside it.
const std::string kLetter = record("obj_name", "Letter") + record("doc_type", "48") + record("type_id", "WRITE") +
                            record("contents", "LETTER.TXT");

class StoreCheck : public ::testing::Test {
  protected:
    void put(const std::string& dos_path, const std::string& content) {
        std::filesystem::create_directories(m.host(dos_path.substr(0, 2) + "\\").string() + "/" +
                                            parent_of(dos_path));
        write_host_file(host_of(dos_path), content);
    }
    // Needs a full path with drive, colon and backslash: the first three characters are cut off,
    // so C:\S\LETTER.TXT becomes S/LETTER.TXT below the host folder of C:\.
    std::filesystem::path host_of(const std::string& dos_path) {
        std::string relative = dos_path.substr(3);
        for (char& c : relative) {
            if (c == '\\') c = '/';
        }
        return m.host(dos_path.substr(0, 2) + "\\") / relative;
    }
    // Gives the folder without its drive, S/PROJECTS for C:\S\PROJECTS\NOTE.HDR. A file in the
    // root gives an empty string, which leaves put() with the drive's own folder.
    static std::string parent_of(const std::string& dos_path) {
        std::string relative = dos_path.substr(3);
        std::size_t slash = relative.rfind('\\');
        std::string parent = slash == std::string::npos ? "" : relative.substr(0, slash);
        for (char& c : parent) {
            if (c == '\\') c = '/';
        }
        return parent;
    }
    void make_directory(const std::string& dos_path) { std::filesystem::create_directories(host_of(dos_path)); }
    // Keeps the order and the repeats of the findings, so callers can compare the whole list. It
    // uses EXPECT because ASSERT cannot return from a function with a result; a failed check is
    // recorded and gives an empty list.
    std::vector<FindingKind> kinds(const std::string& dos_path) {
        auto report = store_tool::check_store(dos_path);
        EXPECT_TRUE(report) << report.error();
        std::vector<FindingKind> found;
        if (report) {
            for (const auto& finding : report->findings) found.push_back(finding.kind);
        }
        return found;
    }

    FilingMachine m;
};

TEST_F(StoreCheck, AWholeStoreHasNothingToReport) {
    put("C:\\S\\LETTER.HDR", kLetter);
    put("C:\\S\\LETTER.TXT", "t");
    // This header names no contents: the directory PROJECTS, made below under the same base name,
    // stands for it. A ref_count of 000000 is not a held lock.
    put("C:\\S\\PROJECTS.HDR", record("obj_name", "Projects") + record("doc_type", "3") + record("ref_count", "000000"));
    make_directory("C:\\S\\PROJECTS");
    put("C:\\S\\PROJECTS\\NOTE.HDR", record("obj_name", "Note") + record("doc_type", "48") + record("type_id", "W"));
    put("C:\\S\\PROJECTS\\NOTE.DOC", "n"); // found by its base name
    put("C:\\S\\PLAIN.TXT", "a DOS file without a header is fine");
    auto report = store_tool::check_store("C:\\S");
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->whole());
    // LETTER, PROJECTS and NOTE: the check goes down into the compartment's directory, and
    // PLAIN.TXT adds nothing to the count.
    EXPECT_EQ(report->headers_checked, 3);
}

TEST_F(StoreCheck, EachFaultIsReportedOnce) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files; // below C:\F, content "" and name ending in \ is a directory
        FindingKind kind;
    };
    // Each case must give exactly one finding, so the rest of its files have to be in order.
    // LETTER_0, for example, has its own contents file, which leaves the shared name as the single
    // fault.
    const Case cases[] = {
        {"corrupt", {{"BAD.HDR", std::string(600, 'x')}}, FindingKind::corrupt_header},
        {"no name", {{"ANON.HDR", record("doc_type", "48") + record("contents", "ANON.TXT")}, {"ANON.TXT", "a"}},
         FindingKind::broken_header},
        {"no type", {{"UNTYPED.HDR", record("obj_name", "U")}}, FindingKind::broken_header},
        {"contents gone", {{"LETTER.HDR", kLetter}}, FindingKind::contents_missing},
        {"compartment directory gone", {{"P.HDR", record("obj_name", "P") + record("doc_type", "3")}},
         FindingKind::contents_missing},
        {"a second entry of the base", {{"LETTER.HDR", kLetter}, {"LETTER.TXT", "t"}, {"LETTER.BAK", "b"}},
         FindingKind::uncovered_contents},
        {"contents with a path",
         {{"EVIL.HDR", record("obj_name", "E") + record("doc_type", "48") + record("type_id", "W") +
                           record("contents", "..\\..\\AUTOEXEC.BAT")}},
         FindingKind::bad_contents_name},
        {"same name twice",
         {{"LETTER.HDR", kLetter}, {"LETTER.TXT", "t"},
          {"LETTER_0.HDR", record("obj_name", "Letter") + record("doc_type", "48") + record("type_id", "WRITE") +
                               record("contents", "LETTER_0.TXT")},
          {"LETTER_0.TXT", "t"}},
         FindingKind::duplicate_name},
    };
    for (const Case& c : cases) {
        // Files left from the case before would add findings of their own, such as a LETTER.TXT
        // that hides a missing contents.
        std::filesystem::remove_all(host_of("C:\\F"));
        make_directory("C:\\F");
        for (const auto& [name, content] : c.files) put("C:\\F\\" + name, content);
        EXPECT_EQ(kinds("C:\\F"), std::vector<FindingKind>{c.kind}) << c.name;
    }
}

TEST_F(StoreCheck, ALockOnANetworkDriveSaysWhoHeldItLast) {
    put("N:\\A\\P.HDR", record("obj_name", "P") + record("doc_type", "3") + record("ref_count", "000002") +
                            record("accessed_uid_name", "bert") + record("accessed_date", "20030405060708"));
    // Without this directory the compartment would also be reported for missing contents, and the
    // lock would not be the one finding.
    make_directory("N:\\A\\P");
    auto report = store_tool::check_store("N:\\A");
    ASSERT_TRUE(report);
    ASSERT_EQ(report->findings.size(), 1u);
    const auto& lock = report->findings[0];
    EXPECT_EQ(lock.kind, FindingKind::lock_held);
    EXPECT_EQ(lock.lock_field, "000002");
    EXPECT_EQ(lock.last_user, "bert");
    // The stored date is fourteen digits, year first: 20030405060708 is split into 2003-04-05 and
    // 06:07:08.
    EXPECT_EQ(lock.last_access, "2003-04-05 06:07:08");
    const std::string json = store_tool::report_as_json({"N:\\A"}, *report);
    EXPECT_NE(json.find("\"kind\":\"lock-held\""), std::string::npos) << json;
    // JSON doubles the backslash, so the root N:\A stands in the text as N:\\A.
    EXPECT_NE(json.find("\"roots\":[\"N:\\\\A\"]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"whole\":false"), std::string::npos) << json;
}

TEST_F(StoreCheck, ChecksOneHeaderAndRefusesWhatIsNeither) {
    put("C:\\S\\LETTER.HDR", kLetter);
    put("C:\\S\\OTHER.HDR", record("obj_name", "O"));
    // OTHER.HDR in the same directory has no type and would be a finding of its own; naming one
    // header keeps the check to that header.
    EXPECT_EQ(kinds("C:\\S\\LETTER.HDR"), std::vector<FindingKind>{FindingKind::contents_missing});
    // A path that is not there, or a file that is not a header, gives an error and not an empty
    // report, which would read as a whole store.
    EXPECT_FALSE(store_tool::check_store("C:\\NOWHERE"));
    put("C:\\S\\PLAIN.TXT", "t");
    EXPECT_FALSE(store_tool::check_store("C:\\S\\PLAIN.TXT"));
}

TEST_F(StoreCheck, ShowPrintsEveryRecordWithReadableDates) {
    // The second obj_name is there to show that a repeated key is printed again in file order, not
    // merged with the first.
    put("C:\\S\\LETTER.HDR", kLetter + record("obj_name", "Second") + record("created_date", "20030405060708"));
    std::ostringstream out;
    EXPECT_EQ(store_tool::show_header("C:\\S\\LETTER.HDR", out), 0);
    EXPECT_EQ(out.str(), "obj_name = Letter\ndoc_type = 48\ntype_id = WRITE\ncontents = LETTER.TXT\n"
                         "obj_name = Second\ncreated_date = 2003-04-05 06:07:08\n");
}

// The library's texts on a command line: one line, without the desktop's menu advice.
TEST(CommandLineMessage, OneLineWithoutMenuAdvice) {
    EXPECT_EQ(store_tool::command_line_message("The DOS-file or directory of this item no longer exists.\r\rUse View, Refresh "
                                   "(Shift+F5) to update this window."),
              "The DOS-file or directory of this item no longer exists.");
    // The advice can stand in the middle of a text: the View sentence goes, and the sentence after
    // it stays.
    EXPECT_EQ(store_tool::command_line_message("Ordano has incorrect information about some items. These have been exported to "
                                   "DOS. Use View, All+DOS Files to see them. You can re-import them."),
              "Ordano has incorrect information about some items. These have been exported to DOS. You can "
              "re-import them.");
    // A single carriage return becomes a space, and this advice stays because it does not speak of
    // the menu.
    EXPECT_EQ(store_tool::command_line_message("Name already exists.\rUse a different name."),
              "Name already exists. Use a different name.");
}

} // namespace
} // namespace ordano::testing
