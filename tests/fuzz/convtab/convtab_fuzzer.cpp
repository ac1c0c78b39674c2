// The reader of "convtab" over arbitrary text: every entry has a terminated
// name, and a table's text form reads back as the same table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "config/system/conversion_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ordano::config;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const ConversionEntry& entry : parse_convtab(text)) {
        if (std::memchr(entry.format, '\0', sizeof entry.format) == nullptr) std::abort();
        if (parse_conversion_table(format_conversion_table(entry.table)) != entry.table) std::abort();
    }
    if (parse_convtab(text, 1).size() > 1) std::abort();
    return 0;
}
