/*
 * Answers questions about a command line through the exported utilities, on copies because those
 * need null-terminated text. The exports clear and set the shared last error, so a caller must set
 * its own error after these calls, not before.
 */
#include "config/tables/command_checks.h"

#include <array>

#include "config/message_ids.h"
#include "config/system/system_functions.h"

namespace ordano::config {

namespace {
constexpr INT kPrintSwitch = 2;
constexpr INT kUnknownSwitch = 1;
} // namespace

WORD check_command(std::string_view command) {
    std::string text(command);
    INT code = SFCHECKCMDFORSWITCHES(text.c_str(), nullptr);
    if (code == kUnknownSwitch) return kMsgMalformedPath;
    if (code == kPrintSwitch) return 0;
    std::string program = program_of(text);
    return SFCORRECTDOSPATH(program.c_str(), FALSE) ? WORD{0} : kMsgMalformedPath;
}

std::string program_of(std::string_view command) {
    std::string text(command);
    // Room for the longest program text the export writes, plus its null.
    std::array<char, kMaxCommandLength + 1> program{};
    SFGETPROGRAMFROMCMDLINE(program.data(), text.c_str());
    return program.data();
}

char application_type_of(std::string_view command) {
    std::string text(command);
    char type = 0;
    // A successful check that yields no type counts as unknown too.
    if (!SFISPROGRAM(text.c_str(), &type) || type == 0) return 'U';
    return type;
}

} // namespace ordano::config
