/*
 * Collects one line per selected item, or a single line for the window, and feeds them to the
 * writer sv_write_selected. That one function is called in three ways that must keep their order:
 * with a path to start the file, with a type key and texts for each line, and with TRUE as its
 * last argument to finish.
 */
#include "desktop/core/actions/command_file.h"

#include "desktop/core/items/item_fill.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/message_routine.h"

namespace ordano::desktop {

namespace {

constexpr WORD kMsgDesktopName = 226;

struct Line {
    TypeKey type_key{};
    std::string name;
    std::string dos_name;
    std::string directory;
    LONG location = 0;
};

TypeKey type_key_of(HLOCAL item) {
    LockedItem i(item);
    return i ? i->type_key : TypeKey{};
}

// The window itself: the item it shows, by the last part of its directory.
Line line_for_window(DesktopState& s, HWND window) {
    Line line;
    if (window == s.main_window) {
        line.name = language_string(s, kMsgDesktopName, 41);
        return line;
    }
    const HLOCAL shown = window_shown_item(window);
    const std::string directory = window_directory(s, window);
    // For a shown compartment with directory C:\DOCS\WORK the cut gives the DOS name WORK.hdr and
    // the directory C:\DOCS; without a backslash the whole text is the name and the directory
    // stays empty.
    const auto cut = directory.find_last_of('\\');
    line.type_key = type_key_of(shown);
    line.name = item_title(shown);
    line.dos_name = cut == std::string::npos ? directory : directory.substr(cut + 1);
    if (item_kind(shown) == kItemCompartment) line.dos_name += ".hdr";
    line.directory = cut == std::string::npos ? std::string() : directory.substr(0, cut);
    line.location = static_cast<LONG>(window_location(window));
    return line;
}

} // namespace

bool write_command_file(DesktopState& s, HWND window, const std::string& path) {
    auto write = s.actions.sv_write_selected;
    std::vector<Line> lines;
    const std::string directory = window_directory(s, window);
    for (HLOCAL item : window_items(window))
        if (item_selected(item))
            lines.push_back(Line{type_key_of(item), item_title(item), item_dos_name(item), directory,
                                 static_cast<LONG>(item_location(item))});
    if (lines.empty()) lines.push_back(line_for_window(s, window));
    bool written = write(nullptr, nullptr, nullptr, nullptr, 0, nullptr, path.c_str(), FALSE) != 0;
    for (const Line& l : lines) {
        if (!written) break;
        written = write(&l.type_key, l.name.c_str(), l.dos_name.c_str(), l.directory.c_str(), l.location, "",
                        nullptr, FALSE) != 0;
    }
    // The error is fetched before the finishing call, so that this call cannot replace it.
    if (!written) s.last_error = s.links.sf.get_error();
    // Finishing is done on failure too, even when the start itself failed.
    write(nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr, TRUE);
    return written;
}

} // namespace ordano::desktop
