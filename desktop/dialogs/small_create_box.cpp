#include "desktop/dialogs/small_create_box.h"

#include <string>
#include <utility>

#include "desktop/core/help/help_commands.h"
#include "desktop/core/items/text_and_paths.h"
#include "desktop/core/message_routine.h"
#include "shared/field_copy.h"

namespace ordano::desktop {

namespace {

constexpr int kSmallCreateDialog = 1008;
constexpr int kNameField = 1300;
constexpr int kDescriptionField = 1310;
constexpr int kChangeIconButton = 1407;
constexpr int kNameLimit = 24;
constexpr int kDescriptionLimit = 60;
constexpr WORD kCreateOnTemplateTopic = 2024;
constexpr WORD kChangeIconKindDocument = 1;

using ChangeIcon = int(WINAPI*)(HWND, WORD, WORD);


std::string field_text(HWND dialog, int id, int limit) {
    std::string text(static_cast<std::size_t>(limit) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetDlgItemText(dialog, id, text.data(), limit + 1)));
    return text;
}

void post_topic(const DesktopState& s) {
    post_help_topic(s, kCreateOnTemplateTopic);
}

void name_changed(HWND dialog) {
    EnableWindow(GetDlgItem(dialog, IDOK), !field_text(dialog, kNameField, kNameLimit).empty());
}

void start(HWND dialog, const SmallCreateRequest& request) {
    const ObjectReference& r = *request.reference;
    SendDlgItemMessage(dialog, kNameField, EM_LIMITTEXT, kNameLimit, 0);
    SendDlgItemMessage(dialog, kDescriptionField, EM_LIMITTEXT, kDescriptionLimit, 0);
    SetDlgItemText(dialog, kNameField, r.obj_name);
    SetDlgItemText(dialog, kDescriptionField, request.description);
    EnableWindow(GetDlgItem(dialog, kChangeIconButton), r.doc_type >= 48 || r.doc_type == kDocTypeNotSet);
    name_changed(dialog);
}

void create(DesktopState& s, HWND dialog) {
    SmallCreateRequest& request = *s.small_create;
    const std::string name = trimmed(field_text(dialog, kNameField, kNameLimit));
    if (!s.links.cf.check_object_name(name.c_str(), 0)) {
        s.last_error = s.links.cf.get_error();
        show_message(s, dialog, kCaptionWritingInformation, name.c_str(), MB_ICONHAND);
        SetFocus(GetDlgItem(dialog, kNameField));
        return;
    }
    copy_field(request.reference->obj_name, name.c_str());
    const std::string description = field_text(dialog, kDescriptionField, kDescriptionLimit);
    copy_out(request.description, description, kDescriptionLimit + 1);
    EndDialog(dialog, 1);
}

void change_icon(DesktopState& s, HWND dialog) {
    ObjectReference& r = *s.small_create->reference;
    const auto choose = reinterpret_cast<ChangeIcon>(GetProcAddress(s.language, "CHANGEICON"));
    const int chosen = choose != nullptr ? choose(dialog, kChangeIconKindDocument, static_cast<WORD>(r.icon_id)) : -1;
    if (chosen == -1) show_error(s, kMsgOutOfMemory, dialog, kCaptionNone, nullptr, MB_ICONHAND);
    else if (chosen != 0) r.icon_id = static_cast<INT>(chosen);
}

} // namespace

BOOL CALLBACK SMALLCREATEBOX(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    DesktopState& s = desktop_state();
    switch (message) {
    case WM_INITDIALOG:
        start(dialog, *reinterpret_cast<SmallCreateRequest*>(lparam));
        post_topic(s);
        return TRUE;
    case WM_ACTIVATE:
        if (wparam != WA_INACTIVE) post_topic(s);
        return FALSE;
    case WM_COMMAND:
        switch (wparam) {
        case IDOK: create(s, dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kChangeIconButton: change_icon(s, dialog); return TRUE;
        case kNameField:
            if (HIWORD(lparam) == EN_CHANGE) name_changed(dialog);
            return TRUE;
        case kCmdHelpContextAgain: post_topic(s); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

int run_small_create_dialog(DesktopState& s, HWND owner, SmallCreateRequest& request) {
    SmallCreateRequest* outer = std::exchange(s.small_create, &request);
    enable_desktop_windows(s, owner, false);
    const int result = DialogBoxParam(s.language, MAKEINTRESOURCE(kSmallCreateDialog), owner, SMALLCREATEBOX,
                                      reinterpret_cast<LPARAM>(&request));
    enable_desktop_windows(s, owner, true);
    s.small_create = outer;
    return result;
}

} // namespace ordano::desktop
