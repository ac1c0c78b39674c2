// A resource type or id: a 16-bit number or a name (ANSI bytes). Names are
// compared without regard to case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "winsys/win16_types.h"

namespace winsys::resources {

class ResourceName {
  public:
    ResourceName() : value_(WORD{0}) {}
    ResourceName(WORD id) : value_(id) {}
    ResourceName(std::string name) : value_(std::move(name)) {}
    ResourceName(const char* name) : value_(std::string(name)) {}

    // What the Win16 calls receive: MAKEINTRESOURCE(n) is the number n,
    // "#123" is the number 123, any other text is a name.
    static ResourceName from_win16(LPCSTR value);

    bool is_id() const { return std::holds_alternative<WORD>(value_); }
    WORD id() const { return is_id() ? std::get<WORD>(value_) : WORD{0}; }
    const std::string& name() const;

  private:
    std::variant<WORD, std::string> value_;
};

// Case-insensitive over the ANSI set.
bool names_equal(std::string_view a, std::string_view b);
bool operator==(const ResourceName& a, const ResourceName& b);

} // namespace winsys::resources
