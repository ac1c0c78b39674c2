// The records by which the system's libraries and programs name things: the
// object reference (141 bytes where it crosses programs), the type key, the
// location kinds and ids, the date record, application types and item kinds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "winsys/win16_types.h"

namespace ordano {

// Location kinds (low word of a location id; the high word is the archive number).
enum LocationKind : WORD {
    kLocationUserDirectory = 256,
    kLocationDosDirectory = 257,
    kLocationDrive = 258,
    kLocationArchive = 272,
    kLocationSecondArchive = 273,
    kLocationDesktop = 288,
    kLocationWastebasket = 320,
    kLocationTemplates = 386,
};

constexpr DWORD make_location_id(WORD kind, WORD archive_no) {
    return static_cast<DWORD>(kind) | (static_cast<DWORD>(archive_no) << 16);
}

// doc_type values that are not compartment levels (1..47).
constexpr INT kDocTypeDosDirectory = -1;
constexpr INT kDocTypeDosFile = -2;
constexpr INT kDocTypeNotSet = -3;
constexpr bool is_compartment(INT doc_type) { return doc_type >= 1 && doc_type <= 47; }

#pragma pack(push, 1)

// The type key: type_id and doc_type, compared as one 17-byte unit.
struct TypeKey {
    char type_id[15];
    INT doc_type;
};
static_assert(sizeof(TypeKey) == 17);

struct ObjectReference {
    char contents[13];    // DOS name of the contents file or directory
    char type_id[15];
    INT doc_type;
    char header_name[13]; // DOS name of the header file (extension HDR)
    INT icon_id;
    WORD location;        // a LocationKind
    INT archive_no;
    char path[67];        // DOS path below the location's root
    char obj_name[25];    // the name users see
};
static_assert(sizeof(ObjectReference) == 141);

// Six signed 16-bit fields: month 0..11, year minus 1900.
struct DateRecord {
    INT second;
    INT minute;
    INT hour;
    INT day;
    INT month;
    INT year;
};
static_assert(sizeof(DateRecord) == 12);

#pragma pack(pop)

// A reference's location id and type key, as the records outside it hold them.
constexpr DWORD location_id_of(const ObjectReference& r) {
    return make_location_id(r.location, static_cast<WORD>(r.archive_no));
}
inline TypeKey type_key_of(const ObjectReference& r) {
    TypeKey key{};
    for (std::size_t i = 0; i < sizeof key.type_id; ++i) key.type_id[i] = r.type_id[i];
    key.doc_type = r.doc_type;
    return key;
}

// Application types of programs.
enum ApplicationType : char {
    kAppWindows = 'W',
    kAppDos = 'D',
    kAppOs2Windows = 'P',
    kAppUndetermined = 'U',
    kAppOs2FullScreen = 'O',
};

// Item kinds (bit values) of the desktop.
enum ItemKind : WORD {
    kItemDocument = 1,
    kItemDosFile = 2,
    kItemCompartment = 4,
    kItemDosDirectory = 8,
    kItemService = 16,
    kItemPlace = 32,
    kItemPrinter = 64,
};

} // namespace ordano
