// The five lists of the system tables: section names, files, scopes and the
// field table (key, type, offset, size) of each list's records.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "config/system/system_records.h"

namespace ordano::config {

enum class FieldType { character, number, text, type_key, extension_list, conversion_table };

struct FieldSpec {
    std::string_view key;   // in the file, lower case
    FieldType type;
    std::size_t offset;     // from the start of the record
    std::size_t max_length; // text: characters without the NUL
};

enum class ListScope { system, user };
enum class ListFile { ordano_ini, doc };

struct ListSpec {
    INT index;
    std::string_view section; // "[USER]" ...
    ListFile file;
    ListScope scope;
    std::size_t record_size;
    std::span<const FieldSpec> fields; // the first is the record's name
};

// Null for an index that names no list.
const ListSpec* find_list(INT index);
std::span<const ListSpec> all_lists();

// The list whose section header is exactly `line`.
std::optional<INT> list_of_section(std::string_view line);

// The type key field of the list, if it has one.
const FieldSpec* type_key_field(const ListSpec& list);

} // namespace ordano::config
