/*
 * Fills a window's free slots with the entries the filing library lists for its place. The
 * window's record supplies the location, list mode, order, pattern and filter, and its opener
 * supplies the path and header name of the place. The list is created once, read entry by entry
 * into new item records, and deleted before the function returns. New items are neither positioned
 * nor measured here. Failures leave their code in last_error.
 */
#include "desktop/core/items/item_fill.h"

#include <cctype>
#include <cstring>

#include "desktop/core/items/item_store.h"
#include "desktop/core/items/text_and_paths.h"
#include "desktop/core/message_routine.h"
#include "shared/field_copy.h"

namespace ordano::desktop {

namespace {

// One more than a window's 100 slots, so that an entry too many can be noticed.
constexpr WORD kListCapacity = 101;

std::string without_trailing_backslash(std::string path) {
    if (path.size() > 1 && path.back() == '\\' && !(path.size() == 3 && path[1] == ':')) path.pop_back();
    return path;
}

// Wait cursor and capture for as long as the fill runs.
class BusyWindow {
  public:
    explicit BusyWindow(HWND window) : old_(SetCursor(LoadCursor(0, IDC_WAIT))) { SetCapture(window); }
    ~BusyWindow() {
        ReleaseCapture();
        SetCursor(old_);
    }

  private:
    HCURSOR old_;
};

} // namespace

// The ending is compared without regard to case, and shorter paths come back unchanged.
std::string without_header_extension(const std::string& path) {
    if (path.size() >= 4 && lstrcmpi(path.substr(path.size() - 4).c_str(), ".hdr") == 0)
        return path.substr(0, path.size() - 4);
    return path;
}

std::string window_directory(DesktopState& s, HWND window) {
    const DWORD location = window_location(window);
    const std::string path = without_header_extension(window_path(window));
    // In a DOS directory window the path is already complete; elsewhere it is relative to the root
    // of the location.
    if (LOWORD(location) == kLocationDosDirectory) return without_trailing_backslash(path);
    char root[67] = {};
    s.links.cf.get_local_path(static_cast<LONG>(location), root);
    std::string directory = root;
    if (!path.empty()) {
        if (!directory.empty() && directory.back() != '\\') directory += '\\';
        directory += path;
    }
    return without_trailing_backslash(directory);
}

bool may_delete_broken_headers(const std::string& directory) {
    // A directory that does not begin with a drive letter is not checked and counts as local.
    if (directory.size() < 2 || directory[1] != ':' || !std::isalpha(static_cast<unsigned char>(directory[0])))
        return true;
    // GetDriveType counts drives from 0, so C: is 2.
    const int drive = std::toupper(static_cast<unsigned char>(directory[0])) - 'A';
    return GetDriveType(drive) != DRIVE_REMOTE;
}

// Slots already in use are kept and skipped, so items added earlier stay in front.
bool fill_from_object_list(DesktopState& s, HWND window) {
    BusyWindow busy(window);
    const HWND opener = window_opener(window);
    ObjectReference place{};
    ObjectReference directory{};
    char list_mode = 'd';
    char order = 'n';
    std::string pattern;
    HLOCAL selection = 0;
    {
        // The fields are copied out within this block, so nothing below points into the record
        // after its lock ends.
        LockedWindow w(window_record(window));
        if (!w) return false;
        place.location = LOWORD(w->location);
        place.archive_no = static_cast<INT>(HIWORD(w->location));
        // A zero mode or order, as in a freshly allocated record, means 'd' and 'n'.
        list_mode = w->list_mode != 0 ? w->list_mode : 'd';
        order = w->order != 0 ? w->order : 'n';
        pattern.assign(w->name_pattern, strnlen(w->name_pattern, sizeof w->name_pattern));
        selection = w->editor_selection;
    }
    // The place is named from outside, by the opener's path and the header of the item shown;
    // without an opener both stay empty.
    if (opener != 0) {
        copy_field(place.path, without_trailing_backslash(without_header_extension(window_path(opener))));
        copy_field(place.header_name, item_dos_name(window_shown_item(window)));
    }
    directory.location = place.location;
    directory.archive_no = place.archive_no;
    // Entries are read with the window's own path as their directory, unlike the place above.
    copy_field(directory.path, without_header_extension(window_path(window)));

    const INT delete_broken = may_delete_broken_headers(window_directory(s, window)) ? 1 : 0;
    // The filter must stay locked until the list is made; without a selection the library gets a
    // null filter.
    TypeKey* filter = selection != 0 ? static_cast<TypeKey*>(LocalLock(selection)) : nullptr;
    filing::ObjectList* list = s.links.cf.create_object_list(&place, filter, list_mode, kListCapacity, '7',
                                                              pattern.c_str(), order, delete_broken);
    if (filter != nullptr) LocalUnlock(selection);
    if (list == nullptr) {
        s.last_error = s.links.cf.get_error();
        return false;
    }
    // This code can accompany a usable list, so it is shown as a notice and the fill goes on.
    if (s.links.cf.get_error() == kMsgHeadersGivenBack) {
        s.last_error = kMsgHeadersGivenBack;
        show_message(s, window, kCaptionDisplayingAllItems, nullptr, MB_ICONEXCLAMATION);
    }

    bool ok = true;
    ObjectReference entry{};
    bool more = true;
    for (int slot = 0; slot < kWindowSlots && more; ++slot) {
        {
            LockedWindow w(window_record(window));
            if (w->items[slot] != 0) continue;
        }
        more = s.links.cf.get_next_object(list, &entry, &directory) == 1;
        if (!more) break;
        const WORD kind = kind_of_doc_type(entry.doc_type);
        std::string title = trimmed(std::string(entry.obj_name, strnlen(entry.obj_name, sizeof entry.obj_name)));
        if ((kind & kMaskDosItems) != 0) {
            // AnsiLower changes text in place, so it gets a writable copy ending in zero.
            std::vector<char> lower(title.begin(), title.end());
            lower.push_back('\0');
            AnsiLower(lower.data());
            title = lower.data();
        }
        char header[14] = {};
        std::memcpy(header, entry.header_name, sizeof entry.header_name);
        const DWORD location = make_location_id(entry.location, static_cast<WORD>(entry.archive_no));
        // add_fixed_item takes the first free slot, which is this one, as all lower slots are
        // occupied by now.
        const HLOCAL item = add_fixed_item(s, window, location, title.c_str(), header, entry.icon_id, kind);
        if (item == 0) {
            // Set here because add_fixed_item can also return 0 without setting an error.
            s.last_error = kMsgOutOfMemory;
            ok = false;
            break;
        }
        LockedItem i(item);
        // Replaces the kDocTypeNotSet that add_fixed_item put in.
        std::memcpy(i->type_key.type_id, entry.type_id, sizeof entry.type_id);
        i->type_key.doc_type = entry.doc_type;
    }
    // more is still true only when the slots ran out before the list did. With exactly 100 entries
    // in an empty window this extra read finds nothing and no message appears; with 101 it does.
    const bool overflow = ok && more && s.links.cf.get_next_object(list, &entry, &directory) == 1;
    // Deleted only after the overflow read, and also when an item could not be added.
    s.links.cf.delete_object_list(list);
    if (overflow && count_items(window, kMaskAll) == kWindowSlots) {
        char name[41] = {};
        GetWindowText(window, name, sizeof name);
        show_error(s, kMsgWindowFull, window, kCaptionNone, name, MB_ICONEXCLAMATION);
    }
    return ok;
}

} // namespace ordano::desktop
