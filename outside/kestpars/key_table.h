// The key table (KESTPARS.KEY beside the library's file): the names a
// command's keys may use in braces, each with its virtual key and set-1
// scan code. One entry a line, "Name = virtual key, scan code" in hex;
// ';' starts a comment; names are compared without regard to case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "winsys/base/context/result.h"
#include "winsys/win16_types.h"

namespace ordano::outside::kestpars {

struct NamedKey {
    std::string name;
    BYTE virtual_key = 0;
    BYTE scan_code = 0;
};

class KeyTable {
  public:
    KeyTable() = default;
    explicit KeyTable(std::vector<NamedKey> keys) : keys_(std::move(keys)) {}

    const NamedKey* find(std::string_view name) const;
    const std::vector<NamedKey>& keys() const { return keys_; }

  private:
    std::vector<NamedKey> keys_;
};

// 477 when the text holds no entry, 479 for a line that is not an entry, a
// comment or blank (a repeated name, a value of 0 or above FF included).
winsys::Result<KeyTable, WORD> parse_key_table(std::string_view text);

// Compares two names as DOS and menus do: without regard to ASCII case.
bool same_name(std::string_view a, std::string_view b);

} // namespace ordano::outside::kestpars
