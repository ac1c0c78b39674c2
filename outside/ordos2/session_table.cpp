#include "outside/ordos2/session_table.h"

#include <algorithm>

namespace ordano::outside::ordos2 {

std::optional<WORD> SessionTable::open(Session session) {
    if (!can_open()) return std::nullopt;
    session.number = ++last_number_;
    running_.push_back(std::move(session));
    return running_.back().number;
}

Session* SessionTable::find(WORD number) {
    auto it = std::find_if(running_.begin(), running_.end(), [&](const Session& s) { return s.number == number; });
    return it == running_.end() ? nullptr : &*it;
}

void SessionTable::look(const std::function<bool(const Session&)>& running) {
    std::erase_if(running_, [&](const Session& s) {
        if (running(s)) return false;
        ended_.push_back(s.number);
        return true;
    });
}

void SessionTable::task_ended(HTASK task) {
    if (task == 0) return;
    look([&](const Session& s) { return s.task != task; });
}

std::optional<WORD> SessionTable::take_ended() {
    if (ended_.empty()) return std::nullopt;
    const WORD number = ended_.front();
    ended_.pop_front();
    return number;
}

} // namespace ordano::outside::ordos2
