/*
 * Converts records to and from their one-line text form. Reading cuts the line into key and value
 * items, picks one text per field in the list's order and hands each to the field's own
 * conversion. Writing goes the other way, quoting values that would confuse the splitter, and a
 * separate step breaks the long line into physical lines. The quoting and the splitting must stay
 * in step, or a written record would not read back the same.
 */
#include "config/system/record_text.h"

#include <cstring>
#include <optional>

#include "winsys/windows.h"

namespace ordano::config {

namespace {

constexpr std::size_t kMaxKeyLength = 20;
constexpr std::size_t kMaxPhysicalLine = 78;

struct Item {
    std::string key; // lower case
    std::string value;
};

// Splits the items after the first one. A quoted value ends at a double quote
// that is not doubled; whatever follows it up to the next ":" is dropped.
std::vector<Item> split_items(std::string_view line, std::size_t position) {
    std::vector<Item> items;
    while (position < line.size()) {
        std::size_t equals = line.find_first_of("=:", position);
        if (equals == std::string_view::npos) break;
        // Text with no "=" before the next ":" is skipped, and such text at the end of the line
        // ends the loop above.
        if (line[equals] == ':') { // an item without a key
            position = equals + 1;
            continue;
        }
        Item item;
        item.key = std::string(line.substr(position, std::min(equals - position, kMaxKeyLength)));
        AnsiLowerBuff(item.key.data(), static_cast<UINT>(item.key.size()));
        position = equals + 1;
        if (position < line.size() && line[position] == '"') {
            ++position;
            // Inside quotes a ":" is plain text. The input "a ""b"":c" gives a "b":c, because each
            // doubled quote adds one quote and the single one ends the value. Without a closing
            // quote the value runs to the end of the line.
            while (position < line.size()) {
                char c = line[position++];
                if (c != '"') {
                    item.value += c;
                } else if (position < line.size() && line[position] == '"') {
                    item.value += '"';
                    ++position;
                } else {
                    break;
                }
            }
            std::size_t colon = line.find(':', position);
            position = colon == std::string_view::npos ? line.size() : colon + 1;
        } else {
            std::size_t colon = line.find(':', position);
            std::size_t end = colon == std::string_view::npos ? line.size() : colon;
            item.value = std::string(line.substr(position, end - position));
            position = end + 1;
        }
        items.push_back(std::move(item));
    }
    return items;
}

// The value say "a:b" becomes "say ""a:b""", which split_items turns back into the original.
std::string quoted_if_needed(std::string value) {
    // A line feed inside a value would end the record's line early.
    for (char& c : value)
        if (c == '\n') c = ' ';
    if (value.find_first_of("\":") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + '"';
}

} // namespace

// Returns exactly one text per field, so callers may pair texts and fields by index. A line
// without a ":" is all first item and has no keyed values.
std::vector<std::string> field_texts_of_line(const ListSpec& list, std::string_view line) {
    std::size_t colon = line.find(':');
    std::string_view first_item = line.substr(0, colon);
    std::vector<Item> items =
        split_items(line, colon == std::string_view::npos ? line.size() : colon + 1);

    std::vector<std::string> texts;
    texts.reserve(list.fields.size());
    for (const FieldSpec& field : list.fields) {
        std::string text;
        for (const Item& item : items) {
            if (item.key == field.key) { // the first occurrence counts
                text = item.value;
                break;
            }
        }
        // For the line "48:name=Letter:id=LETTER:" the text of the type key becomes "LETTER,48".
        if (field.type == FieldType::type_key && !first_item.empty())
            text += "," + std::string(first_item);
        texts.push_back(std::move(text));
    }
    return texts;
}

// Clears the record first, so nothing from its earlier contents remains where a field is missing
// from the line.
void record_from_line(const ListSpec& list, std::string_view line, RecordBytes record) {
    clear_record(list, record);
    std::vector<std::string> texts = field_texts_of_line(list, line);
    for (std::size_t i = 0; i < list.fields.size(); ++i) field_from_text(list.fields[i], texts[i], record);
}

std::string record_line(const ListSpec& list, ConstRecordBytes record) {
    std::string line;
    const FieldSpec* key_field = type_key_field(list);
    INT number = -3;
    if (key_field != nullptr) {
        TypeKey key;
        // Copied out because the packed record may hold the key at an odd offset, such as 43 in
        // EditorRecord.
        std::memcpy(&key, record.data() + key_field->offset, sizeof key);
        number = key.doc_type;
    }
    line = std::to_string(number) + ":";
    for (const FieldSpec& field : list.fields) {
        // The number already leads the line, so only the text at the start of the key is written
        // here, 14 characters at most; field_texts_of_line joins the two again.
        std::string value = field.type == FieldType::type_key
                                ? std::string(bounded_text(record.data() + field.offset, 14))
                                : field_to_text(field, record);
        line += std::string(field.key) + "=" + quoted_if_needed(std::move(value)) + ":";
    }
    return line;
}

std::string wrap_record_line(std::string_view line) {
    std::string physical;
    while (line.size() > kMaxPhysicalLine) {
        std::size_t colon = line.substr(0, kMaxPhysicalLine).rfind(':');
        // The cut falls before the ":", so the next piece starts with it. If that is the only ":"
        // within reach, rfind returns 0 and cutting there would remove nothing and loop forever,
        // hence the full 78 characters. With the last ":" at 70 of a 100-character line, the
        // pieces are 70 and 30 long.
        std::size_t cut = colon == std::string_view::npos || colon == 0 ? kMaxPhysicalLine : colon;
        physical.append(line.substr(0, cut));
        physical += "\\\r\n";
        line.remove_prefix(cut);
    }
    physical.append(line);
    physical += "\r\n";
    return physical;
}

} // namespace ordano::config
