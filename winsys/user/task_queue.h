// A task's message queue: messages posted to it, messages other tasks sent
// it and wait on, the sent messages it is answering now, its quit request.
#pragma once

#include "winsys/user/user_types.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace winsys::user {

// A message sent from one task to a window of another, until answered.
struct SentMessage {
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
    HTASK sender = 0;
    LRESULT result = 0;
    bool replied = false; // the sender may go on
};

struct TaskQueue {
    HTASK task = 0;
    std::deque<MSG> posted;
    std::deque<MSG> converted; // input already made into messages, not yet taken
    std::deque<std::shared_ptr<SentMessage>> inbox;
    // The messages being handled now, innermost last; null for a send within
    // the task (InSendMessage is false there).
    std::vector<std::shared_ptr<SentMessage>> answering;
    bool quit_posted = false;
    int sends_waiting = 0; // sends to other tasks this task waits on
    int quit_code = 0;
    bool session_quit = false; // a wait told us the session ends
    DWORD message_time = 0;    // GetMessageTime
    POINT message_pos{};       // GetMessagePos
    // The digits typed on the numeric keypad while Alt is held, so far.
    std::string keypad_code;
};

} // namespace winsys::user
