/*
 * Treats a table record as raw bytes and uses each field's type, offset and length to clear,
 * compare, print or parse it. The record functions apply the field functions across a list.
 * Clearing and matching belong together: the values clear_field stores are the ones field_matches
 * accepts as "anything" in a key, so a search starts from a cleared record with the wanted fields
 * filled in. The text forms are built to read back to the same values, so a change to a writer
 * needs the same change in its reader.
 */
#include "config/system/field_types.h"

#include <algorithm>
#include <cstring>

#include "config/system/conversion_table_text.h"
#include "winsys/windows.h"

namespace ordano::config {

namespace {

// Stands for "no number" in a type key. Together with an empty type_id it is the cleared key, so
// clearing, matching and the text form must agree on it.
constexpr INT kNoTypeNumber = -3;

// Copies the bytes instead of casting a pointer, so fields need no alignment. The offset is not
// checked: the whole value must lie inside the record.
template <typename T>
T read_at(ConstRecordBytes record, std::size_t offset) {
    T value;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

template <typename T>
void write_at(RecordBytes record, std::size_t offset, const T& value) {
    std::memcpy(record.data() + offset, &value, sizeof value);
}

// The destination must have room for max_length + 1 bytes. They are zeroed first, which supplies
// the NUL and leaves nothing of a longer earlier text.
void store_text(char* destination, std::size_t max_length, std::string_view text) {
    std::memset(destination, 0, max_length + 1);
    // find gives npos when there is no NUL, and min then picks max_length.
    text = text.substr(0, std::min(max_length, text.find('\0')));
    std::memcpy(destination, text.data(), text.size());
}

// Splits at the last comma, so a type_id may contain commas itself: "A,B,7" gives "A,B" and 7.
// Without a comma the whole text is the type_id and the number is kNoTypeNumber.
TypeKey type_key_from_text(std::string_view text) {
    TypeKey key{};
    std::size_t comma = text.rfind(',');
    std::string_view id = comma == std::string_view::npos ? text : text.substr(0, comma);
    store_text(key.type_id, sizeof key.type_id - 1, id);
    key.doc_type = comma == std::string_view::npos ? kNoTypeNumber : number_from_text(text.substr(comma + 1));
    return key;
}

std::string type_key_to_text(const TypeKey& key) {
    std::string text(bounded_text(key.type_id, sizeof key.type_id - 1));
    // A type_id with a comma gets its number even when that is kNoTypeNumber. Otherwise "A,B"
    // would read back as type_id "A" with the number 0 taken from "B".
    if (key.doc_type != kNoTypeNumber || text.find(',') != std::string::npos)
        text += "," + std::to_string(key.doc_type);
    return text;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

using ExtensionList = std::array<ExtensionEntry, kExtensionCount>;

// Reads pairs of extension and icon number: "TXT,5,DOC,-2" gives TXT with 5 and DOC with -2.
// Blanks inside an extension are dropped and characters after the third ignored; a missing number
// stays 0.
ExtensionList extensions_from_text(std::string_view text) {
    ExtensionList list{};
    std::size_t stored = 0;
    std::size_t position = 0;
    auto next_token = [&]() -> std::string_view {
        std::size_t comma = text.find(',', position);
        std::string_view token = text.substr(position, comma == std::string_view::npos ? text.npos : comma - position);
        // One past the size marks the end of the text. A trailing comma leaves the position equal
        // to the size instead, which still yields one empty token.
        position = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
        return token;
    };
    // Counts the pairs read, including those not kept, so `stored` cannot run past the list.
    for (int read = 0; read < kExtensionCount && position <= text.size(); ++read) {
        ExtensionEntry entry{};
        std::size_t length = 0;
        for (char c : next_token())
            if (!is_blank(c) && c != '\0' && length < 3) entry.extension[length++] = c;
        // Read as the number fields are, so that a negative one reads back.
        if (position <= text.size()) entry.icon_id = number_from_text(next_token());
        // An entry without an extension never matches: it is not kept, so the
        // text form (which writes only the others) reads back the same.
        if (length != 0) list[stored++] = entry;
    }
    return list;
}

// Empty slots are skipped wherever they stand, so reading the text back moves the kept entries to
// the front.
std::string extensions_to_text(const ExtensionList& list) {
    std::string text;
    for (const ExtensionEntry& entry : list) {
        std::string_view extension = bounded_text(entry.extension, 3);
        if (extension.empty()) continue;
        if (!text.empty()) text += ',';
        text += extension;
        text += ',' + std::to_string(entry.icon_id);
    }
    return text;
}

bool extension_listed(std::string_view extension, const ExtensionList& stored) {
    std::string wanted(extension);
    return std::any_of(stored.begin(), stored.end(), [&](const ExtensionEntry& entry) {
        // The field need not end in a NUL when it holds three characters, and lstrcmpi needs one,
        // so both sides are copied into strings. The comparison ignores case.
        std::string candidate(bounded_text(entry.extension, 3));
        return !candidate.empty() && lstrcmpi(candidate.c_str(), wanted.c_str()) == 0;
    });
}

} // namespace

// The length is capped, so a field filled to the last character needs no NUL. The view points into
// the caller's bytes and is valid only as long as they are.
std::string_view bounded_text(const void* bytes, std::size_t max_length) {
    const char* text = static_cast<const char*>(bytes);
    return {text, strnlen(text, max_length)};
}

// Characters other than digits and "-" are skipped: "12a-3" gives -123 and a text without digits
// gives 0. Too large a number wraps, so 65537 becomes 1.
INT number_from_text(std::string_view text) {
    WORD value = 0; // wraps as the 16-bit number does
    bool negative = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') value = static_cast<WORD>(value * 10 + (c - '0'));
        else if (c == '-') negative = true;
    }
    if (negative) value = static_cast<WORD>(-value);
    return static_cast<INT>(value);
}

bool same_type(const TypeKey& first, const TypeKey& second) {
    std::string_view first_id = bounded_text(first.type_id, sizeof first.type_id - 1);
    std::string_view second_id = bounded_text(second.type_id, sizeof second.type_id - 1);
    // With both type_ids set the numbers play no part: "A" with 5 equals "A" with 9. If either is
    // empty the numbers decide, so "A" with 5 also equals an empty type_id with 5.
    if (!first_id.empty() && !second_id.empty()) return first_id == second_id;
    return first.doc_type == second.doc_type;
}

void clear_field(const FieldSpec& field, RecordBytes record) {
    switch (field.type) {
    case FieldType::character: record[field.offset] = 0; break;
    case FieldType::number: write_at(record, field.offset, INT{0}); break;
    case FieldType::text: std::memset(record.data() + field.offset, 0, field.max_length + 1); break;
    // A type key is not cleared to zero bytes, because 0 would be compared as a real number.
    case FieldType::type_key: write_at(record, field.offset, TypeKey{{}, kNoTypeNumber}); break;
    case FieldType::extension_list: write_at(record, field.offset, ExtensionList{}); break;
    case FieldType::conversion_table: write_at(record, field.offset, identity_table()); break;
    }
}

// Only the key's value can mean "anything"; a cleared value in the stored record gets no such
// treatment, so the two arguments cannot be swapped. It also follows that a key cannot ask for the
// number 0 or for an empty text.
bool field_matches(const FieldSpec& field, ConstRecordBytes key, ConstRecordBytes stored) {
    switch (field.type) {
    case FieldType::character: {
        std::uint8_t wanted = key[field.offset];
        return wanted == 0 || wanted == stored[field.offset];
    }
    case FieldType::number: {
        INT wanted = read_at<INT>(key, field.offset);
        return wanted == 0 || wanted == read_at<INT>(stored, field.offset);
    }
    case FieldType::text: {
        std::string_view wanted = bounded_text(key.data() + field.offset, field.max_length);
        return wanted.empty() || wanted == bounded_text(stored.data() + field.offset, field.max_length);
    }
    case FieldType::type_key: {
        TypeKey wanted = read_at<TypeKey>(key, field.offset);
        // Both parts must be unset. A key with just a number goes on to same_type and is compared
        // by that number.
        if (wanted.type_id[0] == '\0' && wanted.doc_type == kNoTypeNumber) return true;
        return same_type(wanted, read_at<TypeKey>(stored, field.offset));
    }
    case FieldType::extension_list: {
        ExtensionList wanted = read_at<ExtensionList>(key, field.offset);
        // Only the first extension of the key is looked at, and it may match any slot of the
        // stored list.
        std::string_view first = bounded_text(wanted[0].extension, 3);
        return first.empty() || extension_listed(first, read_at<ExtensionList>(stored, field.offset));
    }
    // A mapping never narrows a search.
    case FieldType::conversion_table: return true;
    }
    return false;
}

std::string field_to_text(const FieldSpec& field, ConstRecordBytes record) {
    switch (field.type) {
    case FieldType::character: {
        char c = static_cast<char>(record[field.offset]);
        // NUL becomes an empty text, which field_from_text turns back into 0.
        return c == '\0' ? std::string() : std::string(1, c);
    }
    case FieldType::number: return std::to_string(read_at<INT>(record, field.offset));
    case FieldType::text: return std::string(bounded_text(record.data() + field.offset, field.max_length));
    case FieldType::type_key: return type_key_to_text(read_at<TypeKey>(record, field.offset));
    case FieldType::extension_list: return extensions_to_text(read_at<ExtensionList>(record, field.offset));
    case FieldType::conversion_table:
        return format_conversion_table(read_at<ConversionTable>(record, field.offset));
    }
    return {};
}

void field_from_text(const FieldSpec& field, std::string_view text, RecordBytes record) {
    switch (field.type) {
    case FieldType::character: record[field.offset] = text.empty() ? 0 : static_cast<std::uint8_t>(text[0]); break;
    case FieldType::number: write_at(record, field.offset, number_from_text(text)); break;
    case FieldType::text:
        store_text(reinterpret_cast<char*>(record.data() + field.offset), field.max_length, text);
        break;
    case FieldType::type_key: write_at(record, field.offset, type_key_from_text(text)); break;
    case FieldType::extension_list: write_at(record, field.offset, extensions_from_text(text)); break;
    case FieldType::conversion_table: write_at(record, field.offset, parse_conversion_table(text)); break;
    }
}

void clear_record(const ListSpec& list, RecordBytes record) {
    // The fill must come first: it also clears bytes that belong to no field, and run later it
    // would wipe the index and the unset type numbers.
    std::fill(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(list.record_size), 0);
    write_at(record, 0, list.index);
    for (const FieldSpec& field : list.fields) clear_field(field, record);
}

// A record matches when no field objects, so a key fresh from clear_record matches any record of
// its list.
bool record_matches(const ListSpec& list, ConstRecordBytes key, ConstRecordBytes stored) {
    return std::all_of(list.fields.begin(), list.fields.end(),
                       [&](const FieldSpec& field) { return field_matches(field, key, stored); });
}

} // namespace ordano::config
