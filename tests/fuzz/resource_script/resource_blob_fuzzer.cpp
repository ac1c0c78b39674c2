// Arbitrary bytes as a resource blob. The checksum is made right first, so
// that the structure checks behind it are reached; a loaded table is then
// read through every view.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/kernel/resources/resource_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace winsys::resources;
    std::vector<std::uint8_t> blob(data, data + size);
    if (blob.size() >= kHeaderSize) {
        std::uint32_t length = static_cast<std::uint32_t>(blob.size());
        std::uint32_t crc = 0;
        for (int i = 0; i < 4; ++i) blob[8 + i] = static_cast<std::uint8_t>(length >> (8 * i));
        crc = blob_checksum(blob);
        for (int i = 0; i < 4; ++i) blob[kChecksumOffset + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
    auto table = ResourceTable::load(blob);
    if (!table) return 0;
    for (const auto& entry : table->entries()) {
        (void)table->menu(entry.name);
        (void)table->dialog(entry.name);
        (void)table->accelerators(entry.name);
        (void)table->icon(entry.name);
        (void)table->cursor(entry.name);
        (void)table->find(entry.type, entry.name);
    }
    char buffer[16];
    for (UINT id = 0; id < 64; ++id) (void)table->load_string(id, buffer, sizeof buffer);
    return 0;
}
