/*
 * Drives a booted machine from the host thread: each action posts input or starts a program, then
 * wait_idle() runs the tasks until they settle, so the next action meets a finished state.
 * wait_idle() alternates due timers, scheduler runs and painting, with a helper thread that keeps
 * busy tasks from holding the host off its deadline. advance() builds on it to step the virtual
 * clock from timer to timer. Windows are looked up by walking the window tree afresh for each
 * call. Once session_over_ is set, waiting succeeds at once and start() fails.
 */
#include "winsys/driver/driver.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

#include "winsys/display/screenshot.h"
#include "winsys/display/virtual_keys.h"
#include "winsys/driver/shown_text.h"
#include "winsys/kernel/programs/program_api.h"
#include "winsys/user/message_constants.h"
#include "winsys/user/window_class.h"
#include "winsys/user/window_constants.h"

namespace winsys::driver {

namespace {

using Clock = std::chrono::steady_clock;

// Asks the running tasks, every few milliseconds, to hand the token back to
// the host at their next switch point, so a task that never waits cannot
// keep the driver from looking at the clock.
class HostTurnTicker {
  public:
    // The thread holds a reference to the scheduler, so the scheduler must outlive the ticker. The
    // mutex is released only while waiting, so the destructor can set stop_ only between requests.
    explicit HostTurnTicker(kernel::Scheduler& scheduler)
        : thread_([this, &scheduler] {
              std::unique_lock lock(mutex_);
              while (!stop_) {
                  // wait_for returns the predicate's value: true means stop, false means 20 ms
                  // went by and another request is due.
                  if (wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_; })) break;
                  scheduler.request_host_turn();
              }
          }) {}
    ~HostTurnTicker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        // Cuts the current wait short, so that ending a wait_idle() does not cost up to 20 ms
        // more.
        wake_.notify_all();
        thread_.join();
    }

  private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    // Declared last so that the mutex, the condition variable and stop_ exist before the thread
    // starts to use them.
    std::thread thread_;
};

std::string hex(unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%04X", value & 0xFFFFu);
    return buffer;
}

} // namespace

Driver::Driver(Machine& machine, display::Screen& screen, DriverOptions options)
    : machine_(machine), screen_(screen), options_(options), host_scope_(machine.host_context()) {
    machine.window_manager().paint_desktop(machine.windows().settings().screen);
    present();
    // PresentScreen from a task: shown now, then a pause for the eye where there is one.
    machine.graphics().set_presenter([this](std::uint32_t wait_ms) {
        present();
        if (wait_ms > 0 && screen_.visible()) std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
    });
}

// The presenter captured this driver, so it is removed before the driver's members go.
Driver::~Driver() { machine_.graphics().set_presenter({}); }

void Driver::present() {
    display::present_changes(screen_, machine_.graphics().framebuffer());
    // The screen hears of the cursor only when it changed or moved.
    const user::InputRouter& input = machine_.windows().input();
    // A negative show count is recorded as cursor 0, so hiding the cursor counts as a change even
    // when the mouse has not moved. cursor_seen_ starts empty, which makes the first call tell the
    // screen in any case.
    const CursorSeen seen{input.cursor_show_count() < 0 ? HCURSOR{0} : input.cursor(), input.state().cursor_pos()};
    if (cursor_seen_ && seen == *cursor_seen_) return;
    cursor_seen_ = seen;
    screen_.show_cursor(machine_.graphics().framebuffer(), cursor_overlay());
}

std::string Driver::task_name(HTASK task) const {
    kernel::Task* found = machine_.scheduler().find(task);
    return found != nullptr ? found->name() : std::string();
}

// Tries every possible 16-bit handle, which is slow but runs only when a wait has failed. A task
// is listed whether or not it has messages; the suffix marks those with posted or inbox entries.
std::string Driver::busy_tasks() const {
    std::string names;
    for (unsigned handle = 1; handle <= 0xFFFF; ++handle) {
        const auto task = static_cast<HTASK>(handle);
        if (!machine_.scheduler().is_task(task)) continue;
        const user::TaskQueue* queue = machine_.windows().messages().queue_of(task);
        const bool queued = queue != nullptr && (!queue->posted.empty() || !queue->inbox.empty());
        names += (names.empty() ? "" : ", ") + task_name(task) + " (task " + hex(task) +
                 (queued ? ", messages waiting" : "") + ")";
    }
    return names.empty() ? "no task" : names;
}

Outcome Driver::wait_idle() {
    if (session_over_) return {};
    user::WindowSystem& windows = machine_.windows();
    kernel::Scheduler& scheduler = machine_.scheduler();
    const auto deadline = Clock::now() + options_.idle_cap;
    HostTurnTicker ticker(scheduler);
    for (;;) {
        // Timers are looked at before the run, so a task whose timer has fallen due is runnable in
        // this same pass.
        windows.wake_tasks_with_due_timers();
        const kernel::RunOutcome outcome = scheduler.run_until_idle();
        present();
        // Both must agree: the scheduler may have nothing to run while the window system still has
        // work outstanding. This is tested before the deadline, so a machine that settles on the
        // last pass still succeeds.
        if (outcome == kernel::RunOutcome::idle && windows.idle()) return {};
        if (scheduler.session_ending() && scheduler.task_count() == 0) return {};
        if (Clock::now() >= deadline)
            return fail("wait-idle: still busy after " + std::to_string(options_.idle_cap.count()) +
                        " ms: " + busy_tasks());
        // Nothing can run but the windows are not idle yet; the short sleep keeps the host from
        // spinning until they are.
        if (outcome == kernel::RunOutcome::idle) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

Outcome Driver::advance(std::uint32_t milliseconds) {
    if (!machine_.clock().is_virtual()) return fail(std::string("advance: the machine runs on the real clock"));
    // Settles work already waiting first, so it happens at the old time and any timers it sets
    // count in the first step.
    if (auto idle = wait_idle(); !idle) return idle;
    // Step from timer to timer, so each is taken at the time it falls due.
    std::uint32_t left = milliseconds;
    user::WindowSystem& windows = machine_.windows();
    while (left > 0) {
        std::optional<std::uint32_t> next = windows.next_timer_due_in();
        // Asking for 100 ms with a timer due in 30 steps by 30, lets the tasks take it, and goes
        // on with 70. A timer due in 0 still steps by 1, or the loop would never end; with no
        // timer the whole rest goes in one step.
        const std::uint32_t step = next ? std::min(left, std::max<std::uint32_t>(*next, 1)) : left;
        machine_.clock().advance(step);
        left -= step;
        if (auto idle = wait_idle(); !idle) return idle;
    }
    return {};
}

Outcome Driver::start(const std::string& command_line) {
    if (session_over_) return fail(std::string("start: the session has ended"));
    const UINT result = WinExec(command_line.c_str(), SW_SHOW);
    // WinExec reports failure as a value below 32, which is passed on as the error number.
    if (result < 32) return fail("start: " + command_line + " did not start (error " + std::to_string(result) + ")");
    return wait_idle();
}

// Each event is taken before the next comes, as from a hand that moves in
// time: a press that takes the capture sees the moves after it, wherever they go.
Outcome Driver::feed(const std::function<void(user::WindowSystem&)>& event) {
    event(machine_.windows());
    return wait_idle();
}

Outcome Driver::mouse_clicks(POINT at, user::MouseButton button, int clicks) {
    if (auto free = left_button_free("click"); !free) return free;
    // A new click is never the second half of the one before, whatever the clock says.
    machine_.windows().input().state().last_click().valid = false;
    if (auto done = feed([&](user::WindowSystem& w) { w.input().post_mouse_move(at); }); !done)
        return done;
    // Even turns press and odd turns release, so two clicks make down, up, down, up. last_click
    // was cleared once, before the loop, which leaves the second press free to pair with the first
    // as a double click.
    for (int i = 0; i < clicks * 2; ++i) {
        const bool down = i % 2 == 0;
        if (auto done =
                feed([&](user::WindowSystem& w) { w.input().post_mouse_button(button, down, at); });
            !done)
            return done;
    }
    return {};
}

Outcome Driver::click(int x, int y) { return mouse_clicks(POINT{static_cast<INT>(x), static_cast<INT>(y)}, user::MouseButton::left, 1); }
Outcome Driver::double_click(int x, int y) { return mouse_clicks(POINT{static_cast<INT>(x), static_cast<INT>(y)}, user::MouseButton::left, 2); }
Outcome Driver::right_click(int x, int y) { return mouse_clicks(POINT{static_cast<INT>(x), static_cast<INT>(y)}, user::MouseButton::right, 1); }

Outcome Driver::drag(int x1, int y1, int x2, int y2) {
    if (auto free = left_button_free("drag"); !free) return free;
    machine_.windows().input().state().last_click().valid = false;
    const POINT from{static_cast<INT>(x1), static_cast<INT>(y1)};
    const POINT to{static_cast<INT>(x2), static_cast<INT>(y2)};
    if (auto done = feed([&](user::WindowSystem& w) { w.input().post_mouse_move(from); }); !done)
        return done;
    if (auto done = feed([&](user::WindowSystem& w) {
            w.input().post_mouse_button(user::MouseButton::left, true, from);
        });
        !done)
        return done;
    // The hand moves through the points between, as a real drag does.
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        // Multiplying before dividing keeps the rounding from adding up, and step 8 lands exactly
        // on the target: from x 10 to 30 the points run 12, 15, 17 and so on to 30.
        const POINT p{static_cast<INT>(x1 + (x2 - x1) * i / kSteps), static_cast<INT>(y1 + (y2 - y1) * i / kSteps)};
        if (auto done = feed([&](user::WindowSystem& w) { w.input().post_mouse_move(p); }); !done)
            return done;
    }
    return feed([&](user::WindowSystem& w) {
        w.input().post_mouse_button(user::MouseButton::left, false, to);
    });
}

// Only top-level windows are found. With a client origin of (100,80), the point (5,10) becomes
// (105,90) on the screen.
Result<POINT, std::string> Driver::client_point(std::string_view window, int x, int y) const {
    auto hwnd = find_window(window);
    if (!hwnd) return fail("no window \"" + std::string(window) + "\"");
    const POINT origin = machine_.windows().tree().client_origin(*hwnd);
    return POINT{static_cast<INT>(origin.x + x), static_cast<INT>(origin.y + y)};
}

Outcome Driver::in_window(std::string_view window, int x, int y, int clicks) {
    // The screen point is worked out once, so both halves of a double click land on the same spot
    // even if the first one moves the window.
    auto at = client_point(window, x, y);
    if (!at) return fail(at.error());
    return mouse_clicks(*at, user::MouseButton::left, clicks);
}

Outcome Driver::click_in(std::string_view window, int x, int y) { return in_window(window, x, y, 1); }
Outcome Driver::double_click_in(std::string_view window, int x, int y) { return in_window(window, x, y, 2); }

// Unlike mouse events, all chords are posted in one go and the tasks run only at the end. For
// "ctrl+Insert" the order is ctrl down, Insert down, Insert up, ctrl up; a key without a mapping
// goes out with scan code 0.
Outcome Driver::strike(const std::vector<KeyChord>& chords) {
    user::WindowSystem& windows = machine_.windows();
    const auto post = [&](UINT vk, bool down) {
        const auto mapping = display::key_for_virtual_key(vk);
        windows.input().post_key(static_cast<WORD>(vk), down, mapping ? mapping->scan_code : 0);
    };
    for (const KeyChord& chord : chords) {
        // A modifier held by key_down stays down through the chord.
        std::vector<UINT> modifiers;
        for (UINT modifier : chord.modifiers)
            if (!held(modifier)) modifiers.push_back(modifier);
        for (UINT modifier : modifiers) post(modifier, true);
        for (UINT key : chord.keys) {
            post(key, true);
            post(key, false);
        }
        for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) post(*it, false);
    }
    return wait_idle();
}

Outcome Driver::key(std::string_view keys) {
    // The whole string is parsed before any key is posted, so a mistake in a later chord leaves
    // the machine untouched.
    auto chords = parse_key_chords(keys);
    if (!chords) return fail("key: " + chords.error());
    return strike(*chords);
}

Outcome Driver::type(std::string_view text) {
    auto chords = chords_for_text(text);
    if (!chords) return fail("type: " + chords.error());
    return strike(*chords);
}

std::vector<WindowInfo> Driver::windows() const {
    std::vector<WindowInfo> out;
    const user::WindowSystem& ws = machine_.windows();
    const user::WindowTree& tree = ws.tree();
    // Takes itself as a parameter because a lambda cannot name itself. Each window is listed
    // before its children, which is what lets describe_windows() show nesting by indentation
    // alone.
    const auto visit = [&](auto&& self, HWND h, int depth) -> void {
        const user::Window* w = tree.find(h);
        if (w == nullptr) return;
        WindowInfo info;
        info.handle = h;
        info.depth = depth;
        info.class_name = w->window_class != nullptr ? w->window_class->name : std::string();
        info.title = w->text;
        info.rect = tree.screen_rect(h);
        info.visible = tree.is_visible(h);
        info.enabled = !tree.is_disabled(h);
        info.active = ws.activation().active() == h;
        info.owner = w->owner;
        info.task = w->task;
        info.task_name = task_name(w->task);
        out.push_back(std::move(info));
        const std::vector<HWND> children = w->children;
        for (HWND c : children) self(self, c, depth + 1);
    };
    for (HWND top : tree.top_levels()) visit(visit, top, 0);
    return out;
}

std::string Driver::describe_windows() const {
    std::string text;
    for (const WindowInfo& w : windows()) {
        text += std::string(static_cast<std::size_t>(w.depth) * 2, ' ') + hex(w.handle) + " class \"" + w.class_name +
                "\" title \"" + w.title + "\" rect (" + std::to_string(w.rect.left) + "," + std::to_string(w.rect.top) +
                ")-(" + std::to_string(w.rect.right) + "," + std::to_string(w.rect.bottom) + ")" +
                (w.visible ? " visible" : " hidden") + (w.enabled ? " enabled" : " disabled") +
                (w.active ? " active" : "") + " owner " + hex(w.owner) + " task " + hex(w.task) +
                (w.task_name.empty() ? "" : " " + w.task_name) + "\n";
    }
    return text;
}

// The first visible match ends the search. A hidden match is only remembered, the first one found,
// and returned when no visible window fits.
std::optional<HWND> Driver::find_window(std::string_view name) const {
    std::optional<HWND> hidden;
    for (const WindowInfo& w : windows()) {
        if (w.depth != 0 || !(same_text(w.title, name) || same_text(w.class_name, name))) continue;
        if (w.visible) return w.handle;
        if (!hidden) hidden = w.handle;
    }
    return hidden;
}

Outcome Driver::write_screen(const gdi::Framebuffer& framebuffer, const std::filesystem::path& file,
                             std::string_view window) {
    if (window.empty()) return display::write_screenshot(framebuffer, file);
    auto hwnd = find_window(window);
    if (!hwnd) return fail("screenshot: no window \"" + std::string(window) + "\"");
    // Cuts the window's rectangle out of the screen picture, so whatever lies over the window
    // appears in the file as well.
    return display::write_screenshot(framebuffer, gdi::Box::from_rect(machine_.windows().tree().screen_rect(*hwnd)),
                                     file);
}

Outcome Driver::screenshot(const std::filesystem::path& file, std::string_view window) {
    return write_screen(machine_.graphics().framebuffer(), file, window);
}

bool Driver::exit_windows() {
    if (session_over_) return true;
    if (!machine_.windows().end_session_from_host()) {
        // The session goes on after a refusal, so what the tasks drew while being asked is shown.
        present();
        return false;
    }
    // Waits for the tasks to finish before session_over_ is set, so true means that none is still
    // running.
    machine_.scheduler().join_all();
    session_over_ = true;
    return true;
}

void Driver::quit() {
    if (session_over_) return;
    // Must come before the join, which would otherwise wait for tasks that were never told to end.
    machine_.scheduler().end_session();
    machine_.scheduler().join_all();
    session_over_ = true;
}

} // namespace winsys::driver
