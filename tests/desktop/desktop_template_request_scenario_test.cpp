// The installer's editor-template requests: the block it hands over is
// another program's and is read only when it holds an item record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "desktop/core/commands/template_requests.h"
#include "desktop/core/items/item_record.h"
#include "tests/desktop/desktop_machine.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using ::testing::ElementsAre;

HGLOBAL block_of(DWORD bytes, const char* title, std::size_t title_bytes) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, bytes);
    if (bytes >= sizeof(desktop::ItemRecord)) {
        auto* record = static_cast<desktop::ItemRecord*>(GlobalLock(block));
        std::memcpy(record->title_text, title, title_bytes);
        std::memset(record->type_key.type_id, 'T', sizeof record->type_key.type_id);
        record->type_key.doc_type = 48;
        GlobalUnlock(block);
    }
    return block;
}

TEST(TemplateRequest, OnlyABlockOfAnItemRecordIsReadAndItsFieldsAreCutAtTheirWidths) {
    DesktopMachine m;
    EXPECT_FALSE(desktop::read_template_request(0));
    const HGLOBAL small = block_of(40, "", 0);
    EXPECT_FALSE(desktop::read_template_request(small));
    // Twenty-five characters and no end: the title is cut at 24, the type at 14.
    const HGLOBAL full = block_of(93, "ABCDEFGHIJKLMNOPQRSTUVWXY", 25);
    const auto request = desktop::read_template_request(full);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->title, "ABCDEFGHIJKLMNOPQRSTUVWX");
    EXPECT_EQ(std::string(request->type_key.type_id), std::string(14, 'T'));
    EXPECT_EQ(int{request->type_key.doc_type}, 48); // a copy: the packed field is misaligned
    GlobalFree(small);
    GlobalFree(full);
}

TEST(TemplateRequest, ARequestOpensTheTemplatesAndAnswersTheRequester) {
    DesktopMachine m;
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\WINDOWER.EXE INSTALL Installer").ok());
    const HWND requester = *m.driver().find_window("Installer");
    const HGLOBAL bad = block_of(8, "", 0);
    EXPECT_EQ(SendMessage(m.main_window(), WM_COMMAND, 1118, MAKELPARAM(requester, bad)), 1);
    ASSERT_TRUE(m.driver().wait_idle().ok());
    EXPECT_THAT(m.titles_of_class("KESTRAND ARCHIVE"), ElementsAre("Templates"));
    char title[41] = {};
    GetWindowText(requester, title, sizeof title);
    EXPECT_STREQ(title, "command 1124");
    GlobalFree(bad);
}

} // namespace
} // namespace ordano::testing
