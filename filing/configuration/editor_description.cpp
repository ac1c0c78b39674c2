/*
 * Fetches one record of the editors table by type key and returns its name field.
 */
#include "filing/configuration/editor_description.h"

#include <array>
#include <cstring>

namespace ordano::filing {

namespace {

constexpr int kEditorNameOffset = 2;
constexpr int kEditorNameWidth = 40;

} // namespace

std::optional<std::string> editor_description(const ConfigurationFunctions& functions, const TypeKey& key) {
    if (!functions.bound()) return std::nullopt;
    // Room beyond the record as the table defines it, should it grow.
    std::array<char, 2048> record{};
    if (!functions.table_empty(kEditorsList, record.data())) return std::nullopt;
    // table_get takes nothing but the record, so the key goes into the emptied record first.
    std::memcpy(record.data() + kEditorTypeKeyOffset, &key, sizeof(TypeKey));
    if (!functions.table_get(record.data())) return std::nullopt;
    const char* name = record.data() + kEditorNameOffset;
    // strnlen stops at the field's width, as a full name may lack a terminator.
    return std::string(name, strnlen(name, kEditorNameWidth));
}

} // namespace ordano::filing
