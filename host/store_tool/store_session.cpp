/*
 * Brings up a machine without a desktop and ties its lifetime to a StoreSession. The order in open
 * matters: boot, install the host's task context, read WIN.INI, load the language and
 * configuration libraries, log in, then load and start the filing library. Any step may return
 * early with a sentence for the user, and the destructor then releases what was loaded so far.
 * Functions are bound by ordinal, and error numbers become text through the language library.
 */
#include "host/store_tool/store_session.h"

#include <array>

#include "host/system_modules.h"
#include "winsys/windows.h"

namespace ordano::store_tool {

namespace {

constexpr WORD kSfGetError = 34;
constexpr WORD kSfInitialise = 36;
constexpr WORD kCfInitKestfil = 41;
constexpr WORD kCfExitKestfil = 39;
constexpr WORD kLowDiskSpaceWarning = 408;

// The cast trusts the caller's function type: nothing checks that the ordinal's export has that
// signature, so a changed ordinal needs its pointer type changed with it.
template <typename Function>
bool bind(HINSTANCE library, WORD ordinal, Function& into) {
    into = reinterpret_cast<Function>(GetProcAddress(library, MAKEINTRESOURCE(ordinal)));
    return into != nullptr;
}

// A missing section or key gives an empty string, which the callers treat as not set.
std::string profile(const char* section, const char* key) {
    std::array<char, 260> value{};
    GetProfileString(section, key, "", value.data(), static_cast<int>(value.size()));
    return value.data();
}

std::string beside(const std::string& directory, const char* file) {
    if (directory.empty()) return std::string("C:\\ORDANO\\") + file;
    return directory + (directory.back() == '\\' ? "" : "\\") + file;
}

} // namespace

winsys::Result<std::unique_ptr<StoreSession>, std::string> StoreSession::open(const SessionOptions& options) {
    std::unique_ptr<StoreSession> session(new StoreSession());
    if (!std::filesystem::exists(options.machine_folder / "machine.ini"))
        return winsys::fail("no machine in " + options.machine_folder.string());
    ordano::host::add_system_modules(session->registry_);
    auto booted = winsys::Machine::boot(options.machine_folder, session->registry_);
    if (!booted) return winsys::fail("the machine does not boot: " + booted.error());
    session->machine_ = std::move(*booted);
    // Has to be in place before the first Windows call below, since those calls act for the
    // current task.
    session->context_ = std::make_unique<winsys::kernel::ScopedTaskContext>(session->machine_->host_context());

    const std::string directory = profile("ORDANO", "Directory");
    session->user_ = options.user.value_or(profile("ORDANO", "OrdanoUser"));
    if (session->user_.empty())
        return winsys::fail(std::string("no user to log in: give --user NAME or set OrdanoUser in WIN.INI [ORDANO]"));

    // Not checked, because the session can work without it: message then falls back to the bare
    // number.
    session->language_ = LoadLibrary(beside(directory, "KESTLANG.DLL").c_str());
    session->configuration_ = LoadLibrary(beside(directory, "KESTCONF.DLL").c_str());
    // LoadLibrary reports failure as a value below 32, not as null; the destructor uses the same
    // limit to decide what to free.
    if (session->configuration_ < 32)
        return winsys::fail("cannot load " + beside(directory, "KESTCONF.DLL") + " (error " +
                            std::to_string(session->configuration_) + ")");
    BOOL (*initialise)(LPCSTR) = nullptr;
    WORD (*configuration_error)() = nullptr;
    if (!bind(session->configuration_, kSfInitialise, initialise) ||
        !bind(session->configuration_, kSfGetError, configuration_error))
        return winsys::fail(std::string("KESTCONF.DLL lacks SFINITIALISE or SFGETERROR"));
    // A warning about low disk space also makes the call return false, but the login stands, so
    // that one number is let through.
    if (!initialise(session->user_.c_str()) && configuration_error() != kLowDiskSpaceWarning) {
        return winsys::fail("cannot log in as " + session->user_ + ": " + session->message(configuration_error()));
    }

    session->filing_library_ = LoadLibrary(beside(directory, "KESTFIL.DLL").c_str());
    if (session->filing_library_ < 32)
        return winsys::fail("cannot load " + beside(directory, "KESTFIL.DLL"));
    FilingCalls& f = session->filing_;
    BOOL (*init)() = nullptr;
    // The chain stops at the first export that is missing. get_error is bound before init is
    // called, as the failure message below needs it.
    bool bound = bind(session->filing_library_, kCfInitKestfil, init) && bind(session->filing_library_, 19, f.get_error) &&
                 bind(session->filing_library_, 10, f.create_object_list) &&
                 bind(session->filing_library_, 21, f.get_next_object) &&
                 bind(session->filing_library_, 14, f.delete_object_list) &&
                 bind(session->filing_library_, 9, f.create_level_list) &&
                 bind(session->filing_library_, 20, f.get_next_level) &&
                 bind(session->filing_library_, 13, f.delete_level_list) &&
                 bind(session->filing_library_, 4, f.close_div) && bind(session->filing_library_, 22, f.get_local_path);
    if (!bound) return winsys::fail(std::string("KESTFIL.DLL lacks an export the tool needs"));
    if (!init()) return winsys::fail("the filing library does not start: " + session->message(f.get_error()));
    return session;
}

// Undoes open in reverse: the filing library is shut down before it is freed, and the libraries
// are freed while the task context and the machine still exist. The context goes before the
// machine it came from. Handles still 0 after an early failure are passed over.
StoreSession::~StoreSession() {
    if (filing_library_ >= 32) {
        void (*exit)() = nullptr;
        if (bind(filing_library_, kCfExitKestfil, exit)) exit();
        FreeLibrary(filing_library_);
    }
    if (configuration_ >= 32) FreeLibrary(configuration_);
    if (language_ >= 32) FreeLibrary(language_);
    context_.reset();
    machine_.reset();
}

std::string StoreSession::message(WORD id) const {
    std::array<char, 256> text{};
    // LoadString gives 0 when there is no such message, and then only the number is shown.
    if (language_ >= 32 && LoadString(language_, id, text.data(), static_cast<int>(text.size())) > 0)
        return command_line_message(text.data()) + " (" + std::to_string(id) + ")";
    return "error " + std::to_string(id);
}

std::string command_line_message(std::string_view text) {
    std::string line;
    for (char c : text) {
        if (c == '\r' || c == '\n') c = ' ';
        // Drops leading blanks and folds runs into one, so a line break of \r\n leaves a single
        // blank.
        if (c == ' ' && (line.empty() || line.back() == ' ')) continue;
        line += c;
    }
    // Advice for the desktop's menus means nothing here.
    for (std::size_t at; (at = line.find("Use View")) != std::string::npos;) {
        // Cuts from "Use View" through the end of that sentence: "Disk full. Use View Refresh. Try
        // again." becomes "Disk full. Try again." Without a following ". " the rest of the line
        // goes. Each round removes the match it found, so the loop ends.
        std::size_t end = line.find(". ", at);
        end = end == std::string::npos ? line.size() : end + 2;
        line.erase(at, end - at);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

} // namespace ordano::store_tool
