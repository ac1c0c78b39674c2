// The four operations of each field type of the system tables, on the bytes
// of a record: clear (the value that matches anything), match (a key's value
// against a stored one), and the text forms used in files and record images.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "config/system/list_layout.h"
#include "shared/object_reference.h"

namespace ordano::config {

using RecordBytes = std::span<std::uint8_t>;
using ConstRecordBytes = std::span<const std::uint8_t>;

void clear_field(const FieldSpec& field, RecordBytes record);
bool field_matches(const FieldSpec& field, ConstRecordBytes key, ConstRecordBytes stored);
std::string field_to_text(const FieldSpec& field, ConstRecordBytes record);
void field_from_text(const FieldSpec& field, std::string_view text, RecordBytes record);

// Every field of the list cleared and the list index set.
void clear_record(const ListSpec& list, RecordBytes record);
bool record_matches(const ListSpec& list, ConstRecordBytes key, ConstRecordBytes stored);

// Two type keys denote the same type: equal type_ids when both are set
// (numbers not compared), else equal numbers.
bool same_type(const TypeKey& first, const TypeKey& second);

// The number text form: every digit in order, negative when a "-" occurs anywhere.
INT number_from_text(std::string_view text);

// A NUL-terminated text of at most `max_length` characters at the start of `bytes`.
std::string_view bounded_text(const void* bytes, std::size_t max_length);

} // namespace ordano::config
