// Module names: upper case, compared without regard to case, and usable as a
// template argument so that code shared by two modules can be bound to each
// name at compile time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace winsys::modules {

template <std::size_t N>
struct ModuleName {
    char chars[N] = {};
    constexpr ModuleName(const char (&text)[N]) { std::copy_n(text, N, chars); }
    constexpr std::string_view view() const { return {chars, N - 1}; }
};

// ASCII upper case: module names are plain identifiers.
std::string upper_name(std::string_view name);
bool names_equal(std::string_view a, std::string_view b);

// "C:\DIR\MYLIB.DLL" -> "MYLIB": the base name without extension.
std::string_view base_name(std::string_view path);
std::string_view file_part(std::string_view path);

} // namespace winsys::modules
