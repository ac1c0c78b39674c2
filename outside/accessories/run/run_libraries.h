// What RUN binds, as the desktop will: the command parser by ordinal, the
// hook library by name, the configuration library's program check, the
// language library's texts, and in OS/2 mode the OS/2 platform library.
#pragma once

#include <string>

#include "platform/command_parser.h"
#include "platform/platform_functions.h"
#include "winsys/windows.h"

namespace ordano::outside::run {

using ProgramCheck = BOOL(WINAPI*)(LPCSTR command, LPSTR application_type); // SFISPROGRAM
using ConfigError = WORD(WINAPI*)();                                       // SFGETERROR

struct HookCalls {
    WORD(WINAPI* init)(HWND) = nullptr;
    WORD(WINAPI* exit)() = nullptr;
    WORD(WINAPI* add)(HWND, WORD, LPCSTR, WORD, WORD, WORD) = nullptr;
    WORD(WINAPI* remove)(HWND, WORD, WORD) = nullptr;
    INT(WINAPI* fill)(HWND, WORD, LPBYTE, WORD, WORD) = nullptr;
    WORD(WINAPI* set_filter)(WORD, HWND) = nullptr;
    WORD(WINAPI* playing)() = nullptr;
};

struct Os2Calls {
    platform::Os2GetAppType app_type = nullptr;
    platform::Os2ExecuteProgram execute = nullptr;
    platform::Os2FillEventBuffer fill = nullptr;
    platform::Os2SetFilter set_filter = nullptr;
    platform::Os2IsPlaybackFilterSet playing = nullptr;
    platform::Os2IsQueueEmpty queue_empty = nullptr;
    platform::Os2SetInputHook set_input_hook = nullptr;
    platform::Os2ReleaseInputHook release_input_hook = nullptr;
};

class RunLibraries {
  public:
    RunLibraries() = default;
    ~RunLibraries();
    RunLibraries(const RunLibraries&) = delete;
    RunLibraries& operator=(const RunLibraries&) = delete;

    // Loads them all; 0 or the message id to show (443 when the OS/2
    // platform library is missing in OS/2 mode, or its input hook cannot
    // be set).
    WORD load(bool os2_mode);

    // The OS/2 platform library's input hook goes (RUN's window closes).
    void release_input_hook();

    // A message of the system's message table; empty when it has none.
    std::string message(WORD id) const;

    platform::ParserExpand expand = nullptr;
    platform::ParserCheck check = nullptr;
    platform::ParserLastError parse_error = nullptr;
    ProgramCheck is_program = nullptr;
    ConfigError config_error = nullptr;
    HookCalls hooks;
    Os2Calls os2;

  private:
    HINSTANCE parser_ = 0, hook_library_ = 0, configuration_ = 0, language_ = 0, os2_ = 0;
    bool input_hook_set_ = false;
};

} // namespace ordano::outside::run
