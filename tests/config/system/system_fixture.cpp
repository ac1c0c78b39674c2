/*
 * Builds editor records from zeroed memory and unpacks a listing, NUL-terminated names closed by
 * an empty one, into a vector.
 */
#include "tests/config/system/system_fixture.h"

namespace ordano::testing {

config::EditorRecord editor(const std::string& name, const std::string& type_id, INT number) {
    config::EditorRecord record;
    // Zeroes padding too, so whole records can be compared with memcmp.
    std::memset(&record, 0, sizeof record);
    record.list = config::kListEditors;
    set_text(record.name, name);
    set_text(record.id.type_id, type_id);
    record.id.doc_type = number;
    return record;
}

SystemTablesTest::SystemTablesTest() { add_user("anna", kAnnaDirectory); }

std::vector<std::string> SystemTablesTest::names(INT list) {
    WORD size = 0;
    // The size query returns FALSE even when it succeeds; an empty list still needs 1 byte.
    EXPECT_FALSE(get_list(list, nullptr, &size));
    std::vector<char> buffer(size);
    EXPECT_TRUE(get_list(list, buffer.data(), &size));
    std::vector<std::string> listed;
    for (const char* name = buffer.data(); *name != '\0'; name += std::strlen(name) + 1) listed.emplace_back(name);
    return listed;
}

} // namespace ordano::testing
