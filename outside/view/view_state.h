// What VIEW holds: one viewer per owner window, for every task that opened
// one (several VIEWHOSTs share the library).
#pragma once

#include "outside/view/byte_search.h"
#include "outside/view/file_source.h"
#include "winsys/kernel/modules/module_definition.h"
#include "winsys/win16_types.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ordano::outside::view {

enum class ViewMode { text, hex };

struct Viewer {
    explicit Viewer(FileSource source) : file(std::move(source)) {}

    HWND owner = 0;
    HTASK task = 0; // the task the viewer's window runs in (its owner's)
    HWND window = 0;
    HWND status = 0;
    HWND find_dialog = 0;
    DWORD find_keys = 0; // the task's keyboard hook that gives the Find dialog its keys
    std::string path;
    FileSource file;
    ViewMode mode = ViewMode::text;
    std::size_t top = 0;    // the first line (text) or row of 16 bytes (hex) shown
    std::size_t left = 0;   // the first column shown
    std::size_t widest = 0; // the widest text line seen, in columns
    int char_width = 8;
    int line_height = 16;
    int status_height = 20;
    bool sizing = false; // while scroll bars come or go
    SearchRequest find;
    std::optional<std::uint32_t> match; // where the selected match starts
};

struct ViewState final : winsys::modules::ModuleState {
    std::map<HWND, std::unique_ptr<Viewer>> viewers; // by owner window
    bool class_registered = false;
};

ViewState& view_state();
// The viewer whose window (or Find dialog) `hwnd` is; null when none.
Viewer* viewer_of_window(HWND hwnd);

} // namespace ordano::outside::view
