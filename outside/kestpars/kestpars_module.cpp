#include "outside/kestpars/kestpars_module.h"

#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "outside/kestpars/command_expansion.h"
#include "outside/kestpars/kestpars_state.h"
#include "outside/kestpars/parser_messages.h"
#include "outside/kestpars/prompt_box.h"
#include "winsys/base/context/task_context.h"
#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/windows.h"

namespace ordano::outside::kestpars {

extern const unsigned char kestpars_resources[];
extern const std::size_t kestpars_resources_size;

namespace {

constexpr std::size_t kFileNameBytes = 13;
constexpr std::size_t kKeyTableLimit = 32 * 1024;
constexpr char kDosApplication = 'D';

// KESTPARS.KEY for C:\ORDANO\KESTPARS.DLL.
std::string key_table_path() {
    std::array<char, 260> module{};
    GetModuleFileName(winsys::kernel::current_context().module_instance, module.data(),
                      static_cast<int>(module.size()));
    std::string path = module.data();
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("\\:");
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
    return path + ".KEY";
}

winsys::Result<KeyTable, WORD> load_key_table() {
    const std::string path = key_table_path();
    const HFILE file = _lopen(path.c_str(), OF_READ);
    if (file == HFILE_ERROR) return winsys::fail(kKeyTableMissing);
    std::string text;
    std::array<char, 4096> chunk{};
    for (;;) {
        const UINT got = _lread(file, chunk.data(), static_cast<UINT>(chunk.size()));
        if (got == static_cast<UINT>(HFILE_ERROR)) {
            _lclose(file);
            return winsys::fail(kKeyTableMissing);
        }
        if (got == 0) break;
        text.append(chunk.data(), got);
        if (text.size() > kKeyTableLimit) {
            _lclose(file);
            return winsys::fail(kKeyTableBadLine);
        }
    }
    _lclose(file);
    return parse_key_table(text);
}

template <typename T>
void put(T* out, T value) {
    if (out != nullptr) *out = value;
}

// The files of the 13-byte name table.
std::vector<std::string> file_names(WORD count, LPCSTR files) {
    std::vector<std::string> names;
    if (files == nullptr) return names;
    for (WORD n = 0; n < count; ++n) {
        const char* entry = files + n * kFileNameBytes;
        names.emplace_back(entry, strnlen(entry, kFileNameBytes));
    }
    return names;
}

// A DOS program reads the OEM set: the characters of its key records are
// turned into it (keys named in braces carry virtual keys and stay).
void characters_to_oem(std::vector<BYTE>& keys) {
    for (std::size_t r = 0; r + kKeyRecordBytes <= keys.size(); r += kKeyRecordBytes) {
        if (keys[r] == 0 || (keys[r + 2] & kKeyVirtual) != 0) continue;
        const char ansi[2] = {static_cast<char>(keys[r + 1]), '\0'};
        char oem[2] = {};
        AnsiToOem(ansi, oem);
        if (oem[0] != '\0') keys[r + 1] = static_cast<BYTE>(oem[0]);
    }
}

} // namespace

BOOL WINAPI EXPANDCOMMAND(HWND window, HWND, LPCSTR item_title, LPCSTR drive, LPCSTR directory, WORD file_count,
                          LPCSTR files, LPSTR command, LPWORD unused, WORD command_size, LPBYTE key_events,
                          WORD key_events_size, LPWORD key_bytes, WORD application_type, LPWORD state,
                          LPWORD speed, LPWORD mode, WORD) {
    KestparsState& self = kestpars_state();
    self.last_error = 0;
    put<WORD>(unused, 0);
    put<WORD>(key_bytes, 0);
    put<WORD>(state, 0);
    put<WORD>(speed, 0);
    put<WORD>(mode, 0);
    if (command == nullptr || command_size == 0) {
        self.last_error = kCommandTooLong;
        return FALSE;
    }
    const std::string given(command, strnlen(command, command_size));
    CommandContext context{working_directory(drive != nullptr ? drive : "", directory != nullptr ? directory : ""),
                           file_names(file_count, files)};
    const std::string caption = item_title != nullptr ? item_title : "";
    const PromptAsker ask = [&](std::string_view prompt) { return ask_prompt(window, caption, prompt); };
    const BufferLimits limits{command_size, key_events != nullptr ? key_events_size : std::size_t{0}};
    auto expanded = expand_command(given, context, ask, load_key_table, limits);
    if (!expanded) {
        self.last_error = expanded.error().message;
        return FALSE;
    }
    put<WORD>(state, static_cast<WORD>(expanded->placement));
    if (expanded->placement == FilePlacement::cancelled) return TRUE;
    if (LOBYTE(application_type) == kDosApplication) characters_to_oem(expanded->keys);
    std::memcpy(command, expanded->command.c_str(), expanded->command.size() + 1);
    if (!expanded->keys.empty()) std::memcpy(key_events, expanded->keys.data(), expanded->keys.size());
    put<WORD>(key_bytes, static_cast<WORD>(expanded->keys.size()));
    put<WORD>(speed, expanded->delay_seconds);
    put<WORD>(mode, expanded->slow ? 1 : 0);
    return TRUE;
}

BOOL WINAPI CHECKCOMMAND(LPCSTR command, LPWORD fault_position, WORD) {
    KestparsState& self = kestpars_state();
    self.last_error = 0;
    put<WORD>(fault_position, 0);
    auto checked = check_command(command != nullptr ? command : "", load_key_table);
    if (checked) return TRUE;
    self.last_error = checked.error().message;
    put<WORD>(fault_position, checked.error().position);
    return FALSE;
}

WORD WINAPI GETPARSEERROR() { return kestpars_state().last_error; }

namespace {

using winsys::modules::exported;
using winsys::modules::ModuleDefinition;
using winsys::modules::ModuleName;

template <ModuleName Name>
ModuleDefinition parser_library(std::string description) {
    ModuleDefinition d;
    d.name = std::string(Name.view());
    d.file_name = d.name + ".DLL";
    d.kind = winsys::modules::ModuleKind::library;
    d.description = std::move(description);
    d.resources = {kestpars_resources, kestpars_resources_size};
    d.exports = {
        exported<Name, &EXPANDCOMMAND>(1, "EXPANDCOMMAND"),
        exported<Name, &CHECKCOMMAND>(2, "CHECKCOMMAND"),
        exported<Name, &GETPARSEERROR>(4, "GETPARSEERROR"),
        exported<Name, &PROMPTDLGPROC>(10, kPromptProcedureName),
    };
    d.make_state = [] { return std::make_unique<KestparsState>(); };
    return d;
}

} // namespace

ModuleDefinition kestpars_definition(std::string_view name) {
    if (name == "KESTPARS") return parser_library<"KESTPARS">("Command parser");
    if (name == "KIPARSE") return parser_library<"KIPARSE">("Command parser of the installer");
    throw std::invalid_argument("the command parser has no module named " + std::string(name));
}

} // namespace ordano::outside::kestpars
