/*
 * Opens, looks up and closes viewer windows, and describes the VIEW library to the module system.
 * The calls share one ViewState, whose map holds each Viewer under its owner window. TVLVIEWFILE
 * opens the file first, then stores the Viewer, creates its window and hands it to start_viewer; a
 * failure on the way shows a box, leaves no new Viewer in the map and returns 0. The window
 * procedure removes the map entry when the window goes, so an iterator or reference to a Viewer
 * must not be used after DestroyWindow.
 */
#include "outside/view/view_module.h"

#include "outside/view/view_exports.h"
#include "outside/view/view_ids.h"
#include "outside/view/view_state.h"
#include "outside/view/viewer_texts.h"
#include "outside/view/viewer_window.h"
#include "winsys/base/context/task_context.h"
#include "winsys/kernel/modules/export_thunk.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>

namespace ordano::outside::view {

extern const unsigned char view_resources[];
extern const std::size_t view_resources_size;

ViewState& view_state() {
    return winsys::modules::this_module_state<ViewState>();
}

Viewer* viewer_of_window(HWND hwnd) {
    if (hwnd == 0) return nullptr;
    // A window also counts as the viewer's when its parent is the viewer's window. The Find dialog
    // needs this in WM_INITDIALOG, which arrives before CreateDialog has returned the handle kept
    // in find_dialog. Viewers whose window is still 0 are passed over, or a window without a
    // parent would match them.
    const HWND owner = GetParent(hwnd);
    for (auto& [_, v] : view_state().viewers)
        if (v->window != 0 && (v->window == hwnd || v->find_dialog == hwnd || v->window == owner))
            return v.get();
    return nullptr;
}

namespace {

// Registers the class once and remembers it in ViewState. When the procedure is not found or
// RegisterClass fails, the flag stays false and the next call tries again.
bool register_viewer_class(HINSTANCE self) {
    ViewState& s = view_state();
    if (s.class_registered) return true;
    WNDCLASS wc{};
    wc.lpfnWndProc = reinterpret_cast<WNDPROC>(GetProcAddress(self, kViewerProcedureName));
    wc.hInstance = self;
    wc.hIcon = LoadIcon(0, IDI_APPLICATION);
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kViewerClass;
    s.class_registered = wc.lpfnWndProc != nullptr && RegisterClass(&wc) != 0;
    return s.class_registered;
}

// The class goes with the library, so a later load registers it again.
void view_exit(HINSTANCE self) {
    UnregisterClass(kViewerClass, self);
}

// Wholly on the screen: moved up and left as far as it must.
void keep_on_screen(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    const int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
    // A window larger than the screen is cut to the screen's size first, which also keeps the
    // upper bound of clamp from falling below 0. On a screen 640 wide, a window 400 wide at x 500
    // moves to 240.
    const int w = std::min<int>(r.right - r.left, screen_w),
              h = std::min<int>(r.bottom - r.top, screen_h);
    const int x = std::clamp<int>(r.left, 0, screen_w - w),
              y = std::clamp<int>(r.top, 0, screen_h - h);
    if (x != r.left || y != r.top || w != r.right - r.left || h != r.bottom - r.top)
        MoveWindow(window, x, y, w, h, FALSE);
}

void fail_box(HWND owner, const std::string& text) {
    MessageBox(IsWindowVisible(owner) ? owner : 0, text.c_str(), kViewerCaption,
               MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

WORD WINAPI TVLVIEWFILE(HWND owner, LPCSTR path, LPSTR text, WORD, const RECT* client, LPCSTR title,
                        WORD, WORD, WORD* window) {
    if (owner == 0 || path == nullptr) return 0;
    ViewState& s = view_state();
    if (auto it = s.viewers.find(owner); it != s.viewers.end()) {
        // One viewer an owner: the open one comes forward.
        SetActiveWindow(it->second->window);
        if (window != nullptr) *window = static_cast<WORD>(it->second->window);
        return 1;
    }
    const std::string name = path;
    auto file = FileSource::open(name);
    if (!file) {
        fail_box(owner, open_error_text(file.error(), name));
        return 0;
    }
    const HINSTANCE self = winsys::kernel::current_context().module_instance;
    std::unique_ptr<Viewer> viewer;
    try {
        viewer = std::make_unique<Viewer>(std::move(*file));
    } catch (const std::bad_alloc&) {
        fail_box(owner, open_error_text(OpenError::no_memory, name));
        return 0;
    }
    viewer->owner = owner;
    viewer->task = GetCurrentTask();
    viewer->path = name;
    // With a text handed in, Find Next can search at once, without the dialog.
    if (text != nullptr && text[0] != '\0') viewer->find.what = text;
    const HMENU menu = LoadMenu(self, kViewerMenu);
    if (!register_viewer_class(self) || menu == 0) {
        if (menu != 0) DestroyMenu(menu);
        fail_box(owner, open_error_text(OpenError::no_memory, name));
        return 0;
    }
    const int w = client != nullptr ? client->right - client->left : CW_USEDEFAULT;
    const int h = client != nullptr ? client->bottom - client->top : CW_USEDEFAULT;
    // The reference outlives the move: the map takes over the pointer, while the Viewer stays
    // where it is on the heap.
    Viewer& v = *viewer;
    s.viewers.emplace(owner, std::move(viewer));
    // Messages sent while the window is being created find no viewer, since v.window is still 0,
    // so the setup waits for start_viewer. Only the size of `client` counts, not its place; a
    // width or height of 0 or less falls back to the default.
    v.window = CreateWindow(kViewerClass, title != nullptr ? title : "",
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                            w > 0 ? w : CW_USEDEFAULT, h > 0 ? h : CW_USEDEFAULT, owner, menu, self,
                            nullptr);
    if (v.window == 0) {
        s.viewers.erase(owner);
        fail_box(owner, open_error_text(OpenError::no_memory, name));
        return 0;
    }
    start_viewer(v);
    keep_on_screen(v.window);
    ShowWindow(v.window, SW_SHOW);
    UpdateWindow(v.window);
    if (window != nullptr) *window = static_cast<WORD>(v.window);
    return 1;
}

WORD WINAPI TVLVIEWACTIVE(HWND owner) {
    const auto& viewers = view_state().viewers;
    const auto it = viewers.find(owner);
    return it != viewers.end() && IsWindow(it->second->window) ? 1 : 0;
}

WORD WINAPI TVLVIEWEXIT(HWND owner, WORD) {
    auto& viewers = view_state().viewers;
    const auto it = viewers.find(owner);
    if (it == viewers.end()) return 0;
    // The handle is copied out because DestroyWindow erases the map entry and `it` with it.
    // Erasing by key afterwards does nothing when the entry is already gone.
    const HWND window = it->second->window;
    // Destroying the window releases the viewer (WM_NCDESTROY); one whose window is gone goes here.
    if (IsWindow(window)) DestroyWindow(window);
    viewers.erase(owner);
    return 1;
}

// The names of the two procedures and the key hook must equal the k...Name constants in
// view_exports.h, as GetProcAddress looks them up by those.
winsys::modules::ModuleDefinition view_definition() {
    using winsys::modules::exported;
    winsys::modules::ModuleDefinition d;
    d.name = "VIEW";
    d.file_name = "VIEW.DLL";
    d.kind = winsys::modules::ModuleKind::library;
    d.description = "Viewer library";
    d.resources = {view_resources, view_resources_size};
    d.exit = &view_exit;
    d.exports = {
        exported<"VIEW", &TVLVIEWFILE>(1, "TVLVIEWFILE"),
        exported<"VIEW", &TVLVIEWACTIVE>(2, "TVLVIEWACTIVE"),
        exported<"VIEW", &TVLVIEWEXIT>(3, "TVLVIEWEXIT"),
        exported<"VIEW", &VIEWERWNDPROC>(4, "VIEWERWNDPROC"),
        exported<"VIEW", &VIEWFINDDLGPROC>(5, "VIEWFINDDLGPROC"),
        exported<"VIEW", &VIEWFINDKEYHOOK>(6, "VIEWFINDKEYHOOK"),
    };
    d.make_state = [] { return std::make_unique<ViewState>(); };
    return d;
}

} // namespace ordano::outside::view
