// The sessions ORDOS2 started: each a task of the platform or a DOS box,
// numbered from 1 up, a number never given twice. Ended sessions wait in a
// queue in the order they ended (told by the task's end notice; sessions
// only found ended at one look queue in the order they started) until the
// caller collects them.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "winsys/windows.h"

namespace ordano::outside::ordos2 {

enum class SessionKind { task, dos_box };

struct Session {
    WORD number = 0;
    SessionKind kind = SessionKind::task;
    HINSTANCE instance = 0; // what WinExec gave
    HTASK task = 0;         // once a window of it was seen
    std::string program;    // as the caller named it
};

class SessionTable {
  public:
    // False once every number has been given.
    bool can_open() const { return last_number_ < 0xFFFF; }
    // The new session's number; nullopt when none is left.
    std::optional<WORD> open(Session session);
    // A session that runs (not yet seen ended).
    Session* find(WORD number);
    // Asks `running` about every session in start order; those that no
    // longer run leave the table and join the queue of ended sessions.
    void look(const std::function<bool(const Session&)>& running);
    // The sessions of a task that has just ended join the queue at once.
    void task_ended(HTASK task);
    // The oldest ended session not yet collected.
    std::optional<WORD> take_ended();
    const std::vector<Session>& running() const { return running_; }

  private:
    WORD last_number_ = 0;
    std::vector<Session> running_;
    std::deque<WORD> ended_;
};

} // namespace ordano::outside::ordos2
