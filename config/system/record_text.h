// The text form of a record as a line of a system-table file:
//   48:name=Letter:id=LETTER:docstruct=f:...:
// The first item is the number of the record's type key (-3 without one); the
// type key field itself is written as its type_id. Values holding a double
// quote or ":" are quoted, with inner double quotes doubled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/system/field_types.h"

namespace ordano::config {

// The field texts of a line, in the list's field order, ready for the fields'
// from-text operations: missing keys give empty texts (the cleared values), and
// the first item is joined to the type key's text.
std::vector<std::string> field_texts_of_line(const ListSpec& list, std::string_view line);
void record_from_line(const ListSpec& list, std::string_view line, RecordBytes record);

// The logical line, without a line end.
std::string record_line(const ListSpec& list, ConstRecordBytes record);
// The physical lines of a logical line: at most 78 characters each, breaks
// placed before the last ":" that fits and marked by a backslash; CR LF ends.
std::string wrap_record_line(std::string_view line);

} // namespace ordano::config
