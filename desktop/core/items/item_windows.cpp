#include "desktop/core/items/item_windows.h"

#include <cctype>
#include <cstring>

#include "desktop/core/commands/menu_states.h"
#include "desktop/core/commands/window_titles.h"
#include "desktop/core/help/help_commands.h"
#include "desktop/core/items/item_fill.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/items/item_view.h"
#include "desktop/core/items/zoom.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/selection/item_selection.h"
#include "shared/field_copy.h"

namespace ordano::desktop {

namespace {

constexpr UINT kMsgWindowTableAdd = 1031;
constexpr UINT kMsgWindowTableRemove = 1032;

const char* menu_for(WORD kind, DWORD location) {
    if (kind == kItemDosDirectory) return "DirectoryMenu";
    if (kind == kItemCompartment) return location == kLocationTemplates ? "TemplateMenu" : "FilingMenu";
    switch (LOWORD(location)) {
    case kLocationArchive:
    case kLocationSecondArchive: return "FilingMenu";
    case kLocationWastebasket: return "WasteMenu";
    case kLocationTemplates: return "TemplateMenu";
    case kLocationDrive: return "FloppyMenu";
    default: return nullptr;
    }
}

ObjectReference lock_reference(DWORD location, const std::string& path) {
    ObjectReference r{};
    r.location = LOWORD(location);
    r.archive_no = static_cast<INT>(HIWORD(location));
    std::string p = path;
    if (p.size() > 1 && p.back() == '\\' && !(p.size() == 3 && p[1] == ':')) p.pop_back();
    copy_field(r.path, p);
    return r;
}

} // namespace

bool open_compartment_lock(DesktopState& s, HWND opener, ObjectReference& lock, const std::string& title) {
    while (!s.links.cf.open_div(&lock)) {
        s.last_error = s.links.cf.get_error();
        if (s.last_error != kMsgLocked) return false;
        if (show_message(s, opener, kCaptionLockedBy, title.c_str(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
            IDYES) {
            s.last_error = 0;
            return false;
        }
        s.links.cf.close_div(&lock, 1);
    }
    return true;
}

WindowPlace item_window_place(WORD kind, DWORD location, const std::string& dos_name, POINT opener_corner,
                              SIZE screen, int fx, int fy) {
    WindowPlace place;
    const int w15 = screen.cx / 15;
    const int h5 = screen.cy / 5;
    auto at = [&](int x, int y) {
        place.known = true;
        place.corner = POINT{static_cast<INT>(x), static_cast<INT>(y)};
    };
    if (kind == kItemCompartment || kind == kItemDosDirectory) {
        at(opener_corner.x + fx, opener_corner.y + fy);
        return place;
    }
    switch (LOWORD(location)) {
    case kLocationDrive: {
        const int letter = dos_name.empty() ? 'a' : std::tolower(static_cast<unsigned char>(dos_name[0]));
        at((2 * letter - 185) * fx + w15, h5 + (letter - 92) * fy);
        break;
    }
    case kLocationArchive:
    case kLocationSecondArchive: {
        const int n = HIWORD(location) % 6;
        at(2 * n * fx + w15, h5 + n * fy);
        break;
    }
    case kLocationWastebasket: at(w15 + 5 * fx, h5 + 3 * fy); break;
    case kLocationTemplates: at(w15 + 7 * fx, h5 + 4 * fy); break;
    default: break;
    }
    return place;
}

HWND open_item_window(DesktopState& s, HWND opener, HLOCAL item) {
    const WORD kind = item_kind(item);
    const DWORD location = item_location(item);
    const std::string title = item_title(item);
    if (s.os2_mode && s.window_table.used().size() > 20) {
        show_error(s, kMsgOutOfMemory, opener, kCaptionOpening, title.c_str(), MB_ICONHAND);
        s.last_error = 0;
        return 0;
    }
    // 1. The path: the opener's without ".hdr", and the item's contents name.
    std::string path = without_header_extension(window_path(opener));
    if (!path.empty() && path.back() != '\\') path += '\\';
    if (kind == kItemCompartment || kind == kItemDosDirectory) {
        if (in_wastebasket(location)) {
            show_error(s, kMsgCannotOpenHere, opener, kCaptionOpening, title.c_str(), MB_ICONHAND);
            s.last_error = 0;
            return 0;
        }
        ObjectReference r{};
        r.location = LOWORD(location);
        r.archive_no = static_cast<INT>(HIWORD(location));
        copy_field(r.path, without_header_extension(window_path(opener)));
        copy_field(r.header_name, item_dos_name(item));
        if (!s.links.cf.get_contents_name(&r)) {
            s.last_error = s.links.cf.get_error();
            return 0;
        }
        path += std::string(r.contents, strnlen(r.contents, sizeof r.contents));
        if (kind == kItemCompartment) path += ".hdr";
    } else {
        // Places show their location's root; a drive its own.
        path = LOWORD(location) == kLocationDrive ? item_dos_name(item) : std::string();
    }
    // 2. Where the window goes.
    RECT opener_rect;
    GetWindowRect(opener, &opener_rect);
    const int fx = GetSystemMetrics(SM_CXSIZE) + GetSystemMetrics(SM_CXFRAME);
    const int fy = GetSystemMetrics(SM_CYSIZE) + GetSystemMetrics(SM_CYFRAME);
    const SIZE screen{static_cast<INT>(GetSystemMetrics(SM_CXSCREEN)), static_cast<INT>(GetSystemMetrics(SM_CYSCREEN))};
    const WindowPlace place =
        item_window_place(kind, location, item_dos_name(item), POINT{opener_rect.left, opener_rect.top}, screen, fx, fy);
    if (!place.known) {
        s.last_error = kMsgOutOfMemory;
        return 0;
    }
    // 3. Already open: only activated.
    if (const HWND open = item_opened(item); open != 0 && IsWindow(open)) {
        SetActiveWindow(open);
        return open;
    }
    // 4. The compartment's lock.
    ObjectReference lock = lock_reference(location, path);
    if (!open_compartment_lock(s, opener, lock, title)) return 0;
    // 5. The window.
    const char* menu_name = menu_for(kind, location);
    const HMENU menu = menu_name != nullptr ? LoadMenu(s.language, menu_name) : 0;
    const int width = GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXFRAME) + 3 * s.grid.spacing;
    const int height = GetSystemMetrics(SM_CYSIZE) + GetSystemMetrics(SM_CYCAPTION) +
                       2 * (GetSystemMetrics(SM_CYFRAME) + s.grid.row_height) + GetSystemMetrics(SM_CYMENU) + 5;
    const std::string caption = item_window_title(s, item);
    const std::string class_name = program_string(s, 201, 41);
    const HWND window = CreateWindow(class_name.c_str(), caption.c_str(), WS_POPUP | WS_OVERLAPPEDWINDOW,
                                     place.corner.x, place.corner.y, width, height, s.main_window, menu, s.program,
                                     nullptr);
    if (window == 0 || window_record(window) == 0) {
        if (window != 0) DestroyWindow(window);
        s.links.cf.close_div(&lock, 0);
        if (s.last_error == 0) s.last_error = kMsgOutOfMemory;
        return 0;
    }
    // 6. Its record, taken over from the opener.
    SendMessage(s.main_window, kMsgWindowTableAdd, window, 0);
    set_item_opened(item, window);
    {
        LockedWindow from(window_record(opener));
        LockedWindow w(window_record(window));
        w->opener = opener;
        w->opener_item = item;
        w->location = location;
        copy_field(w->path, path);
        if (from) {
            w->list_mode = from->list_mode;
            w->order = from->order;
            std::memcpy(w->name_pattern, from->name_pattern, sizeof w->name_pattern);
            if (from->editor_selection != 0) {
                const UINT size = LocalSize(from->editor_selection);
                w->editor_selection = LocalAlloc(LHND, size);
                if (w->editor_selection != 0) {
                    std::memcpy(LocalLock(w->editor_selection), LocalLock(from->editor_selection), size);
                    LocalUnlock(from->editor_selection);
                    LocalUnlock(w->editor_selection);
                }
            }
        }
    }
    set_item_busy(item, true);
    // 7. Its items.
    if (!fill_from_object_list(s, window)) {
        const WORD error = s.last_error;
        close_item_window(s, window);
        show_error(s, error, opener, kCaptionDisplayingAllItems, caption.c_str(), MB_ICONHAND);
        s.last_error = 0;
        return 0;
    }
    // 8. Shown, zooming out of the item's icon.
    set_title_and_view_marks(s, window);
    RECT client;
    GetClientRect(window, &client);
    lay_out(s, window, true);
    set_scroll_range(window, SIZE_RESTORED, client.right, client.bottom);
    const POINT centre = item_icon_centre(opener, item);
    RECT window_rect;
    GetWindowRect(window, &window_rect);
    POINT from{centre};
    ClientToScreen(opener, &from);
    zoom_screen(RECT{from.x, from.y, from.x, from.y}, window_rect);
    set_menu_states(s, window);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    PostMessage(window, WM_COMMAND, kCmdHelpContextAgain, 0);
    RECT r = item_icon_rect(opener, item);
    InvalidateRect(opener, &r, TRUE);
    return window;
}

void close_item_window(DesktopState& s, HWND window) {
    const HLOCAL item = window_shown_item(window);
    const HWND holder = item_holder(item) != 0 ? item_holder(item) : window_opener(window);
    // 1. Back into the item's icon.
    if (IsWindowVisible(window)) {
        RECT window_rect;
        GetWindowRect(window, &window_rect);
        ShowWindow(window, SW_HIDE);
        if (holder != 0 && IsWindow(holder)) {
            POINT to = item_icon_centre(holder, item);
            ClientToScreen(holder, &to);
            zoom_screen(window_rect, RECT{to.x, to.y, to.x, to.y});
            SetFocus(holder);
        }
    }
    // 2. The item selected again and no longer busy.
    if (item != 0 && holder != 0) {
        {
            LockedItem i(item);
            if (i) {
                if ((i->kind & kMaskStored) != 0) i->selected = 1;
                i->busy = 0;
            }
        }
        repaint_item(holder, item);
        UpdateWindow(holder);
    }
    // 3. Records freed, the lock released, the window gone.
    ObjectReference lock = lock_reference(window_location(window), window_path(window));
    free_items(window, kMaskAll);
    {
        LockedWindow w(window_record(window));
        if (w && w->editor_selection != 0) LocalFree(w->editor_selection);
    }
    s.links.cf.close_div(&lock, 0);
    set_item_opened(item, 0);
    free_window_record(window);
    DestroyWindow(window);
    SendMessage(s.main_window, kMsgWindowTableRemove, window, 0);
    // 4. The holder's menu follows the selection.
    if (holder != 0 && IsWindow(holder)) {
        set_menu_states(s, holder);
        PostMessage(holder, WM_COMMAND, kCmdHelpContextAgain, 0);
    }
}

} // namespace ordano::desktop
