// The desktop's per-icon and per-window records. The item record's layout is
// fixed: the installer posts blocks of it with its template requests.
#pragma once

#include <cstddef>

#include "shared/object_reference.h"
#include "winsys/win16_types.h"

namespace ordano::desktop {

constexpr int kWindowSlots = 100;

// Masks of item kinds.
constexpr WORD kMaskStored = 15;        // documents, DOS files, compartments, DOS directories
constexpr WORD kMaskDocumentsAndCompartments = 5;
constexpr WORD kMaskDosItems = 10;
constexpr WORD kMaskOpensWindow = 44;   // compartments, DOS directories, places
constexpr WORD kMaskServiceAndPrinter = 80;
constexpr WORD kMaskDropTargets = 124;  // compartments, DOS directories, services, places, printer
constexpr WORD kMaskAll = 0xFFFF;

// Bit of the location kind set only for the wastebasket.
constexpr WORD kWastebasketBit = 0x40;

#pragma pack(push, 1)

struct ItemRecord {
    RECT icon;            // content coordinates, 3 pixels around the system icon
    RECT title;
    char dos_name[13];
    char title_text[25];
    DWORD location;
    WORD focus;
    WORD selected;
    WORD busy;
    TypeKey type_key;
    WORD kind;
    HICON icon_handle;
    HWND holder;          // the window that holds the item; 0 for an opened object in no window
    HWND opened;          // the window opened from the item, or its program's main window
    WORD start_date;      // packed DOS date and time of the last start
    WORD start_time;
};

static_assert(offsetof(ItemRecord, icon) == 0);
static_assert(offsetof(ItemRecord, title) == 8);
static_assert(offsetof(ItemRecord, dos_name) == 16);
static_assert(offsetof(ItemRecord, title_text) == 29);
static_assert(offsetof(ItemRecord, location) == 54);
static_assert(offsetof(ItemRecord, focus) == 58);
static_assert(offsetof(ItemRecord, selected) == 60);
static_assert(offsetof(ItemRecord, busy) == 62);
static_assert(offsetof(ItemRecord, type_key) == 64);
static_assert(offsetof(ItemRecord, kind) == 81);
static_assert(offsetof(ItemRecord, icon_handle) == 83);
static_assert(offsetof(ItemRecord, holder) == 85);
static_assert(offsetof(ItemRecord, opened) == 87);
static_assert(offsetof(ItemRecord, start_date) == 89);
static_assert(offsetof(ItemRecord, start_time) == 91);
static_assert(sizeof(ItemRecord) == 93);

struct WindowRecord {
    HLOCAL items[kWindowSlots];
    HWND opener;
    char path[67];        // a compartment's ends in ".hdr"
    HLOCAL opener_item;
    DWORD location;
    INT scroll_x;
    INT scroll_y;
    char list_mode;       // 'd', 'a' or 'c'
    char order;           // 'n' or 'k'
    char name_pattern[25];
    HLOCAL editor_selection;
    INT content_height;
    INT layout_width;     // 0: never laid out
    INT scroll_max;
};

#pragma pack(pop)

// Kind of an object list entry by its doc_type.
constexpr WORD kind_of_doc_type(INT doc_type) {
    if (doc_type == kDocTypeDosDirectory) return kItemDosDirectory;
    if (doc_type == kDocTypeDosFile) return kItemDosFile;
    if (is_compartment(doc_type)) return kItemCompartment;
    return kItemDocument;
}

constexpr bool in_wastebasket(DWORD location) { return (LOWORD(location) & kWastebasketBit) != 0; }

} // namespace ordano::desktop
