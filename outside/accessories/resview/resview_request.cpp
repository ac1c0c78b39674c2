#include "outside/accessories/resview/resview_request.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace ordano::outside::resview {

namespace {

std::vector<std::string> words_of(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ') ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ') ++end;
        if (end > at) words.emplace_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

std::string lower(std::string word) {
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    return word;
}

std::optional<WORD> number_of(const std::string& text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value > 0xFFFF) return std::nullopt;
    return static_cast<WORD>(value);
}

ResourceKey key_of(const std::string& text) { return ResourceKey{text, number_of(text)}; }

std::optional<ViewKind> view_kind(const std::string& word) {
    if (word == "menu") return ViewKind::menu;
    if (word == "accel") return ViewKind::accelerators;
    if (word == "dialog") return ViewKind::dialog;
    if (word == "string") return ViewKind::string;
    if (word == "help") return ViewKind::help;
    if (word == "icon") return ViewKind::icon;
    if (word == "cursor") return ViewKind::cursor;
    return std::nullopt;
}

} // namespace

LPCSTR ResourceKey::as_resource() const { return number ? MAKEINTRESOURCE(*number) : text.c_str(); }

std::optional<ViewRequest> read_request(std::string_view command_line) {
    const std::vector<std::string> words = words_of(command_line);
    if (words.size() != 3) return std::nullopt;
    ViewRequest request;
    if (lower(words[0]) == "changeicon") {
        const auto kind = number_of(words[1]);
        const auto id = number_of(words[2]);
        if (!kind || !id) return std::nullopt;
        request.kind = ViewKind::change_icon;
        request.icon_kind = *kind;
        request.key = key_of(words[2]);
        return request;
    }
    const auto kind = view_kind(lower(words[1]));
    if (!kind) return std::nullopt;
    request.kind = *kind;
    request.module = words[0];
    request.key = key_of(words[2]);
    return request;
}

std::string_view kind_word(ViewKind kind) {
    switch (kind) {
    case ViewKind::menu: return "menu";
    case ViewKind::accelerators: return "accelerator table";
    case ViewKind::dialog: return "dialog";
    case ViewKind::string: return "string";
    case ViewKind::help: return "help topic";
    case ViewKind::icon: return "icon";
    case ViewKind::cursor: return "cursor";
    case ViewKind::change_icon: return "change-icon dialog";
    }
    return "resource";
}

} // namespace ordano::outside::resview
