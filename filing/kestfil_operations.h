// The exported functions that act on whole objects: level lists, opening
// and closing, destroying and the wastebasket cleanup, and creating.
#pragma once

#include "filing/kestfil.h"

namespace ordano::filing {
struct LevelList;
}
using LPLEVELLIST = ordano::filing::LevelList*;

// Level lists: the chain of levels from an object up towards its root.
LPLEVELLIST CFCREATELEVELLIST(LPOBJECTREFERENCE reference);
BOOL CFGETNEXTLEVEL(LPLEVELLIST list, LPTYPEKEY type_key_out, LPSTR name_out, LPINT icon_out);
BOOL CFDELETELEVELLIST(LPLEVELLIST list);

// Opening and closing; callers pair each open with a close.
BOOL CFOPENDOC(LPOBJECTREFERENCE document, char mode, LPOBJECTREFERENCE backup_out);
BOOL CFCLOSEDOC(LPOBJECTREFERENCE document);
BOOL CFOPENDIV(LPOBJECTREFERENCE compartment);
BOOL CFCLOSEDIV(LPOBJECTREFERENCE compartment, INT reset);

// Objects leaving the store for good.
BOOL CFDESTROYOBJECT(LPOBJECTREFERENCE reference);
BOOL CFCLEANUPWASTE(INT remove);

// New objects.
BOOL CFCREATEHEADER(LPOBJECTREFERENCE source, LPOBJECTREFERENCE made, INT name_check, INT save_original,
                    INT freeze_dos_name, LPCSTR description);
BOOL CFCREATECOMPARTMENT(LPOBJECTREFERENCE made, INT name_check, LPCSTR description);
