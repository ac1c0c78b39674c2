// The machine's message boxes: each a window of class "#MessageBox" with
// its text, its icon and buttons of class "#MessageBoxButton", run modally
// in the calling task (its own message loop, the owner disabled meanwhile,
// the pressed button's id returned), and MessageBeep. Also what the driver
// reads of the open box and how it presses a button. One per window system.
#pragma once

#include "winsys/user/msgbox/message_box_layout.h"
#include "winsys/user/window_system.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winsys::user::msgbox {

inline constexpr char kBoxClass[] = "#MessageBox";
inline constexpr char kButtonClass[] = "#MessageBoxButton";

// What a user sees of a box.
struct MessageBoxView {
    HWND window = 0;
    std::string caption;
    std::string text;                 // as given, line breaks included
    std::vector<std::string> buttons; // left to right, without '&'
    UINT style = 0;
};

class MessageBoxes {
  public:
    explicit MessageBoxes(WindowSystem& windows);
    ~MessageBoxes();
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;

    int show(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
    void beep(UINT type);

    // --- For the driver (host thread) ---
    // The innermost open box.
    std::optional<MessageBoxView> active_box() const;
    // Clicks the open box's button whose text (without '&', any case) is
    // `text`: a press and release at its centre through the input queue.
    // False when there is no such button. Let the tasks run after it.
    bool press(std::string_view text);
    // Every MessageBeep so far, oldest first; a listener hears each as it comes
    // (a screen with sound plays it).
    const std::vector<UINT>& beeps() const { return beeps_; }
    void set_beep_listener(std::function<void(UINT)> listener) { beep_listener_ = std::move(listener); }

  private:
    struct OpenBox;
    friend LRESULT CALLBACK box_procedure(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK button_procedure(HWND, UINT, WPARAM, LPARAM);

    OpenBox* box_of(HWND hwnd) const; // the box window or one of its buttons
    HWND create_box(OpenBox& box, HWND owner);
    void run(OpenBox& box);
    bool on_key(OpenBox& box, const MSG& msg);
    void move_focus(OpenBox& box, int step);
    void paint_box(OpenBox& box, HWND hwnd);
    void paint_button(OpenBox& box, HWND hwnd);

    WindowSystem& windows_;
    std::vector<OpenBox*> open_; // innermost last
    std::vector<UINT> beeps_;
    std::function<void(UINT)> beep_listener_;
};

MessageBoxes* current_message_boxes();

} // namespace winsys::user::msgbox
