/*
 * Describes the record layouts as constant tables, so that the code for clearing, matching and
 * converting records can loop over fields instead of knowing each struct. Each list entry points
 * to a field table, and the two editor lists share one. The lookups hand out pointers and spans
 * into these tables, which last as long as the program.
 */
#include "config/system/list_layout.h"

#include <array>

namespace ordano::config {

namespace {

// A text field's max_length leaves out the NUL: 24 here means that 25 bytes are written at the
// offset, so the struct member must be at least that large.
constexpr std::array kUserFields{
    FieldSpec{"name", FieldType::text, offsetof(UserRecord, name), 24},
    FieldSpec{"directory", FieldType::text, offsetof(UserRecord, directory), 66},
};

// The order is part of the record image format, which stores the texts by position without keys.
// Moving or inserting a field changes how existing images decode.
constexpr std::array kEditorFields{
    FieldSpec{"name", FieldType::text, offsetof(EditorRecord, name), 40},
    FieldSpec{"id", FieldType::type_key, offsetof(EditorRecord, id), 14},
    FieldSpec{"docstruct", FieldType::character, offsetof(EditorRecord, docstruct), 1},
    FieldSpec{"icon", FieldType::number, offsetof(EditorRecord, icon), 0},
    FieldSpec{"extension", FieldType::extension_list, offsetof(EditorRecord, extension), 3},
    FieldSpec{"pos", FieldType::character, offsetof(EditorRecord, pos), 1},
    FieldSpec{"appl_type", FieldType::character, offsetof(EditorRecord, appl_type), 1},
    FieldSpec{"format", FieldType::text, offsetof(EditorRecord, format), 24},
    FieldSpec{"edit", FieldType::text, offsetof(EditorRecord, edit), kMaxCommandLength},
    FieldSpec{"edit2", FieldType::text, offsetof(EditorRecord, edit2), kMaxCommandLength},
    FieldSpec{"create", FieldType::text, offsetof(EditorRecord, create), kMaxCommandLength},
    FieldSpec{"create2", FieldType::text, offsetof(EditorRecord, create2), kMaxCommandLength},
    FieldSpec{"print", FieldType::text, offsetof(EditorRecord, print), kMaxCommandLength},
};

constexpr std::array kConversionTableFields{
    FieldSpec{"format", FieldType::text, offsetof(ConversionTableRecord, format), 24},
    FieldSpec{"table", FieldType::conversion_table, offsetof(ConversionTableRecord, table), 256},
};

constexpr std::array kArchiveFields{
    FieldSpec{"name", FieldType::text, offsetof(ArchiveRecord, name), 24},
    FieldSpec{"directory", FieldType::text, offsetof(ArchiveRecord, directory), 66},
    FieldSpec{"sequence", FieldType::number, offsetof(ArchiveRecord, sequence), 0},
};

// An entry's position must equal its index, because find_list uses the index directly as a
// subscript. The entry count must also agree with kSystemListCount.
const std::array kLists{
    ListSpec{kListUsers, "[USER]", ListFile::ordano_ini, ListScope::system, sizeof(UserRecord),
             kUserFields},
    ListSpec{kListPredefinedEditors, "[PREDEF-EDITOR]", ListFile::doc, ListScope::system,
             sizeof(EditorRecord), kEditorFields},
    ListSpec{kListEditors, "[EDITOR]", ListFile::doc, ListScope::user, sizeof(EditorRecord),
             kEditorFields},
    ListSpec{kListConversionTables, "[CONVTAB]", ListFile::ordano_ini, ListScope::system,
             sizeof(ConversionTableRecord), kConversionTableFields},
    ListSpec{kListArchives, "[ARCHIVE]", ListFile::ordano_ini, ListScope::user, sizeof(ArchiveRecord),
             kArchiveFields},
};

} // namespace

const ListSpec* find_list(INT index) {
    // Negative values are refused before the cast, which would turn them into huge subscripts.
    if (index < 0 || index >= kSystemListCount) return nullptr;
    return &kLists[static_cast<std::size_t>(index)];
}

std::span<const ListSpec> all_lists() { return kLists; }

std::optional<INT> list_of_section(std::string_view line) {
    // The comparison is exact: "[user]" or a header with trailing blanks names no list.
    for (const ListSpec& list : kLists)
        if (line == list.section) return list.index;
    return std::nullopt;
}

const FieldSpec* type_key_field(const ListSpec& list) {
    for (const FieldSpec& field : list.fields)
        if (field.type == FieldType::type_key) return &field;
    return nullptr;
}

} // namespace ordano::config
