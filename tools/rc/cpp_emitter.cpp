#include "tools/rc/cpp_emitter.h"

#include <cctype>
#include <vector>

namespace ordano::rc {
namespace {

std::vector<std::string_view> split_symbol(std::string_view symbol) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t sep = symbol.find("::", start);
        parts.push_back(symbol.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start));
        if (sep == std::string_view::npos) return parts;
        start = sep + 2;
    }
}

bool is_identifier(std::string_view word) {
    if (word.empty() || std::isdigit(static_cast<unsigned char>(word[0]))) return false;
    for (char c : word)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

} // namespace

bool is_valid_symbol(std::string_view symbol) {
    for (std::string_view part : split_symbol(symbol))
        if (!is_identifier(part)) return false;
    return true;
}

std::string emit_cpp(std::span<const std::uint8_t> blob, std::string_view symbol, std::string_view source_name) {
    std::vector<std::string_view> parts = split_symbol(symbol);
    std::string name(parts.back());
    parts.pop_back();

    std::string printable;
    for (char c : source_name) printable.push_back(std::isprint(static_cast<unsigned char>(c)) ? c : '?');

    std::string out = "// Compiled by ordano-rc from " + printable + "; do not edit.\n#include <cstddef>\n\n";
    for (std::string_view ns : parts) out += "namespace " + std::string(ns) + " {\n";
    out += "extern const unsigned char " + name + "[];\n";
    out += "extern const std::size_t " + name + "_size;\n";
    out += "alignas(4) const unsigned char " + name + "[] = {";
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < blob.size(); ++i) {
        out += (i % 16 == 0) ? "\n    " : " ";
        out += "0x";
        out += kHex[blob[i] >> 4];
        out += kHex[blob[i] & 0x0F];
        out += ",";
    }
    out += "\n};\n";
    out += "const std::size_t " + name + "_size = sizeof(" + name + ");\n";
    for (std::size_t i = parts.size(); i > 0; --i) out += "} // namespace " + std::string(parts[i - 1]) + "\n";
    return out;
}

} // namespace ordano::rc
