/*
 * Decides which entries an object list takes and in what sequence they stand. For 'k' two entries
 * are compared by kind first, and a tie falls through to the name comparison; any other order goes
 * straight to names. The name filter compares through lstrcmp or hands pattern and name to the
 * wildcard matcher. Nothing here keeps state between calls.
 */
#include "filing/lists/object_order.h"

#include <cstring>
#include <string>

#include "winsys/windows.h"

namespace ordano::filing {

namespace {

int by_name(const ObjectListEntry& a, const ObjectListEntry& b) {
    if (int c = lstrcmpi(a.obj_name, b.obj_name)) return c;
    if (int c = lstrcmp(a.obj_name, b.obj_name)) return c;
    return std::strcmp(a.header_name, b.header_name);
}

bool first_levels(INT doc_type) { return doc_type >= 1 && doc_type <= 6; }

// When both entries have a type id, it alone decides. Otherwise doc types 6 down to 1 come first,
// then DOS directories, then other types in ascending order, and DOS files last: 5 stands before
// 2. Zero leaves the decision to the names.
int by_kind(const ObjectListEntry& a, const ObjectListEntry& b) {
    if (a.type_id[0] != '\0' && b.type_id[0] != '\0') {
        if (int c = lstrcmp(a.type_id, b.type_id)) return c;
        return 0;
    }
    INT da = a.doc_type, db = b.doc_type;
    if (da == db) return 0;
    if (first_levels(da) && first_levels(db)) return da > db ? -1 : 1;
    if (first_levels(da)) return -1;
    if (first_levels(db)) return 1;
    if (da == kDocTypeDosDirectory) return -1;
    if (db == kDocTypeDosDirectory) return 1;
    if (da == kDocTypeDosFile) return 1;
    if (db == kDocTypeDosFile) return -1;
    return da < db ? -1 : 1;
}

} // namespace

bool ordered_before(const ObjectListEntry& a, const ObjectListEntry& b, char order) {
    if (order == kOrderByKind) {
        if (int c = by_kind(a, b)) return c < 0;
    }
    return by_name(a, b) < 0;
}

bool passes_name_condition(std::string_view name, char condition, const char* text) {
    // Tested before the condition, so an unknown condition rejects a name only when there is a
    // text.
    if (text == nullptr || text[0] == '\0') return true;
    std::string subject(name);
    switch (condition) {
    case '1': return lstrcmp(subject.c_str(), text) > 0;
    case '2': return lstrcmp(subject.c_str(), text) < 0;
    case '3': return lstrcmp(subject.c_str(), text) >= 0;
    case '4': return lstrcmp(subject.c_str(), text) <= 0;
    case '5': return lstrcmp(subject.c_str(), text) == 0;
    case '6': return lstrcmp(subject.c_str(), text) != 0;
    case '7': return wildcard_match(text, subject);
    case '8': return !wildcard_match(text, subject);
    default: return false;
    }
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
    // A pattern character matches the name's character as it is or turned
    // into lower case: small letters in the pattern match either case.
    std::string lowered(name);
    AnsiLowerBuff(lowered.data(), static_cast<UINT>(lowered.size()));
    auto same = [&](std::size_t p, std::size_t n) {
        return pattern[p] == '?' || pattern[p] == name[n] || pattern[p] == lowered[n];
    };
    // Greedy with one step back to the last "*": the same answers as trying
    // every position by recursion, without its cost.
    std::size_t p = 0, n = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (n < lowered.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && same(p, n)) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            // The last "*" takes one more character and matching restarts behind it. With "*ab"
            // and "aab", "b" fails on the second "a", so `resume` becomes 1 and "ab" then matches
            // to the end.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

} // namespace ordano::filing
