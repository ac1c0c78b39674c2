/*
 * Runs a live session by turning events from a screen into input for the window layer and letting
 * the tasks handle it. Each turn polls the screen, delivers the events in order, wakes tasks whose
 * timers are due, runs the scheduler until idle and presents the result. The loop leaves when the
 * session is over or when no task remains.
 */
#include "winsys/driver/screen_session.h"

#include <chrono>
#include <thread>
#include <vector>

namespace winsys::driver {

namespace {

user::MouseButton to_user(display::MouseButton button) {
    switch (button) {
    case display::MouseButton::left: return user::MouseButton::left;
    case display::MouseButton::right: return user::MouseButton::right;
    case display::MouseButton::middle: return user::MouseButton::middle;
    }
    // Reached only for a value outside the enumerators; it is treated as the left button.
    return user::MouseButton::left;
}

// Stores the events of one poll, so that polling is finished before the first of them is handled.
class CollectingSink final : public display::InputSink {
  public:
    void deliver(const display::InputEvent& event) override { events.push_back(event); }
    std::vector<display::InputEvent> events;
};

} // namespace

// Only a close request can give false; input events are posted and give true, as does any kind not
// handled here.
bool deliver_screen_event(Driver& driver, const display::InputEvent& event) {
    user::WindowSystem& windows = driver.machine().windows();
    if (const auto* move = std::get_if<display::MouseMove>(&event)) {
        windows.input().post_mouse_move(
            POINT{static_cast<INT>(move->x), static_cast<INT>(move->y)});
    } else if (const auto* button = std::get_if<display::MouseButtonEvent>(&event)) {
        windows.input().post_mouse_button(
            to_user(button->button), button->down,
            POINT{static_cast<INT>(button->x), static_cast<INT>(button->y)});
    } else if (const auto* key = std::get_if<display::KeyEvent>(&event)) {
        windows.input().post_key(static_cast<WORD>(key->virtual_key), key->down, key->scan_code);
    } else if (std::holds_alternative<display::CloseRequest>(event)) {
        return driver.exit_windows();
    }
    return true;
}

// Windows refusing to close do not end the loop: the result of deliver_screen_event is dropped,
// and session_over() decides.
void run_screen_session(Driver& driver, display::Screen& screen) {
    kernel::Scheduler& scheduler = driver.machine().scheduler();
    user::WindowSystem& windows = driver.machine().windows();
    while (!driver.session_over()) {
        CollectingSink sink;
        screen.poll_input(sink);
        for (const auto& event : sink.events) {
            deliver_screen_event(driver, event);
            // Events left from this poll are dropped once the session has ended.
            if (driver.session_over()) return;
        }
        // Due timers are woken before the scheduler runs, so their work is done and shown in the
        // same turn.
        windows.wake_tasks_with_due_timers();
        scheduler.run_until_idle();
        driver.present();
        // Counted after the run, so a task that ended in this turn is already gone.
        if (scheduler.task_count() == 0) {
            driver.quit();
            return;
        }
        // Idle: look at the screen again soon; timers are checked each turn.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace winsys::driver
