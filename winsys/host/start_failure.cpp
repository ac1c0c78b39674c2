/*
 * Turns a failed start into a sentence for the user. start_failure_text names the program through
 * program_file_of, so the message shows the completed file name, not the command line as typed.
 */
#include "winsys/host/start_failure.h"

#include <cctype>

#include "winsys/kernel/modules/module_types.h"

namespace winsys::host {

std::string program_file_of(std::string_view command_line) {
    const std::size_t start = command_line.find_first_not_of(' ');
    // A blank command line gives an empty name, with no .EXE added.
    if (start == std::string_view::npos) return {};
    const std::size_t end = command_line.find(' ', start);
    std::string file(command_line.substr(start, end == std::string_view::npos ? end : end - start));
    for (char& c : file) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The dot is looked for only after the last separator, so one in a folder name does not count
    // as an extension: "c:\my.dir\edit" becomes "C:\MY.DIR\EDIT.EXE".
    const std::size_t name = file.find_last_of("\\:/");
    if (file.find('.', name == std::string::npos ? 0 : name + 1) == std::string::npos) file += ".EXE";
    return file;
}

std::string start_failure_text(std::string_view command_line, UINT code) {
    using modules::LoadError;
    const std::string program = program_file_of(command_line);
    // There is no default case: a code without a sentence of its own leaves the switch and is
    // reported by number at the end.
    switch (static_cast<LoadError>(code)) {
    case LoadError::out_of_memory:
    case LoadError::not_enough_memory: return program + " needs more memory than the machine has free";
    case LoadError::file_not_found: return program + " was not found";
    case LoadError::path_not_found: return "the path of " + program + " was not found";
    case LoadError::access_denied: return program + " cannot be opened (access denied)";
    case LoadError::wrong_windows_version: return program + " needs another version of Windows";
    case LoadError::invalid_executable:
    case LoadError::unknown_executable: return program + " is not a program";
    case LoadError::os2_application: return program + " is an OS/2 program";
    case LoadError::dos4_application: return program + " is a program for DOS 4.0";
    case LoadError::real_mode_only: return program + " runs only in real mode";
    case LoadError::second_instance: return program + " cannot run a second time";
    case LoadError::compressed_file: return program + " is compressed";
    case LoadError::invalid_library: return "a library " + program + " needs is missing, not valid, or refused to load";
    }
    return program + " did not start (error " + std::to_string(code) + ")";
}

} // namespace winsys::host
