// The key table reader on any bytes: it fails with its own messages only,
// and a table it reads writes back into text that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "outside/kestpars/key_table.h"
#include "outside/kestpars/parser_messages.h"

using namespace ordano::outside::kestpars;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto table = parse_key_table(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!table) {
        if (table.error() != kKeyTableEmpty && table.error() != kKeyTableBadLine) std::abort();
        return 0;
    }
    if (table->keys().empty()) std::abort();
    std::string text;
    for (const NamedKey& key : table->keys()) {
        if (key.virtual_key == 0 || key.scan_code == 0 || key.name.empty()) std::abort();
        if (table->find(key.name) != &key) std::abort(); // names are unique, whatever their case
        char line[32];
        std::snprintf(line, sizeof line, " = %X, %X\r\n", key.virtual_key, key.scan_code);
        text += key.name + line;
    }
    auto again = parse_key_table(text);
    if (!again || again->keys().size() != table->keys().size()) std::abort();
    for (std::size_t i = 0; i < table->keys().size(); ++i) {
        const NamedKey& a = table->keys()[i];
        const NamedKey& b = again->keys()[i];
        if (a.name != b.name || a.virtual_key != b.virtual_key || a.scan_code != b.scan_code) std::abort();
    }
    return 0;
}
