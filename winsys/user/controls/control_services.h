// The controls' share of the machine: the caret, the clipboard and the state
// of every control window, owned by one object per window system. The
// control classes are system classes in the machine's class table; each
// class record carries a pointer back to this object, which is how the
// platform's calls and the window procedures find it.
#pragma once

#include "winsys/user/controls/caret.h"
#include "winsys/user/controls/clipboard.h"
#include "winsys/user/window_system.h"

#include <map>
#include <memory>

namespace winsys::user::controls {

// What a control keeps between messages; each kind derives its own.
struct ControlState {
    virtual ~ControlState() = default;
    HFONT font = 0; // WM_SETFONT; 0 is the system font
};

// The system cursors the control classes show; 0 leaves the cursor as it is.
struct ControlCursors {
    HCURSOR arrow = 0;
    HCURSOR ibeam = 0;
};

class ControlServices {
  public:
    explicit ControlServices(WindowSystem& windows) : windows_(windows) {}
    // Detaches from the class records: controls that outlive this object
    // fall back to DefWindowProc and the clipboard calls fail.
    ~ControlServices();
    ControlServices(const ControlServices&) = delete;
    ControlServices& operator=(const ControlServices&) = delete;

    WindowSystem& windows() { return windows_; }
    Caret& caret() { return caret_; }
    Clipboard& clipboard() { return clipboard_; }

    template <typename State>
    State* state(HWND hwnd) {
        auto it = states_.find(hwnd);
        return it == states_.end() ? nullptr : dynamic_cast<State*>(it->second.get());
    }
    template <typename State>
    State& attach(HWND hwnd) {
        auto state = std::make_unique<State>();
        State& ref = *state;
        states_[hwnd] = std::move(state);
        return ref;
    }
    void detach(HWND hwnd) { states_.erase(hwnd); }

  private:
    friend std::unique_ptr<ControlServices> register_control_classes(WindowSystem& windows, const ControlCursors& cursors);

    WindowSystem& windows_;
    Caret caret_;
    Clipboard clipboard_;
    std::map<HWND, std::unique_ptr<ControlState>> states_;
};

// Registers "button", "static", "edit", "listbox", "combobox" and
// "scrollbar" as system classes, the edit class with the I-beam, the others
// with the arrow. The machine keeps the result for as long as its windows
// may get messages, and destroys it before the window system.
[[nodiscard]] std::unique_ptr<ControlServices> register_control_classes(WindowSystem& windows,
                                                                        const ControlCursors& cursors = {});

// The services of the calling task's machine; null before registration.
ControlServices* current_control_services();
// The services behind a control window's class.
ControlServices* control_services_of(HWND hwnd);

} // namespace winsys::user::controls
