#include "filing/store/store_path.h"

#include <array>
#include <cctype>

#include "winsys/dos/crt/crt_dos.h"
#include "winsys/windows.h"

namespace ordano::filing {

namespace {

bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

std::size_t last_separator(std::string_view path) {
    std::size_t at = path.find_last_of('\\');
    if (at == std::string_view::npos && path.size() >= 2 && path[1] == ':' && is_letter(path[0])) return 1;
    return at;
}

const std::array<unsigned char, 256>& upper_table() {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<unsigned char>(i);
        AnsiUpperBuff(reinterpret_cast<LPSTR>(t.data() + 1), 255);
        return t;
    }();
    return table;
}

} // namespace

bool is_drive_root(std::string_view path) {
    return path.size() == 3 && is_letter(path[0]) && path[1] == ':' && path[2] == '\\';
}

bool is_bare_drive(std::string_view path) {
    return path.size() == 2 && is_letter(path[0]) && path[1] == ':';
}

Outcome<std::string> within_limit(std::string path) {
    if (path.size() > kMaxPathLength) return failure(MessageId::path_too_long);
    return path;
}

Outcome<std::string> append_component(std::string_view path, std::string_view component) {
    std::string joined(path);
    if (!joined.empty() && !is_drive_root(joined)) joined += '\\';
    joined += component;
    return within_limit(std::move(joined));
}

std::string_view last_component(std::string_view path) {
    std::size_t at = last_separator(path);
    return at == std::string_view::npos ? path : path.substr(at + 1);
}

std::string remove_last_component(std::string_view path) {
    std::size_t at = last_separator(path);
    if (at == std::string_view::npos) return {};
    std::string parent(path.substr(0, at));
    if (is_bare_drive(parent)) parent += '\\';
    return parent;
}

Outcome<std::string> replace_last_component(std::string_view path, std::string_view from_path) {
    return append_component(remove_last_component(path), last_component(from_path));
}

std::string_view extension_of(std::string_view path) {
    std::string_view name = last_component(path);
    std::size_t dot = name.find('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
}

bool has_extension(std::string_view path, std::string_view extension) {
    return same_text_ignoring_case(extension_of(path), extension);
}

bool is_header_path(std::string_view path) { return has_extension(path, "HDR"); }

std::string remove_extension(std::string_view path) {
    std::string_view name = last_component(path);
    std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return std::string(path);
    return std::string(path.substr(0, path.size() - name.size() + dot));
}

Outcome<std::string> set_extension(std::string_view path, std::string_view extension) {
    std::string result = remove_extension(path);
    result += '.';
    result += extension;
    return within_limit(std::move(result));
}

std::string base_name(std::string_view path) { return remove_extension(last_component(path)); }

int drive_index_of(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':' && is_letter(path[0]))
        return std::toupper(static_cast<unsigned char>(path[0])) - 'A';
    return winsys::crt::_getdrive() - 1;
}

bool on_network_drive(std::string_view path) { return GetDriveType(drive_index_of(path)) == DRIVE_REMOTE; }
bool on_removable_drive(std::string_view path) { return GetDriveType(drive_index_of(path)) == DRIVE_REMOVABLE; }

bool drive_answers(std::string_view path) {
    winsys::crt::diskfree_t space{};
    return winsys::crt::_dos_getdiskfree(static_cast<unsigned>(drive_index_of(path) + 1), &space) == 0;
}

std::string to_dos_form(std::string_view windows_text) {
    std::string text(windows_text);
    AnsiUpperBuff(text.data(), static_cast<UINT>(text.size()));
    AnsiToOemBuff(text.data(), text.data(), static_cast<UINT>(text.size()));
    return text;
}

std::string to_windows_form(std::string_view oem_text) {
    std::string text(oem_text);
    OemToAnsiBuff(text.data(), text.data(), static_cast<UINT>(text.size()));
    return text;
}

bool is_plain_dos_name(std::string_view name) {
    if (name == "." || name == "..") return false;
    // A wildcard makes it a pattern: a DOS call would take it as many names.
    return name.find_first_of(":\\/*?") == std::string_view::npos;
}

bool same_text_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto& upper = upper_table();
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper[static_cast<unsigned char>(a[i])] != upper[static_cast<unsigned char>(b[i])]) return false;
    }
    return true;
}

} // namespace ordano::filing
