/*
 * Registers a small windowed program whose command handler drains a queue of notices owned by the
 * caller. Registration ties the caller's log to the module's state, and the window procedure gets
 * it back from there. Each notice taken from the front of the queue yields one answer at the back
 * of the list, even when no block could be had, so answers line up with notices.
 */
#include "tests/desktop/notice_program.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include "shared/field_copy.h"
#include "tests/desktop/test_window_program.h"
#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/kernel/modules/module_definition.h"
#include "winsys/windows.h"

namespace ordano::testing {

namespace {

struct NoticeState final : winsys::modules::ModuleState {
    explicit NoticeState(NoticeLog& log) : log(&log) {}
    NoticeLog* log;
};

LRESULT send_notice(const Notice& notice) {
    const HWND to = notice.to != 0 ? notice.to : FindWindow("KESTRAND DESKTOP", nullptr);
    const HGLOBAL block =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, static_cast<DWORD>(notice.block_size));
    auto* bytes = block != 0 ? static_cast<char*>(GlobalLock(block)) : nullptr;
    if (bytes == nullptr) {
        if (block != 0) GlobalFree(block);
        return kNoBlock;
    }
    // The filler goes in first and the reference over its start, so in a 200-byte block a read
    // past the last field meets Q, not a NUL. block_size must be at least the size of the
    // reference, which is copied whole.
    std::memset(bytes, 'Q', notice.block_size);
    std::memcpy(bytes, &notice.reference, sizeof notice.reference);
    const LRESULT answer = SendMessage(to, notice.message, 0, reinterpret_cast<LPARAM>(bytes));
    // SendMessage returns only once the receiver has answered, so the block stays locked and valid
    // for the whole call.
    GlobalUnlock(block);
    GlobalFree(block);
    return answer;
}

LRESULT CALLBACK notice_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND:
        if (wparam == kCmdSendNotices) {
            NoticeLog& log = *winsys::modules::this_module_state<NoticeState>().log;
            while (!log.pending.empty()) {
                // Copied and popped before sending, because other messages may be handled during
                // the send and must not find this notice still queued.
                const Notice notice = log.pending.front();
                log.pending.pop_front();
                log.answers.push_back(send_notice(notice));
            }
        }
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, message, wparam, lparam);
    }
}

int notice_main(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    const HWND hwnd = make_test_window(instance, "Notifier", notice_procedure, "Notifier", WS_OVERLAPPEDWINDOW,
                                       RECT{620, 440, 240, 120});
    if (hwnd == 0) return 1;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    return run_message_loop();
}

} // namespace

ObjectReference text_document(WORD location, int archive_no, const char* path, const char* header_name,
                              const char* name) {
    ObjectReference r{};
    r.location = location;
    r.archive_no = archive_no;
    copy_field(r.path, path);
    copy_field(r.header_name, header_name);
    copy_field(r.obj_name, name);
    copy_field(r.type_id, "TEXT");
    r.doc_type = 48;
    r.icon_id = 41;
    return r;
}

void add_notice_program(winsys::modules::ModuleRegistry& registry, NoticeLog& log) {
    winsys::modules::ModuleDefinition program;
    program.name = "NOTIFY";
    program.file_name = "NOTIFY.EXE";
    program.kind = winsys::modules::ModuleKind::program;
    program.win_main = &notice_main;
    // The state keeps only a pointer, so the log must outlive the program.
    program.make_state = [&log] { return std::make_unique<NoticeState>(log); };
    if (!registry.add(std::move(program))) throw std::runtime_error("NOTIFY refused");
}

} // namespace ordano::testing
