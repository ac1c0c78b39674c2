#include "hooks/application_entries.h"

#include <algorithm>
#include <cctype>

namespace ordano::hooks {

std::array<char, kProgramNameBytes> program_name(std::string_view path) {
    const std::size_t cut = path.find_last_of("\\/:");
    if (cut != std::string_view::npos) path.remove_prefix(cut + 1);
    std::array<char, kProgramNameBytes> name{};
    std::copy_n(path.begin(), std::min(path.size(), kProgramNameBytes - 1), name.begin());
    return name;
}

ApplicationEntry& ApplicationEntries::add(ApplicationEntry entry) {
    // Handles wrap past 0xFFFF; one still in use is passed over.
    do {
        entry.handle = next_handle_++;
        if (next_handle_ == 0) next_handle_ = 1;
    } while (entry.handle == 0 || find(entry.handle) != nullptr);
    entries_.push_back(entry);
    return entries_.back();
}

void ApplicationEntries::remove(WORD handle) {
    std::erase_if(entries_, [&](const ApplicationEntry& e) { return e.handle == handle; });
}

ApplicationEntry* ApplicationEntries::find(WORD handle) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const ApplicationEntry& e) { return e.handle == handle; });
    return it == entries_.end() ? nullptr : &*it;
}

namespace {

template <typename Entries, typename Test>
auto* first_where(Entries& entries, HWND window, Test test) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const ApplicationEntry& e) { return e.window == window && test(e); });
    return it == entries.end() ? nullptr : &*it;
}

} // namespace

ApplicationEntry* ApplicationEntries::first_of(HWND window) {
    return first_where(entries_, window, [](const ApplicationEntry&) { return true; });
}

ApplicationEntry* ApplicationEntries::reusable(HWND window) {
    return first_where(entries_, window, [](const ApplicationEntry& e) { return e.has(kReportsMinimize | kReleased); });
}

ApplicationEntry* ApplicationEntries::minimize_reporter(HWND window) {
    return first_where(entries_, window,
                       [](const ApplicationEntry& e) { return e.has(kReportsMinimize) && !e.has(kReleased); });
}

ApplicationEntry* ApplicationEntries::to_remove(HWND window, bool remove, bool released) {
    if (released) return reusable(window);
    if (remove) return first_of(window);
    return minimize_reporter(window);
}

bool ApplicationEntries::any_released() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const ApplicationEntry& e) { return e.has(kReleased); });
}

std::size_t ApplicationEntries::count_of(HWND window) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const ApplicationEntry& e) { return e.window == window; }));
}

const ApplicationEntry* ApplicationEntries::of_program(std::string_view path) const {
    const auto wanted = program_name(path);
    if (wanted[0] == '\0') return nullptr;
    const auto same = [&](const ApplicationEntry& e) {
        for (std::size_t i = 0; i < kProgramNameBytes; ++i) {
            if (std::toupper(static_cast<unsigned char>(e.program[i])) !=
                std::toupper(static_cast<unsigned char>(wanted[i])))
                return false;
            if (e.program[i] == '\0') return true;
        }
        return true;
    };
    auto it = std::find_if(entries_.begin(), entries_.end(), same);
    return it == entries_.end() ? nullptr : &*it;
}

const ApplicationEntry* ApplicationEntries::after(WORD cursor) const {
    if (cursor == 0) return entries_.empty() ? nullptr : &entries_.front();
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const ApplicationEntry& e) { return e.handle == cursor; });
    if (it == entries_.end() || ++it == entries_.end()) return nullptr;
    return &*it;
}

std::vector<WORD> ApplicationEntries::handles_of(HWND window) const {
    std::vector<WORD> handles;
    for (const ApplicationEntry& e : entries_)
        if (e.window == window) handles.push_back(e.handle);
    return handles;
}

} // namespace ordano::hooks
