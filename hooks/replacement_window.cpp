#include "hooks/replacement_window.h"

#include <algorithm>
#include <array>

namespace ordano::hooks {

namespace {

bool could_be_main(const ListedWindow& w) {
    return w.parent == 0 && w.has_menu && (w.class_name.empty() || w.class_name.front() != '#');
}

BOOL CALLBACK list_one(HWND hwnd, LPARAM lparam) {
    auto& list = *reinterpret_cast<std::vector<ListedWindow>*>(lparam);
    std::array<char, 64> name{};
    GetClassName(hwnd, name.data(), static_cast<int>(name.size()));
    list.push_back(ListedWindow{hwnd, GetParent(hwnd), GetWindowTask(hwnd), GetMenu(hwnd) != 0, name.data()});
    return TRUE;
}

} // namespace

HWND find_replacement(std::span<const ListedWindow> list, HWND destroyed, BYTE application_type, HTASK desktop_task) {
    const auto self = std::find_if(list.begin(), list.end(), [&](const ListedWindow& w) { return w.window == destroyed; });
    if (self == list.end()) return 0;
    for (const ListedWindow& w : list)
        if (w.window != destroyed && w.task == self->task && could_be_main(w)) return w.window;
    if (self->has_menu || application_type == 'D') return 0;
    for (auto it = std::make_reverse_iterator(self); it != list.rend(); ++it)
        if (could_be_main(*it)) return it->task == desktop_task ? 0 : it->window;
    return 0;
}

std::vector<ListedWindow> listed_windows() {
    std::vector<ListedWindow> list;
    EnumWindows(list_one, reinterpret_cast<LPARAM>(&list));
    return list;
}

} // namespace ordano::hooks
