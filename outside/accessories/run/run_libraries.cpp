#include "outside/accessories/run/run_libraries.h"

#include <array>

namespace ordano::outside::run {

namespace {

constexpr WORD kSystemErrorAtStart = 443;
constexpr WORD kSystemError = 327;

template <typename F>
F at(HINSTANCE library, WORD ordinal) {
    return reinterpret_cast<F>(GetProcAddress(library, MAKEINTRESOURCE(ordinal)));
}
template <typename F>
F named(HINSTANCE library, const char* name) {
    return reinterpret_cast<F>(GetProcAddress(library, name));
}

HINSTANCE load_library(const char* name) {
    const HINSTANCE library = LoadLibrary(name);
    return library >= 32 ? library : 0;
}

} // namespace

RunLibraries::~RunLibraries() {
    release_input_hook();
    for (HINSTANCE library : {os2_, language_, configuration_, hook_library_, parser_})
        if (library != 0) FreeLibrary(library);
}

WORD RunLibraries::load(bool os2_mode) {
    parser_ = load_library("KESTPARS.DLL");
    hook_library_ = load_library("KESTHOOK.DLL");
    configuration_ = load_library("KESTCONF.DLL");
    language_ = load_library("KESTLANG.DLL");
    if (parser_ == 0 || hook_library_ == 0 || configuration_ == 0 || language_ == 0) return kSystemError;
    using platform::ParserOrdinal;
    expand = at<platform::ParserExpand>(parser_, static_cast<WORD>(ParserOrdinal::expand));
    check = at<platform::ParserCheck>(parser_, static_cast<WORD>(ParserOrdinal::check));
    parse_error = at<platform::ParserLastError>(parser_, static_cast<WORD>(ParserOrdinal::last_error));
    is_program = at<ProgramCheck>(configuration_, 155);
    config_error = at<ConfigError>(configuration_, 34);
    hooks.init = named<decltype(hooks.init)>(hook_library_, "UIINITHOOKS");
    hooks.exit = named<decltype(hooks.exit)>(hook_library_, "UIEXITHOOKS");
    hooks.add = named<decltype(hooks.add)>(hook_library_, "UIADDAPPLICATIONHOOK");
    hooks.remove = named<decltype(hooks.remove)>(hook_library_, "UIREMOVEAPPLICATIONHOOK");
    hooks.fill = named<decltype(hooks.fill)>(hook_library_, "UIFILLEVENTBUFFER");
    hooks.set_filter = named<decltype(hooks.set_filter)>(hook_library_, "UISETFILTER");
    hooks.playing = named<decltype(hooks.playing)>(hook_library_, "UIISPLAYBACKFILTERSET");
    if (!expand || !check || !parse_error || !is_program || !config_error || !hooks.init || !hooks.exit ||
        !hooks.add || !hooks.remove || !hooks.fill || !hooks.set_filter || !hooks.playing)
        return kSystemError;
    if (!os2_mode) return 0;
    os2_ = load_library("ORDOS2.DLL");
    if (os2_ == 0) return kSystemErrorAtStart;
    using O = platform::PlatformOrdinal;
    const auto bind = [&]<typename F>(F& function, O ordinal) { function = at<F>(os2_, static_cast<WORD>(ordinal)); };
    bind(os2.app_type, O::get_app_type);
    bind(os2.execute, O::execute_program);
    bind(os2.fill, O::fill_event_buffer);
    bind(os2.set_filter, O::set_filter);
    bind(os2.playing, O::is_playback_filter_set);
    bind(os2.queue_empty, O::is_queue_empty);
    bind(os2.set_input_hook, O::set_input_hook);
    bind(os2.release_input_hook, O::release_input_hook);
    if (!os2.app_type || !os2.execute || !os2.fill || !os2.set_filter || !os2.playing || !os2.queue_empty ||
        !os2.set_input_hook || !os2.release_input_hook)
        return kSystemErrorAtStart;
    // Where the hook library installs no keyboard hook, F1 and F6 reach RUN through this one.
    if (os2.set_input_hook() == 0) return kSystemErrorAtStart;
    input_hook_set_ = true;
    return 0;
}

void RunLibraries::release_input_hook() {
    if (input_hook_set_) os2.release_input_hook();
    input_hook_set_ = false;
}

std::string RunLibraries::message(WORD id) const {
    std::array<char, 512> text{};
    if (language_ == 0 || LoadString(language_, id, text.data(), static_cast<int>(text.size())) <= 0) return {};
    return text.data();
}

} // namespace ordano::outside::run
