// The date, path and program utilities the desktop, the search program, the
// filing library and the installer share.
#include <array>
#include <cstring>
#include <string>

#include "config/kestconf_state.h"
#include "config/system/command_line.h"
#include "config/system/dos_path_rules.h"
#include "config/system/program_check.h"
#include "config/system/system_functions.h"
#include "shared/field_copy.h"
#include "winsys/windows.h"

namespace ordano::config {

namespace {

constexpr WORD kMessageMalformedPath = 402;
constexpr WORD kMessageSyntaxError = 471;
constexpr WORD kMessageProgramNotFound = 480;

bool os2_mode() { return (GetWinFlags() & WF_OS2) != 0; }

// Every export here calls this first, so last_error afterwards speaks of the latest call alone.
KestconfState& state_with_error_cleared() {
    KestconfState& state = kestconf_state();
    state.last_error = 0;
    return state;
}

// Always FALSE, so that an export can record its error and return in one statement.
BOOL report_failure(WORD message_id) {
    kestconf_state().last_error = message_id;
    return FALSE;
}

} // namespace

BOOL WINAPI SFGETDATETIMEFORMAT(LPSTR order) {
    KestconfState& state = state_with_error_cleared();
    // The format is kept in the shared state, where SFMAKEDATETIME uses it without reading it
    // again. A changed setting takes effect there only after another call of this function.
    state.system.date_time = read_date_time_format();
    if (order != nullptr) {
        std::array<char, 3> positions = date_order(state.system.date_time.pattern);
        // Exactly three characters are written, without a terminating null.
        std::memcpy(order, positions.data(), positions.size());
    }
    return TRUE;
}

BOOL WINAPI SFMAKEDATETIME(LPSTR text, const DateRecord* date) {
    KestconfState& state = state_with_error_cleared();
    // A null argument gives FALSE with last_error still 0.
    if (text == nullptr || date == nullptr) return FALSE;
    // The caller's buffer must have room for kDateTimeTextSize characters, the null included.
    copy_out(text, format_date_time(state.system.date_time, *date), kDateTimeTextSize);
    return TRUE;
}

BOOL WINAPI SFCORRECTDOSPATH(LPCSTR path, BOOL drive_required) {
    state_with_error_cleared();
    if (path == nullptr || !is_well_formed_dos_path(path, drive_required != FALSE))
        return report_failure(kMessageMalformedPath);
    return TRUE;
}

INT WINAPI SFCLEANDOSPATH(LPSTR path) {
    state_with_error_cleared();
    // Results here are error codes with 0 for success, and last_error is not set for a failure.
    if (path == nullptr) return 2;
    // Cleaning works on a copy, so the caller's path is unchanged when an error is returned.
    std::string cleaned(path);
    int error = clean_dos_path(cleaned);
    if (error != 0) return static_cast<INT>(error);
    std::memcpy(path, cleaned.c_str(), cleaned.size() + 1);
    return 0;
}

INT WINAPI SFCHECKCMDFORSWITCHES(LPCSTR command_line, LPCSTR* rest) {
    state_with_error_cleared();
    if (command_line == nullptr) {
        if (rest != nullptr) *rest = nullptr;
        return kNoSwitch;
    }
    SwitchCheck check = check_switches(command_line, os2_mode());
    // Called only to record the message; the caller still gets the switch code as the result.
    if (check.code == kUnknownSwitch) report_failure(kMessageSyntaxError);
    // This points into the caller's own command line and is valid only as long as that is.
    if (rest != nullptr) *rest = command_line + check.rest;
    return check.code;
}

BOOL WINAPI SFGETPROGRAMFROMCMDLINE(LPSTR program, LPCSTR command_line) {
    state_with_error_cleared();
    if (program == nullptr) return FALSE;
    // A null command line gives an empty program name, not a failure.
    copy_out(program, command_line == nullptr ? "" : command_program(command_line, os2_mode()),
             kMaxCommandLength + 1);
    return TRUE;
}

BOOL WINAPI SFISRUNNABLEEXTENSION(LPCSTR extension) {
    state_with_error_cleared();
    return extension != nullptr && is_runnable_extension(extension, os2_mode()) ? TRUE : FALSE;
}

BOOL WINAPI SFISPROGRAM(LPCSTR command_line, LPSTR application_type) {
    state_with_error_cleared();
    if (command_line == nullptr) return report_failure(kMessageProgramNotFound);
    auto checked = check_program(command_line, os2_mode());
    // The code that check_program gives as its error becomes last_error unchanged.
    if (!checked) return report_failure(checked.error());
    if (application_type != nullptr) *application_type = *checked;
    return TRUE;
}

} // namespace ordano::config
