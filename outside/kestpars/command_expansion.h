// The extended syntax of the command lines of editors, services and tools
// (docs/command-parser.md): placeholders for the files, prompts to the user,
// and after $K the keys to play into the started program. Pure: the prompt
// dialog and the key table's file come in as functions.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outside/kestpars/key_table.h"
#include "shared/key_records.h"
#include "winsys/base/context/result.h"
#include "winsys/win16_types.h"

namespace ordano::outside::kestpars {

constexpr std::size_t kMaxKeyRecords = 1000;
constexpr std::size_t kMaxPromptLength = 64;
constexpr int kMaxRepeat = 99;
constexpr int kMaxDelaySeconds = 60;


// What the caller learns of where the files went.
enum class FilePlacement : WORD { caller_appends = 0, placed = 1, cancelled = 2 };

struct CommandContext {
    std::string directory;          // the working directory, "C:\DOCS" ("C:\" at a root)
    std::vector<std::string> files; // file names in that directory
};

struct BufferLimits {
    std::size_t command_bytes = 1000; // with its closing NUL
    std::size_t key_bytes = 3000;
};

struct Expansion {
    std::string command;
    std::vector<BYTE> keys; // 3-byte records: scan code, character or virtual key, modifiers
    FilePlacement placement = FilePlacement::caller_appends;
    WORD delay_seconds = 0; // {Delay n}
    bool slow = false;      // {Slow}
};

struct ParseFault {
    WORD message = 0;
    WORD position = 0; // 0-based, in the command as given
};

// Asks the user; nullopt when the user cancelled.
using PromptAsker = std::function<std::optional<std::string>(std::string_view prompt)>;
// Reads the key table; its failure is a message id (477-479).
using KeyTableLoader = std::function<winsys::Result<KeyTable, WORD>()>;

// Expands a command: prompts are asked as they come (a cancel ends the
// expansion with FilePlacement::cancelled and nothing else), answers go in
// as they stand.
winsys::Result<Expansion, ParseFault> expand_command(std::string_view command, const CommandContext& context,
                                                     const PromptAsker& ask, const KeyTableLoader& load_keys,
                                                     BufferLimits limits = {});

// Checks the form alone: nothing is asked and the placeholders stand for nothing.
winsys::Status<ParseFault> check_command(std::string_view command, const KeyTableLoader& load_keys,
                                         BufferLimits limits = {});

// "C:" and "\DOCS" (or "DOCS", "\", "") as one directory: "C:\DOCS", "C:\".
std::string working_directory(std::string_view drive, std::string_view directory);

} // namespace ordano::outside::kestpars
