// The records of the system tables as callers lay them out: the list index in
// the first word, then the list's fields at fixed offsets. Text fields hold
// their maximum and a NUL.
#pragma once

#include <cstddef>

#include "shared/object_reference.h"
#include "winsys/win16_types.h"

namespace ordano::config {

enum SystemList : INT {
    kListUsers = 0,
    kListPredefinedEditors = 1,
    kListEditors = 2,
    kListConversionTables = 3,
    kListArchives = 4,
};
constexpr INT kSystemListCount = 5;

constexpr int kMaxCommandLength = 200;   // editor, tool and service command lines
constexpr int kDateTimeTextSize = 64;    // room for any date and time SFMAKEDATETIME writes

#pragma pack(push, 1)

struct ExtensionEntry {
    char extension[4]; // at most 3 characters
    INT icon_id;
};
static_assert(sizeof(ExtensionEntry) == 6);

constexpr int kExtensionCount = 20;

struct UserRecord {
    INT list;
    char name[25];
    char directory[67];
};

struct EditorRecord {
    INT list;
    char name[41];
    TypeKey id;
    char docstruct;   // 'd' directory of files, 'f' single file
    INT icon;
    ExtensionEntry extension[kExtensionCount];
    char pos;
    char appl_type;
    char format[25];
    char edit[kMaxCommandLength + 1];
    char edit2[kMaxCommandLength + 1];
    char create[kMaxCommandLength + 1];
    char create2[kMaxCommandLength + 1];
    char print[kMaxCommandLength + 1];
};

struct ConversionTableRecord {
    INT list;
    char format[25];
    BYTE table[256];
};

struct ArchiveRecord {
    INT list;
    char name[25];
    char directory[67];
    INT sequence;
};

#pragma pack(pop)

static_assert(offsetof(UserRecord, directory) == 27 && sizeof(UserRecord) == 94);
static_assert(offsetof(EditorRecord, id) == 43 && offsetof(EditorRecord, docstruct) == 60);
static_assert(offsetof(EditorRecord, icon) == 61 && offsetof(EditorRecord, extension) == 63);
static_assert(offsetof(EditorRecord, pos) == 183 && offsetof(EditorRecord, appl_type) == 184);
static_assert(offsetof(EditorRecord, format) == 185 && offsetof(EditorRecord, edit) == 210);
static_assert(offsetof(EditorRecord, edit2) == 411 && offsetof(EditorRecord, create) == 612);
static_assert(offsetof(EditorRecord, create2) == 813 && offsetof(EditorRecord, print) == 1014);
static_assert(sizeof(EditorRecord) == 1215);
static_assert(offsetof(ConversionTableRecord, table) == 27 && sizeof(ConversionTableRecord) == 283);
static_assert(offsetof(ArchiveRecord, sequence) == 94 && sizeof(ArchiveRecord) == 96);

constexpr std::size_t kLargestRecord = sizeof(EditorRecord);

} // namespace ordano::config
