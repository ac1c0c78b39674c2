// The window calls. They work on any task's windows; those that must run a
// window's procedure send to it, which runs it in the window's task.
#include "winsys/user/window_api.h"

#include "winsys/base/charset/code_pages.h"
#include "winsys/user/window_system.h"

#include <algorithm>
#include <cstring>
#include <string>

using winsys::user::current_window_system;
using winsys::user::Window;
using winsys::user::WindowSystem;

namespace {

Window* find(HWND hwnd) { return current_window_system().tree().find(hwnd); }

// Compares without regard to case under the ANSI code page. The lengths must agree first, which
// also keeps the loop inside both strings. The casts to an unsigned byte keep characters above
// 0x7F from turning negative where char is signed.
bool same_text(const std::string& a, const char* b) {
    std::size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (winsys::charset::ansi_upper(static_cast<std::uint8_t>(a[i])) !=
            winsys::charset::ansi_upper(static_cast<std::uint8_t>(b[i])))
            return false;
    return true;
}

// Builds the key under which SetProp, GetProp and RemoveProp store and look up a property, so all
// three must use it. A numeric name becomes "#" and its decimal value: MAKEINTRESOURCE(5) gives
// "#5", the same key as the string "#5". Other names are upper-cased, so "Icon" and "ICON" are one
// property. The numeric test must come first, because such a name is not a pointer that can be
// read.
std::string property_key(LPCSTR name) {
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
    std::string key = name;
    for (char& c : key) c = static_cast<char>(winsys::charset::ansi_upper(static_cast<std::uint8_t>(c)));
    return key;
}

// Runs the callback over the list and stops at the first zero it returns, which makes the result
// FALSE. An empty list gives TRUE. Each handle is checked again just before its call, because an
// earlier callback may have destroyed that window.
BOOL enumerate(const std::vector<HWND>& windows, WNDENUMPROC procedure, LPARAM lParam) {
    if (procedure == nullptr) return FALSE;
    for (HWND h : windows)
        if (IsWindow(h) && !procedure(h, lParam)) return FALSE;
    return TRUE;
}

} // namespace

// Gathers the arguments into one request and leaves all checking and defaults to create_window.
// CreateWindow comes through here too, with no extended style.
HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x,
                    int y, int nWidth, int nHeight, HWND hwndParent, HMENU hmenu, HINSTANCE hinst,
                    void FAR* lpvParam) {
    winsys::user::CreateRequest r;
    r.class_name = lpszClassName;
    r.title = lpszWindowName;
    r.style = dwStyle;
    r.ex_style = dwExStyle;
    r.x = x;
    r.y = y;
    r.width = nWidth;
    r.height = nHeight;
    r.parent = hwndParent;
    r.menu = hmenu;
    r.instance = hinst;
    r.param = lpvParam;
    return current_window_system().create_window(r);
}

HWND CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y, int nWidth,
                  int nHeight, HWND hwndParent, HMENU hmenu, HINSTANCE hinst, void FAR* lpvParam) {
    return CreateWindowEx(0, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight, hwndParent, hmenu,
                          hinst, lpvParam);
}

BOOL DestroyWindow(HWND hwnd) { return current_window_system().destroy_window(hwnd) ? TRUE : FALSE; }

BOOL ShowWindow(HWND hwnd, int nCmdShow) {
    return current_window_system().show_window(hwnd, static_cast<UINT>(nCmdShow)) ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hwnd, int nLeft, int nTop, int nWidth, int nHeight, BOOL fRepaint) {
    // The 0 passed as the insert-after window has no effect, since SWP_NOZORDER keeps the present
    // order. A move also never activates the window, and without fRepaint it asks for no redraw.
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (fRepaint ? 0 : SWP_NOREDRAW);
    return current_window_system().set_window_pos(hwnd, 0, nLeft, nTop, nWidth, nHeight, flags) ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND hwnd, HWND hwndInsertAfter, int x, int y, int cx, int cy, UINT fuFlags) {
    return current_window_system().set_window_pos(hwnd, hwndInsertAfter, x, y, cx, cy, fuFlags) ? TRUE : FALSE;
}

// A child is only raised among its siblings, with its place, size and the activation left alone. A
// top-level window is activated instead of being moved by a direct Z-order call. An unknown handle
// is ignored.
void BringWindowToTop(HWND hwnd) {
    WindowSystem& ws = current_window_system();
    if (!ws.tree().is_window(hwnd)) return;
    if (ws.tree().is_child(hwnd)) ws.set_window_pos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    else
        ws.activation().activate(hwnd);
}

// Minimizes the window; it is not destroyed and its handle stays valid. DestroyWindow is the call
// that ends it.
void CloseWindow(HWND hwnd) { current_window_system().show_window(hwnd, SW_MINIMIZE); }

// Acts only on a minimized window, so one that is maximized or already normal keeps its state and
// the result is FALSE.
BOOL OpenIcon(HWND hwnd) {
    if (!IsIconic(hwnd)) return FALSE;
    current_window_system().show_window(hwnd, SW_SHOWNORMAL);
    return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL fEnable) {
    return current_window_system().enable_window(hwnd, fEnable != FALSE) ? TRUE : FALSE;
}

BOOL IsWindow(HWND hwnd) { return current_window_system().tree().is_window(hwnd) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hwnd) {
    return IsWindow(hwnd) && current_window_system().tree().is_visible(hwnd) ? TRUE : FALSE;
}

// Looks at the window's own WS_DISABLED bit only: a child of a disabled parent still counts as
// enabled here.
BOOL IsWindowEnabled(HWND hwnd) {
    const Window* w = find(hwnd);
    return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
    const Window* w = find(hwnd);
    return w != nullptr && (w->style & WS_MINIMIZE) != 0 ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    const Window* w = find(hwnd);
    return w != nullptr && (w->style & WS_MAXIMIZE) != 0 ? TRUE : FALSE;
}

BOOL IsChild(HWND hwndParent, HWND hwnd) {
    return current_window_system().tree().is_descendant(hwndParent, hwnd) ? TRUE : FALSE;
}

void GetWindowRect(HWND hwnd, RECT* lprc) {
    if (lprc != nullptr) *lprc = current_window_system().tree().screen_rect(hwnd);
}

// The stored client rectangle is in the parent's coordinates, so only its size is handed out, with
// the origin at 0,0. A client of {10, 30, 110, 80} gives {0, 0, 100, 50}. An unknown window gives
// an all-zero rectangle, so the caller's RECT is written in either case.
void GetClientRect(HWND hwnd, RECT* lprc) {
    const Window* w = find(hwnd);
    if (lprc == nullptr) return;
    *lprc = w != nullptr ? RECT{0, 0, static_cast<INT>(winsys::user::width(w->client)),
                                static_cast<INT>(winsys::user::height(w->client))}
                         : RECT{};
}

// Adds the client area's screen origin to the point; ScreenToClient subtracts the same origin and
// so undoes it. Both leave the point as it was when the window is unknown, and neither reports
// that.
void ClientToScreen(HWND hwnd, POINT* lppt) {
    if (lppt == nullptr || !IsWindow(hwnd)) return;
    POINT o = current_window_system().tree().client_origin(hwnd);
    lppt->x = static_cast<INT>(lppt->x + o.x);
    lppt->y = static_cast<INT>(lppt->y + o.y);
}

void ScreenToClient(HWND hwnd, POINT* lppt) {
    if (lppt == nullptr || !IsWindow(hwnd)) return;
    POINT o = current_window_system().tree().client_origin(hwnd);
    lppt->x = static_cast<INT>(lppt->x - o.x);
    lppt->y = static_cast<INT>(lppt->y - o.y);
}

HWND WindowFromPoint(POINT pt) { return current_window_system().tree().window_from_point(pt); }

// Tests direct children only and does not descend further. Hidden and disabled children are not
// passed over. The result is 0 for a point outside the parent and the parent itself when no child
// is hit.
HWND ChildWindowFromPoint(HWND hwndParent, POINT pt) {
    const Window* w = find(hwndParent);
    if (w == nullptr) return 0;
    // The rectangles compared below are in screen coordinates, so the client point is converted
    // once, on a copy.
    POINT screen = pt;
    ClientToScreen(hwndParent, &screen);
    if (!winsys::user::contains(current_window_system().tree().screen_rect(hwndParent), screen)) return 0;
    // The children are listed from the top of the Z-order, so the first hit is the one lying above
    // the others.
    for (HWND c : w->children)
        if (winsys::user::contains(current_window_system().tree().screen_rect(c), screen)) return c;
    return hwndParent;
}

HWND GetDesktopWindow() { return current_window_system().tree().desktop(); }

// A null class or title matches any window, and the first match in the top-level list wins. Titles
// are compared with the stored text, so no message is sent and a busy task cannot hold up the
// search.
HWND FindWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName) {
    WindowSystem& ws = current_window_system();
    const winsys::user::WindowClass* cls = nullptr;
    if (lpszClassName != nullptr) {
        cls = ws.classes().find(lpszClassName);
        // A class that is not registered can have no windows. Going on with a null cls would
        // instead drop the class condition and match windows of every class.
        if (cls == nullptr) return 0;
    }
    for (HWND h : ws.tree().top_levels()) {
        const Window* w = ws.tree().find(h);
        // Comparing pointers is enough, because the class table keeps one record per name.
        if (cls != nullptr && w->window_class != cls) continue;
        if (lpszWindowName != nullptr && !same_text(w->text, lpszWindowName)) continue;
        return h;
    }
    return 0;
}

// Owner and first child come from the window's own record; the other relations are found from its
// place in the sibling list. Next goes down the Z-order and previous goes up, and stepping past
// either end gives 0.
HWND GetWindow(HWND hwnd, UINT fuRel) {
    WindowSystem& ws = current_window_system();
    const Window* w = ws.tree().find(hwnd);
    if (w == nullptr) return 0;
    if (fuRel == GW_OWNER) return w->owner;
    if (fuRel == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
    const std::vector<HWND>& list = ws.tree().siblings(hwnd);
    auto it = std::find(list.begin(), list.end(), hwnd);
    if (it == list.end()) return 0;
    switch (fuRel) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it + 1 == list.end() ? 0 : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() ? 0 : *(it - 1);
    default: return 0;
    }
}

// The parent of a child, the owner of an owned top-level window.
HWND GetParent(HWND hwnd) {
    const Window* w = find(hwnd);
    if (w == nullptr) return 0;
    return w->parent != 0 ? w->parent : w->owner;
}

// Moves a child under another parent, on top of its new siblings, and returns the old parent. It
// returns 0 without changing anything for a window that is not a child or a new parent that is
// unknown. The new parent may not be the window itself or one of its descendants, as that would
// close the tree into a loop.
HWND SetParent(HWND hwndChild, HWND hwndNewParent) {
    WindowSystem& ws = current_window_system();
    Window* w = ws.tree().find(hwndChild);
    if (w == nullptr || (w->style & WS_CHILD) == 0 || !IsWindow(hwndNewParent) ||
        hwndNewParent == hwndChild || ws.tree().is_descendant(hwndChild, hwndNewParent))
        return 0;
    HWND old = w->parent;
    // Visibility is noted before the hide, so that a window hidden from the start is not shown at
    // the end.
    bool visible = ws.tree().is_visible(hwndChild);
    if (visible) ws.show_window(hwndChild, SW_HIDE);
    // The window is hidden and out of the old parent's list before its parent field changes, then
    // linked and shown in the new place. SW_SHOWNA brings it back without activating it.
    ws.tree().unlink(hwndChild);
    w = ws.tree().find(hwndChild);
    w->parent = hwndNewParent;
    ws.tree().link(hwndChild, hwndNewParent, HWND_TOP);
    if (visible) ws.show_window(hwndChild, SW_SHOWNA);
    return old;
}

HTASK GetWindowTask(HWND hwnd) {
    const Window* w = find(hwnd);
    return w != nullptr ? w->task : 0;
}

HMENU GetMenu(HWND hwnd) {
    const Window* w = find(hwnd);
    // The id field holds a menu only for top-level windows; for a child it is the control id,
    // which must not be taken for a menu handle.
    return w != nullptr && (w->style & WS_CHILD) == 0 ? w->id : 0;
}

BOOL SetMenu(HWND hwnd, HMENU hmenu) { return current_window_system().set_menu(hwnd, hmenu) ? TRUE : FALSE; }

void DrawMenuBar(HWND hwnd) {
    if (Window* w = find(hwnd)) current_window_system().painting().mark_frame(*w);
}

// Another task's window is read directly: its task may be busy.
int GetWindowText(HWND hwnd, LPSTR lpsz, int cbMax) {
    WindowSystem& ws = current_window_system();
    const Window* w = ws.tree().find(hwnd);
    if (w == nullptr || lpsz == nullptr || cbMax <= 0) return 0;
    // A window of the calling task is asked by message, so its procedure can supply text that
    // differs from the stored string.
    if (w->task == ws.calling_task())
        return static_cast<int>(ws.send(hwnd, WM_GETTEXT, static_cast<WPARAM>(cbMax), reinterpret_cast<LPARAM>(lpsz)));
    // One byte is kept for the terminator, and the count returned leaves it out. With cbMax 5,
    // "Notepad" is stored as "Note" and the result is 4. The check for cbMax <= 0 above keeps the
    // subtraction from going negative.
    std::size_t n = std::min<std::size_t>(w->text.size(), static_cast<std::size_t>(cbMax - 1));
    std::memcpy(lpsz, w->text.data(), n);
    lpsz[n] = '\0';
    return static_cast<int>(n);
}

// Chooses between asking and reading just as GetWindowText does, so length and text come from the
// same source.
int GetWindowTextLength(HWND hwnd) {
    WindowSystem& ws = current_window_system();
    const Window* w = ws.tree().find(hwnd);
    if (w == nullptr) return 0;
    if (w->task == ws.calling_task()) return static_cast<int>(ws.send(hwnd, WM_GETTEXTLENGTH, 0, 0));
    return static_cast<int>(w->text.size());
}

// Sends WM_SETTEXT even to another task's window, unlike GetWindowText, so the call waits for that
// task to answer. A null text is sent as an empty string.
void SetWindowText(HWND hwnd, LPCSTR lpsz) {
    current_window_system().send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpsz != nullptr ? lpsz : ""));
}

// Named negative offsets select fields of the record, and other offsets index the extra bytes. The
// result is 0 for an unknown window or an offset out of range, which cannot be told from a stored
// 0.
WORD GetWindowWord(HWND hwnd, int nOffset) {
    const Window* w = find(hwnd);
    if (w == nullptr) return 0;
    switch (nOffset) {
    case GWW_HINSTANCE: return w->instance;
    case GWW_HWNDPARENT: return w->parent != 0 ? w->parent : w->owner;
    case GWW_ID: return w->id;
    default: {
        LONG v = 0;
        return winsys::user::read_extra(w->extra, nOffset, 2, v) ? static_cast<WORD>(v) : 0;
    }
    }
}

// Returns the previous word, read before the write. GWW_ID writes the field that holds a top-level
// window's menu, so there it replaces the menu handle without going through SetMenu.
WORD SetWindowWord(HWND hwnd, int nOffset, WORD nVal) {
    Window* w = find(hwnd);
    if (w == nullptr) return 0;
    WORD old = GetWindowWord(hwnd, nOffset);
    switch (nOffset) {
    case GWW_HINSTANCE: w->instance = nVal; return old;
    case GWW_ID: w->id = nVal; return old;
    // The parent cannot be changed here, since the sibling lists would no longer agree with it;
    // SetParent keeps both in step.
    case GWW_HWNDPARENT: return 0;
    default: return winsys::user::write_extra(w->extra, nOffset, 2, nVal) ? old : 0;
    }
}

LONG GetWindowLong(HWND hwnd, int nOffset) {
    const Window* w = find(hwnd);
    if (w == nullptr) return 0;
    switch (nOffset) {
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->ex_style);
    case GWL_WNDPROC: return 0; // a procedure does not fit: GetWindowLongPtr
    default: {
        LONG v = 0;
        return winsys::user::read_extra(w->extra, nOffset, 4, v) ? v : 0;
    }
    }
}

// Storing a style only replaces the bits: nothing here shows, moves or repaints the window to
// match them. As with SetWindowWord, 0 can mean failure or a previous value of 0.
LONG SetWindowLong(HWND hwnd, int nOffset, LONG nVal) {
    Window* w = find(hwnd);
    if (w == nullptr) return 0;
    LONG old = GetWindowLong(hwnd, nOffset);
    switch (nOffset) {
    case GWL_STYLE: w->style = static_cast<DWORD>(nVal); return old;
    case GWL_EXSTYLE: w->ex_style = static_cast<DWORD>(nVal); return old;
    case GWL_WNDPROC: return 0; // a procedure does not fit: SetWindowLongPtr
    default: return winsys::user::write_extra(w->extra, nOffset, 4, nVal) ? old : 0;
    }
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int nOffset) {
    const Window* w = find(hwnd);
    if (w == nullptr) return 0;
    if (nOffset == GWL_WNDPROC) return reinterpret_cast<LONG_PTR>(w->procedure);
    return GetWindowLong(hwnd, nOffset);
}

// The form to use for replacing a window's procedure: it returns the old one, which the new
// procedure can hand to CallWindowProc. Other offsets go to SetWindowLong and are cut to a LONG.
LONG_PTR SetWindowLongPtr(HWND hwnd, int nOffset, LONG_PTR nVal) {
    Window* w = find(hwnd);
    if (w == nullptr) return 0;
    if (nOffset == GWL_WNDPROC) {
        // A null procedure is refused, so the window keeps the one it has.
        if (nVal == 0) return 0;
        auto old = reinterpret_cast<LONG_PTR>(w->procedure);
        w->procedure = reinterpret_cast<WNDPROC>(nVal);
        return old;
    }
    return SetWindowLong(hwnd, nOffset, static_cast<LONG>(nVal));
}

// Calls the procedure directly in the caller's task, with no send and no check of hwnd.
LRESULT CallWindowProc(WNDPROC wndprcPrev, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return wndprcPrev != nullptr ? wndprcPrev(hwnd, uMsg, wParam, lParam) : 0;
}

BOOL EnumWindows(WNDENUMPROC wndenmprc, LPARAM lParam) {
    return enumerate(current_window_system().tree().top_levels(), wndenmprc, lParam);
}

BOOL EnumTaskWindows(HTASK htask, WNDENUMPROC wndenmprc, LPARAM lParam) {
    WindowSystem& ws = current_window_system();
    // The matching handles are collected before the first callback runs, so windows created by a
    // callback are not visited.
    std::vector<HWND> mine;
    for (HWND h : ws.tree().top_levels())
        if (ws.tree().find(h)->task == htask) mine.push_back(h);
    return enumerate(mine, wndenmprc, lParam);
}

BOOL EnumChildWindows(HWND hwndParent, WNDENUMPROC wndenmprc, LPARAM lParam) {
    WindowSystem& ws = current_window_system();
    if (!ws.tree().is_window(hwndParent)) return FALSE;
    std::vector<HWND> all = ws.tree().descendants_and_self(hwndParent);
    // The list begins with the parent itself, which is not to be reported. What remains covers all
    // levels below it, not just direct children.
    all.erase(all.begin());
    return enumerate(all, wndenmprc, lParam);
}

// Setting a name that is present replaces its value in place, so a key occurs once in the list.
// The handle that was there is neither returned nor freed.
BOOL SetProp(HWND hwnd, LPCSTR lpsz, HANDLE hData) {
    Window* w = find(hwnd);
    if (w == nullptr || lpsz == nullptr) return FALSE;
    std::string key = property_key(lpsz);
    for (auto& [name, value] : w->properties)
        if (name == key) {
            value = hData;
            return TRUE;
        }
    w->properties.emplace_back(std::move(key), hData);
    return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR lpsz) {
    const Window* w = find(hwnd);
    if (w == nullptr || lpsz == nullptr) return 0;
    std::string key = property_key(lpsz);
    for (const auto& [name, value] : w->properties)
        if (name == key) return value;
    return 0;
}

// Takes the entry out and returns its handle, which is not freed here. The value is copied before
// the erase, because the erase invalidates the iterator.
HANDLE RemoveProp(HWND hwnd, LPCSTR lpsz) {
    Window* w = find(hwnd);
    if (w == nullptr || lpsz == nullptr) return 0;
    std::string key = property_key(lpsz);
    for (auto it = w->properties.begin(); it != w->properties.end(); ++it)
        if (it->first == key) {
            HANDLE value = it->second;
            w->properties.erase(it);
            return value;
        }
    return 0;
}
