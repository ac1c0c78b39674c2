// NOTIFY.EXE, a test program that tells the desktop of objects as the search
// program does: from its own task, each reference in a shareable global
// block sent to a desktop window (the main window when none is named), the
// answers kept in order. WM_COMMAND kCmdSendNotices sends what is pending.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "shared/object_reference.h"
#include "winsys/kernel/modules/module_registry.h"

namespace ordano::testing {

constexpr WORD kCmdSendNotices = 1;
// The answer kept when no block could be had: nothing was sent.
constexpr LRESULT kNoBlock = -1;

struct Notice {
    UINT message = 0;       // 1027, 1028 or 1029, wParam 0
    HWND to = 0;            // 0: the desktop's main window
    ObjectReference reference{};
    std::size_t block_size = sizeof(ObjectReference); // more: the bytes after it are 'Q'
};

struct NoticeLog {
    std::deque<Notice> pending;
    std::vector<LRESULT> answers;
};

void add_notice_program(winsys::modules::ModuleRegistry& registry, NoticeLog& log);

// A text document of the demo store (type TEXT, icon 41) as the search program names it.
ObjectReference text_document(WORD location, int archive_no, const char* path, const char* header_name,
                              const char* name);

} // namespace ordano::testing
