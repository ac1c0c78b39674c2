// The conversion tables of the file "convtab" in the system directory: one
// 256-byte character mapping per document format, read once and kept, with
// a current position for the SFFMT functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/system/conversion_table_text.h"

namespace ordano::config {

struct ConversionEntry {
    char format[25]; // at most 24 characters and a NUL
    ConversionTable table;
};

// The entries of a "convtab" text (as text mode reads it): every logical line
// not beginning with "#" gives one, at most `limit` of them.
std::vector<ConversionEntry> parse_convtab(std::string_view text, std::optional<std::size_t> limit = {});

class ConversionTables {
  public:
    // Each loads the file when needed; false when there is no table.
    bool first();
    bool next();
    bool find(std::string_view format);
    // The entry at the position, into either output (25 and 256 bytes).
    bool get(char* format, BYTE* table);
    bool loaded() const { return loaded_; }

  private:
    bool load();

    bool loaded_ = false;
    std::optional<std::size_t> entry_count_; // counted once per session
    std::vector<ConversionEntry> entries_;
    int position_ = -1;
};

} // namespace ordano::config
