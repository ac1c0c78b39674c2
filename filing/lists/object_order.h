// How object lists choose and order their entries: the list entry, the two
// orders (by name, by kind), the name conditions and the wildcard match.
#pragma once

#include <string_view>

#include "shared/object_reference.h"

namespace ordano::filing {

#pragma pack(push, 1)
// The first five fields have the widths and order of the object reference.
struct ObjectListEntry {
    char contents[13];
    char type_id[15];
    INT doc_type;
    char header_name[13];
    INT icon_id;
    char obj_name[25];
};
#pragma pack(pop)
static_assert(sizeof(ObjectListEntry) == 70);
constexpr std::size_t kReferencePrefix = 45; // contents .. icon_id

constexpr char kOrderByKind = 'k';

// The list's one order: by kind for 'k', else by name ignoring case; ties
// are broken by the name with case and then by the header name, so that the
// order is the same every time and paging by it meets every entry once.
bool ordered_before(const ObjectListEntry& a, const ObjectListEntry& b, char order);

// Conditions '1' to '8' on the object name; a null or empty text accepts all.
bool passes_name_condition(std::string_view name, char condition, const char* text);

// "?" any one character, "*" any run; other pattern characters must equal the
// name's character as it is or turned into lower case.
bool wildcard_match(std::string_view pattern, std::string_view name);

} // namespace ordano::filing
