// CreateWindow and DestroyWindow with the platform's message order.
//
// Creating: WM_GETMINMAXINFO (framed top-level windows), WM_NCCREATE,
// WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY to a child's
// parent, then for WS_VISIBLE the show sequence (WM_SHOWWINDOW,
// WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, activation).
// Destroying: owned windows first; the hide, the deactivation and the focus
// leaving; WM_DESTROY to the window and then to its children; WM_NCDESTROY
// to the children before the window.
#include "winsys/base/context/task_context.h"
#include "winsys/base/faults/fault_injector.h"
#include "winsys/user/message_constants.h"
#include "winsys/user/window_constants.h"
#include "winsys/user/window_system.h"

#include <algorithm>

namespace winsys::user {

// The id field holds a menu handle for a top-level window and the control id for a child, so a
// nonzero id counts towards the frame only without WS_CHILD.
FrameShape WindowSystem::frame_shape(const Window& w) const {
    return FrameShape{w.style, (w.style & WS_CHILD) == 0 && w.id != 0, w.vertical.shown, w.horizontal.shown,
                      (w.style & WS_MINIMIZE) != 0};
}

RECT WindowSystem::default_rect(const CreateRequest& r) const {
    const bool overlapped = (r.style & (WS_CHILD | WS_POPUP)) == 0;
    const RECT& screen = settings_.screen;
    int x = r.x, y = r.y, cx = r.width, cy = r.height;
    // CW_USEDEFAULT in x decides y as well, so the caller's y is ignored. The cascade wraps after
    // eight places: with default_place_ at 9 and a step of 24, 9 % 8 gives x = y = 24.
    if (r.x == CW_USEDEFAULT) {
        if (overlapped) {
            int step = settings_.metrics.caption_height + settings_.metrics.thick_frame;
            x = (default_place_ % 8) * step;
            y = x;
        } else {
            x = y = 0;
        }
    }
    // The width likewise decides the height. On a 1024 by 768 screen an overlapped window gets 768
    // by 576; a child or popup gets an empty size.
    if (r.width == CW_USEDEFAULT) {
        if (overlapped) {
            cx = width(screen) * 3 / 4;
            cy = height(screen) * 3 / 4;
        } else {
            cx = cy = 0;
        }
    }
    return RECT{static_cast<INT>(x), static_cast<INT>(y), static_cast<INT>(x + std::max(cx, 0)),
                static_cast<INT>(y + std::max(cy, 0))};
}

// The procedure edits the rectangle in place: it goes in as the window rectangle and comes back as
// the client area, in the same coordinates. The handler may destroy the window, so callers look it
// up again before storing the result.
RECT WindowSystem::calc_client(HWND hwnd, const RECT& window_rect) {
    RECT r = window_rect;
    send(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
    return r;
}

HWND WindowSystem::create_window(const CreateRequest& request) {
    WindowClass* cls = classes_.find(request.class_name);
    if (cls == nullptr) return 0;
    const bool child = (request.style & WS_CHILD) != 0;
    HWND parent = 0, owner = 0;
    if (request.parent != 0 && !tree_.is_window(request.parent)) return 0;
    // A child must have a parent. For other windows the requested parent only becomes the owner,
    // raised to its top-level window, and w->parent stays 0.
    if (child) {
        if (request.parent == 0) return 0;
        parent = request.parent;
    } else if (request.parent != 0) {
        owner = tree_.top_level(request.parent);
    }
    // The injected allocation failure is tested before a record exists or the class count rises,
    // so returning here leaves nothing to undo.
    if (kernel::TaskContext* context = kernel::try_current_context();
        context != nullptr && context->faults != nullptr && context->faults->check(FaultOp::allocation))
        return 0;
    Window* w = tree_.create();
    if (w == nullptr) return 0;
    const HWND hwnd = w->handle;
    w->window_class = cls;
    // Paired with the decrement in release_window, which each failure path below reaches if the
    // window still exists.
    ++cls->window_count;
    // These three bits are held back so that the window is hidden and in its normal state while
    // the creation messages run; show_window or apply_state brings them in at the end.
    w->style = request.style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    w->ex_style = request.ex_style;
    w->task = calling_task();
    w->instance = request.instance;
    w->parent = parent;
    w->owner = owner;
    w->id = request.menu;
    w->procedure = cls->procedure;
    w->extra.assign(static_cast<std::size_t>(cls->window_extra_bytes), 0);
    w->vertical = ScrollState{0, 100, 0, 0, (request.style & WS_VSCROLL) != 0};
    w->horizontal = ScrollState{0, 100, 0, 0, (request.style & WS_HSCROLL) != 0};
    w->rect = default_rect(request);
    w->normal_rect = w->rect;
    if (request.x == CW_USEDEFAULT && !child) ++default_place_;
    // A top-level window comes to the top; a child joins the end of its
    // siblings, so that their order (tab order in dialogs) is creation order.
    tree_.link(hwnd, parent, child ? HWND_BOTTOM : HWND_TOP);

    // CREATESTRUCT lists height before width and top before left. Its style is the full requested
    // one, including the bits held back from w->style.
    CREATESTRUCT cs{request.param, request.instance, request.menu, request.parent,
                    static_cast<INT>(height(w->rect)), static_cast<INT>(width(w->rect)),
                    w->rect.top, w->rect.left, static_cast<LONG>(request.style), request.title,
                    request.class_name, request.ex_style};
    if (!child && (request.style & (WS_THICKFRAME | WS_CAPTION)) != 0) {
        MINMAXINFO mmi{};
        RECT max = maximized_rect(hwnd);
        mmi.ptMaxSize = POINT{static_cast<INT>(width(max)), static_cast<INT>(height(max))};
        mmi.ptMaxPosition = POINT{max.left, max.top};
        mmi.ptMaxTrackSize = mmi.ptMaxSize;
        send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    }
    // Zero from WM_NCCREATE refuses the window. It then gets WM_NCDESTROY without WM_DESTROY,
    // unless the procedure has already destroyed it.
    if (send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0) {
        if (tree_.is_window(hwnd)) {
            send(hwnd, WM_NCDESTROY, 0, 0);
            release_window(hwnd);
        }
        return 0;
    }
    if (!tree_.is_window(hwnd)) return 0;
    RECT client = calc_client(hwnd, tree_.find(hwnd)->rect);
    // The WM_NCCALCSIZE handler may have destroyed the window, so the old pointer is not used for
    // the store.
    if (Window* again = tree_.find(hwnd)) again->client = client;
    // By now the window is fully set up, so a refusal with -1 takes the whole destroy path,
    // including WM_DESTROY and any owned windows or children made so far.
    if (send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        destroy_window(hwnd);
        return 0;
    }
    if (!tree_.is_window(hwnd)) return 0;
    {
        const Window* cw = tree_.find(hwnd);
        send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width(cw->client), height(cw->client)));
    }
    if (const Window* cw = tree_.find(hwnd))
        send(hwnd, WM_MOVE, 0, MAKELPARAM(cw->client.left, cw->client.top));
    if (child && tree_.is_window(hwnd) && tree_.is_window(parent))
        send(parent, WM_PARENTNOTIFY, WM_CREATE, MAKELPARAM(hwnd, request.menu));
    if (!tree_.is_window(hwnd)) return 0;
    if ((request.style & WS_VISIBLE) != 0) {
        // WS_MINIMIZE wins when both state bits are requested.
        UINT command = (request.style & WS_MINIMIZE) != 0   ? SW_SHOWMINIMIZED
                       : (request.style & WS_MAXIMIZE) != 0 ? SW_SHOWMAXIMIZED
                                                            : SW_SHOW;
        show_window(hwnd, command);
    } else if ((request.style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0) {
        // A window created hidden still takes its minimized or maximized state, without being
        // shown or activated.
        apply_state(hwnd, (request.style & WS_MINIMIZE) != 0 ? SW_MINIMIZE : SW_MAXIMIZE, false, false);
    }
    // Showing runs window procedures too, so the handle is checked a last time before it is
    // returned.
    return tree_.is_window(hwnd) ? hwnd : 0;
}

bool WindowSystem::destroy_window(HWND hwnd) {
    Window* w = tree_.find(hwnd);
    if (w == nullptr || hwnd == tree_.desktop() || w->destroying) return false;
    // Set before the first message, so a handler that calls destroy_window on the same handle gets
    // false instead of starting a second teardown. The parent and id are copied because w may not
    // outlive the sends below.
    w->destroying = true;
    const bool child = w->parent != 0;
    const HWND parent = w->parent;
    const WORD id = w->id;

    // Each owned window goes through destroy_window itself, so windows it owns in turn go first.
    // The lookup skips handles that an earlier round already removed.
    for (HWND top : tree_.top_levels()) {
        const Window* o = tree_.find(top);
        if (o != nullptr && o->owner == hwnd) destroy_window(top);
    }
    if (child && tree_.is_window(parent)) send(parent, WM_PARENTNOTIFY, WM_DESTROY, MAKELPARAM(hwnd, id));
    // Hidden while its rectangle and place in the tree are still valid, which set_window_pos needs
    // to repaint what was underneath.
    if (tree_.is_window(hwnd) && (tree_.find(hwnd)->style & WS_VISIBLE) != 0)
        set_window_pos(hwnd, 0, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Hiding an active window already passes activation on; this catches one that is active
    // without having been visible.
    if (hwnd == activation_.active()) activation_.activate_other_than(hwnd);
    activation_.take_focus_from(hwnd, child && tree_.is_window(parent) ? parent : 0);
    // Capture is released when a descendant holds it too, since the whole subtree is about to go.
    if (const HWND capture = input_.capture();
        capture != 0 && (capture == hwnd || tree_.is_descendant(hwnd, capture)))
        input_.release_capture();
    if (!tree_.is_window(hwnd)) return true;
    destroy_tree(hwnd);
    return true;
}

// WM_DESTROY goes down the tree and WM_NCDESTROY comes back up. For A with child B the order is
// WM_DESTROY to A, then B, then WM_NCDESTROY to B, then A.
void WindowSystem::destroy_tree(HWND hwnd) {
    if (!tree_.is_window(hwnd)) return;
    send(hwnd, WM_DESTROY, 0, 0);
    if (!tree_.is_window(hwnd)) return;
    // Copied because releasing a child changes the parent's list during the loop.
    std::vector<HWND> children = tree_.find(hwnd)->children;
    for (HWND c : children) {
        // Children bypass destroy_window, so the flag is set here to make a nested call on them
        // return false.
        if (Window* cw = tree_.find(c)) cw->destroying = true;
        destroy_tree(c);
    }
    if (!tree_.is_window(hwnd)) return;
    send(hwnd, WM_NCDESTROY, 0, 0);
    release_window(hwnd);
}

// Sends no messages. Children still linked at this point, such as those made during a refused
// WM_NCCREATE, are released first, because the tree requires them gone before erase.
void WindowSystem::release_window(HWND hwnd) {
    Window* w = tree_.find(hwnd);
    if (w == nullptr) return;
    for (HWND c : std::vector<HWND>(w->children)) release_window(c);
    timers_.kill_window(hwnd);
    if (w->window_class != nullptr) --w->window_class->window_count;
    activation_.forget_window(hwnd);
    input_.forget_window(hwnd);
    // Only a top-level window reports a menu; a child's id must not be taken for a menu handle.
    // The record is erased last because w is still read here.
    if (hooks_.window_released) hooks_.window_released(hwnd, (w->style & WS_CHILD) == 0 ? w->id : HMENU{0});
    tree_.erase(hwnd);
}

} // namespace winsys::user
