// The dialog that asks a command's ?prompt?: the item's title as caption,
// the prompt, one field, OK and Cancel; modal over the calling window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "winsys/win16_types.h"

namespace ordano::outside::kestpars {

constexpr int kPromptTextId = 100;
constexpr int kPromptAnswerId = 101;
constexpr int kMaxAnswerLength = 255;
constexpr char kPromptBoxName[] = "PromptBox";
constexpr char kPromptProcedureName[] = "PROMPTDLGPROC";

// What the open prompt box shows and, on OK, what was answered.
struct PromptRequest {
    std::string caption;
    std::string prompt;
    std::string answer;
};

// nullopt when the user cancelled (or the box could not be shown).
std::optional<std::string> ask_prompt(HWND owner, std::string_view caption, std::string_view prompt);

// The box's procedure, exported so that it runs in the library's instance.
BOOL WINAPI PROMPTDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

} // namespace ordano::outside::kestpars
