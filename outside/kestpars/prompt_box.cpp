#include "outside/kestpars/prompt_box.h"

#include <array>

#include "outside/kestpars/kestpars_state.h"
#include "winsys/base/context/task_context.h"
#include "winsys/windows.h"

namespace ordano::outside::kestpars {

BOOL WINAPI PROMPTDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    PromptRequest* request = kestpars_state().prompt;
    if (request == nullptr) return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        SetWindowText(dialog, request->caption.c_str());
        SetDlgItemText(dialog, kPromptTextId, request->prompt.c_str());
        SendDlgItemMessage(dialog, kPromptAnswerId, EM_LIMITTEXT, kMaxAnswerLength, 0);
        return TRUE;
    case WM_COMMAND:
        if (wparam == IDOK) {
            std::array<char, kMaxAnswerLength + 1> answer{};
            GetDlgItemText(dialog, kPromptAnswerId, answer.data(), static_cast<int>(answer.size()));
            request->answer = answer.data();
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (wparam == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

std::optional<std::string> ask_prompt(HWND owner, std::string_view caption, std::string_view prompt) {
    const HINSTANCE self = winsys::kernel::current_context().module_instance;
    const auto procedure = reinterpret_cast<DLGPROC>(GetProcAddress(self, kPromptProcedureName));
    if (procedure == nullptr) return std::nullopt;
    KestparsState& state = kestpars_state();
    PromptRequest request{std::string(caption), std::string(prompt), {}};
    PromptRequest* outer = state.prompt; // a prompt asked while another is open
    state.prompt = &request;
    const int ended = DialogBox(self, kPromptBoxName, IsWindow(owner) ? owner : 0, procedure);
    state.prompt = outer;
    if (ended != IDOK) return std::nullopt;
    return request.answer;
}

} // namespace ordano::outside::kestpars
