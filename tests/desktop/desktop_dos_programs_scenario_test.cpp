// DOS programs started from the desktop, as a person uses them: a host
// editor (ed) in a DOS box as the editor of a document, fed its first keys by
// the key passer and typed into, the change seen in the store when it ends;
// and a tool whose keys the key passer types into a DOS program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "shared/field_copy.h"
#include "shared/object_reference.h"
#include "tests/desktop/program_scenarios.h"
#include "tests/support/scratch_dir.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr char kEdBox[] = "ED.EXE";
constexpr char kHostEd[] = "/usr/bin/ed";

// ed's documents: one file each, opened with ed's prompt and appending at the end.
TypeKey ed_type() {
    TypeKey key{};
    copy_field(key.type_id, "EDTEXT");
    key.doc_type = 50;
    return key;
}

config::EditorRecord ed_editor() {
    config::EditorRecord e{};
    copy_field(e.name, "Line editor");
    e.id = ed_type();
    e.docstruct = 'f';
    e.icon = 41;
    e.appl_type = 'D';
    copy_field(e.format, "TEXT");
    copy_field(e.edit, "C:\\BIN\\ED.EXE -p* $F $K$$a{Enter}Fed by the key passer{Enter}");
    return e;
}

DesktopMachineOptions ed_machine() {
    DesktopMachineOptions o;
    o.key_passer = true;
    o.user.more_editors = {ed_editor()};
    o.user.more_documents = {demo::DemoDocument{.name = "Minutes",
                                                .file = "MINUTES.TXT",
                                                .text = "Agenda\r\n",
                                                .type = ed_type(),
                                                .icon = 41}};
    return o;
}

void install_ed(DesktopMachine& m) {
    std::filesystem::create_directories(m.host("C:\\") / "BIN");
    std::filesystem::copy_file(kHostEd, m.host("C:\\") / "BIN" / "ED.EXE");
}

// What the DOS box shows, row by row (ASCII only); empty when it is not there.
std::string shown(DesktopMachine& m, const char* title) {
    const auto window = m.driver().find_window(title);
    const winsys::dosbox::DosBox* box =
        window ? m.machine().dos_boxes().find_window(*window) : nullptr;
    if (box == nullptr) return {};
    std::string text;
    for (int row = 0; row < winsys::dosbox::kScreenRows; ++row) {
        for (char32_t c : box->screen().row_text(row))
            text += c < 0x80 ? static_cast<char>(c) : '?';
        text += '\n';
    }
    return text;
}

// The machine runs on (its clock a timer tick at a time, the host programs in
// real time) until `done` holds; false when it never does.
bool runs_until(DesktopMachine& m, const std::function<bool()>& done) {
    for (int i = 0; i < 200; ++i) {
        if (done()) return true;
        if (!m.driver().advance(55).ok()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// A few timer ticks more: the key passer's last key (an Enter, which shows nothing) is typed.
void settle(DesktopMachine& m) {
    int ticks = 0;
    runs_until(m, [&] { return ++ticks > 5; });
}

struct EdDesktop : StartedDesktop {
    EdDesktop(const DesktopMachineOptions& options, const std::string& tools = "")
        : StartedDesktop(options, tools, install_ed) {}
};

TEST(DesktopDosPrograms, ADocumentOpensInAnEditorInTheDosBoxAndIsClosedWhenItEnds) {
    if (!std::filesystem::exists(kHostEd))
        GTEST_SKIP() << "no " << kHostEd << " (scripts/install-deps.sh installs ed)";
    EdDesktop m(ed_machine());
    const std::string modified_before =
        header_value(m, "C:\\USERS\\DEMO\\DESKTOP", "Minutes", "modified_date");
    ASSERT_OK(m.driver().advance(3000));
    const POINT minutes = m.item(kDesktop, "Minutes").centre;
    ASSERT_OK(m.driver().double_click_in(kDesktop, minutes.x, minutes.y));
    ASSERT_TRUE(m.driver().find_window(kEdBox).has_value()) << m.driver().describe_windows();
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.busy(kDesktop), ElementsAre("Minutes"));
    // The key passer types "$a", Enter and a line: ed appends at the end.
    ASSERT_TRUE(runs_until(m, [&] {
        return shown(m, kEdBox).find("*$a\nFed by the key passer") != std::string::npos;
    })) << shown(m, kEdBox);
    settle(m);

    for (const char* line : {"Signed in the DOS box", ".", "w"}) {
        ASSERT_OK(m.driver().type(line));
        ASSERT_OK(m.driver().key("enter"));
    }
    ASSERT_TRUE(runs_until(m, [&] { return shown(m, kEdBox).find("\n52\n") != std::string::npos; }))
        << shown(m, kEdBox);
    std::filesystem::create_directories(ORDANO_ARTIFACTS);
    EXPECT_TRUE(m.driver().screenshot(std::filesystem::path(ORDANO_ARTIFACTS) / "desktop_dos_editor_opened.png").ok());
    ASSERT_OK(m.driver().type("q"));
    ASSERT_OK(m.driver().key("enter"));
    ASSERT_TRUE(runs_until(m, [&] { return !m.driver().find_window(kEdBox).has_value(); }))
        << shown(m, kEdBox);
    ASSERT_OK(m.driver().advance(100));
    EXPECT_EQ(m.message(), "");
    EXPECT_EQ(read_host_file(m.host("C:\\USERS\\DEMO\\DESKTOP\\MINUTES.TXT")),
              "Agenda\r\nFed by the key passer\nSigned in the DOS box\n");
    EXPECT_NE(header_value(m, "C:\\USERS\\DEMO\\DESKTOP", "Minutes", "modified_date"),
              modified_before);
    EXPECT_THAT(m.busy(kDesktop), IsEmpty());
    EXPECT_THAT(m.selected(kDesktop), ElementsAre("Minutes"));
}

// A tool's keys for a DOS program are typed by the key passer, the whole edit.
TEST(DesktopDosPrograms, AToolsKeysAreTypedIntoTheDosProgram) {
    if (!std::filesystem::exists(kHostEd))
        GTEST_SKIP() << "no " << kHostEd << " (scripts/install-deps.sh installs ed)";
    EdDesktop m(
        ed_machine(),
        "command=\"C:\\BIN\\ED.EXE -p* C:\\NOTE.TXT $Ka{Enter}Typed for the tool{Enter}.{Enter}"
        "w{Enter}q{Enter}\":description=Note:appl_type=D:\r\n");
    ASSERT_OK(m.driver().menu(kDesktop, {"Tools", "Note"}));
    EXPECT_EQ(m.message(), "");
    ASSERT_TRUE(runs_until(m, [&] { return !m.driver().find_window(kEdBox).has_value(); }))
        << shown(m, kEdBox);
    EXPECT_EQ(read_host_file(m.host("C:\\NOTE.TXT")), "Typed for the tool\n");
    EXPECT_EQ(m.message(), "");
}

// Without the key passer the tool's DOS program starts without its keys, and says so.
TEST(DesktopDosPrograms, WithoutTheKeyPasserTheProgramStartsWithoutKeys) {
    if (!std::filesystem::exists(kHostEd))
        GTEST_SKIP() << "no " << kHostEd << " (scripts/install-deps.sh installs ed)";
    DesktopMachineOptions o = ed_machine();
    o.key_passer = false;
    EdDesktop m(o, "command=\"C:\\BIN\\ED.EXE -p* C:\\NOTE.TXT "
                   "$Kq{Enter}\":description=Note:appl_type=D:\r\n");
    ASSERT_OK(m.driver().menu(kDesktop, {"Tools", "Note"}));
    EXPECT_THAT(m.message(), HasSubstr("The program KESTDKEY has not been started"));
    ASSERT_OK(m.driver().press("OK"));
    ASSERT_OK(m.driver().wait_idle());
    EXPECT_TRUE(m.driver().find_window(kEdBox).has_value());
    ASSERT_OK(m.driver().type("q"));
    ASSERT_OK(m.driver().key("enter"));
    EXPECT_TRUE(runs_until(m, [&] { return !m.driver().find_window(kEdBox).has_value(); }));
}

// The search program asks for a DOS editor's document that no window shows:
// it is opened from a window never shown, which goes right after the start;
// the key passer still types the command's keys, and the document is closed
// at the editor's end.
TEST(DesktopDosPrograms, AnOpenRequestForADosEditorsDocumentGetsItsKeysAndIsClosedAtTheEnd) {
    if (!std::filesystem::exists(kHostEd))
        GTEST_SKIP() << "no " << kHostEd << " (scripts/install-deps.sh installs ed)";
    DesktopMachineOptions o = ed_machine();
    o.user.more_documents.front().location = kLocationArchive;
    EdDesktop m(o);
    const std::string modified_before = header_value(m, "C:\\ARCHIVE", "Minutes", "modified_date");
    ASSERT_OK(m.driver().advance(3000));
    ObjectReference r{};
    r.location = kLocationArchive;
    r.archive_no = 1;
    copy_field(r.header_name, "MINUTES.HDR");
    copy_field(r.obj_name, "Minutes");
    copy_field(r.type_id, "EDTEXT");
    r.doc_type = 50;
    SendMessage(m.main_window(), 1029, 0, reinterpret_cast<LPARAM>(&r));
    ASSERT_OK(m.driver().wait_idle());
    EXPECT_EQ(m.message(), "");
    ASSERT_TRUE(m.driver().find_window(kEdBox).has_value()) << m.driver().describe_windows();
    ASSERT_TRUE(runs_until(m, [&] {
        return shown(m, kEdBox).find("*$a\nFed by the key passer") != std::string::npos;
    })) << shown(m, kEdBox);
    settle(m);
    for (const char* line : {".", "w", "q"}) {
        ASSERT_OK(m.driver().type(line));
        ASSERT_OK(m.driver().key("enter"));
    }
    ASSERT_TRUE(runs_until(m, [&] { return !m.driver().find_window(kEdBox).has_value(); })) << shown(m, kEdBox);
    ASSERT_OK(m.driver().advance(100));
    EXPECT_EQ(m.message(), "");
    EXPECT_EQ(read_host_file(m.host("C:\\ARCHIVE\\MINUTES.TXT")), "Agenda\r\nFed by the key passer\n");
    EXPECT_NE(header_value(m, "C:\\ARCHIVE", "Minutes", "modified_date"), modified_before);
    EXPECT_THAT(m.titles_of_class("KESTRAND ARCHIVE"), IsEmpty());
}

} // namespace
} // namespace ordano::testing
