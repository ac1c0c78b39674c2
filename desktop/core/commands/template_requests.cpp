#include "desktop/core/commands/template_requests.h"

#include <cstring>

#include "desktop/core/actions/open_item.h"
#include "desktop/core/items/item_record.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/message_routine.h"

namespace ordano::desktop {

namespace {

constexpr WORD kCmdTemplateDone = 1123;
constexpr WORD kCmdTemplateNotDone = 1124;

// The Create and Import dialogs over the templates window come with the
// desktop's dialogs; until then nothing is made and the requester hears so.
int run_template_dialog(DesktopState&, HWND, WORD, const std::optional<TemplateRequest>&) { return 0; }

} // namespace

std::optional<TemplateRequest> read_template_request(HGLOBAL block) {
    if (block == 0 || GlobalSize(block) < sizeof(ItemRecord) || (GlobalFlags(block) & GMEM_DISCARDED) != 0)
        return std::nullopt;
    const auto* record = static_cast<const ItemRecord*>(GlobalLock(block));
    if (record == nullptr) return std::nullopt;
    TemplateRequest request;
    request.title.assign(record->title_text, strnlen(record->title_text, sizeof record->title_text - 1));
    std::memcpy(request.type_key.type_id, record->type_key.type_id, sizeof request.type_key.type_id - 1);
    request.type_key.doc_type = record->type_key.doc_type;
    GlobalUnlock(block);
    return request;
}

void handle_template_request(DesktopState& s, WORD command, LPARAM lparam) {
    // A sender goes on at once.
    if (InSendMessage()) ReplyMessage(1);
    const HWND requester = LOWORD(lparam);
    const std::optional<TemplateRequest> request = read_template_request(HIWORD(lparam));
    // The templates window, opened or brought forward.
    const HLOCAL templates = find_by_title(s.main_window, language_string(s, 223, 41).c_str());
    if (templates != 0) {
        if (item_busy(templates) && IsWindow(item_opened(templates))) SetActiveWindow(item_opened(templates));
        else open_item(s, s.main_window, templates, false);
    }
    const HWND active = GetActiveWindow();
    if (active != 0) SetFocus(active);
    const int made = run_template_dialog(s, active, command, request);
    if (IsWindow(requester))
        PostMessage(requester, WM_COMMAND, made >= 1 ? kCmdTemplateDone : kCmdTemplateNotDone, 0);
}

} // namespace ordano::desktop
