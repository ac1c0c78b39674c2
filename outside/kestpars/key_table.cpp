#include "outside/kestpars/key_table.h"

#include <algorithm>
#include <cctype>

#include "outside/kestpars/parser_messages.h"

namespace ordano::outside::kestpars {

namespace {

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// One or two hex digits, 1 to FF.
std::optional<BYTE> hex_byte(std::string_view s) {
    s = trimmed(s);
    if (s.empty() || s.size() > 2) return std::nullopt;
    unsigned value = 0;
    for (char c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                       ? c - '0'
                                                       : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10);
    }
    if (value == 0) return std::nullopt;
    return static_cast<BYTE>(value);
}

// Names are what a command can write between braces: no blanks, and none
// of the characters the brace syntax itself uses.
bool valid_name(std::string_view name) {
    if (name.empty()) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= ' ' || c == '{' || c == '}' || c == '+' || c == '=' || c == ',' || c == ';' || c == '$' ||
               c == '?';
    });
}

} // namespace

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

const NamedKey* KeyTable::find(std::string_view name) const {
    auto it = std::find_if(keys_.begin(), keys_.end(), [&](const NamedKey& k) { return same_name(k.name, name); });
    return it == keys_.end() ? nullptr : &*it;
}

winsys::Result<KeyTable, WORD> parse_key_table(std::string_view text) {
    std::vector<NamedKey> keys;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (const std::size_t comment = line.find(';'); comment != std::string_view::npos)
            line = line.substr(0, comment);
        line = trimmed(line);
        if (line.empty() || line == "\x1A") continue; // a DOS editor's end-of-file mark
        const std::size_t equals = line.find('=');
        const std::size_t comma = line.find(',', equals == std::string_view::npos ? 0 : equals);
        if (equals == std::string_view::npos || comma == std::string_view::npos) return winsys::fail(kKeyTableBadLine);
        const std::string_view name = trimmed(line.substr(0, equals));
        const auto vk = hex_byte(line.substr(equals + 1, comma - equals - 1));
        const auto scan = hex_byte(line.substr(comma + 1));
        if (!valid_name(name) || !vk || !scan) return winsys::fail(kKeyTableBadLine);
        if (std::any_of(keys.begin(), keys.end(), [&](const NamedKey& k) { return same_name(k.name, name); }))
            return winsys::fail(kKeyTableBadLine);
        keys.push_back(NamedKey{std::string(name), *vk, *scan});
    }
    if (keys.empty()) return winsys::fail(kKeyTableEmpty);
    return KeyTable(std::move(keys));
}

} // namespace ordano::outside::kestpars
