// Writes the compiled blob as a C++ source: `const unsigned char SYMBOL[]`
// and `const std::size_t SYMBOL_size`, in the symbol's namespaces if it has any.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ordano::rc {

// An identifier, or identifiers joined by "::".
bool is_valid_symbol(std::string_view symbol);

std::string emit_cpp(std::span<const std::uint8_t> blob, std::string_view symbol, std::string_view source_name);

} // namespace ordano::rc
