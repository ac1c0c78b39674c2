// The filing library KESTFIL as its callers see it: the exported functions,
// bound by ordinal (see kestfil_module.cpp). Those that can fail return 0 and
// leave a message id as the last error (CFGETERROR).
#pragma once

#include "shared/object_reference.h"
#include "winsys/win16_types.h"

namespace ordano::filing {
struct ObjectList;
}
using LPOBJECTLIST = ordano::filing::ObjectList*;
using LPOBJECTREFERENCE = ordano::ObjectReference*;
using LPTYPEKEY = ordano::TypeKey*;
using LPDATERECORD = ordano::DateRecord*;

// Start, end, errors and the object store.
BOOL CFINITKESTFIL();
void CFEXITKESTFIL();
WORD CFGETERROR();
WORD CFERRNOTOCFERROR();
BOOL CFGETLOCALPATH(LONG location, LPSTR root_out);
BOOL CFGETCONTENTSNAME(LPOBJECTREFERENCE reference);
BOOL CFCHECKOBJECTNAME(LPCSTR text, INT dos_name);

// The keyword list.
BOOL CFCREATEKEYWORDLIST(LONG reserved);
BOOL CFRESETKEYWORDLIST(LONG reserved);
BOOL CFFORGETKEYWORDLIST();
BOOL CFREADKEYWORDDATE(LPCSTR keyword, INT default_second, LPDATERECORD date_out);
BOOL CFREADKEYWORDINT(LPCSTR keyword, INT default_value, LPINT value_out);
BOOL CFREADKEYWORDLONG(LPCSTR keyword, LONG default_value, LPLONG value_out);
BOOL CFREADKEYWORDSTRING(LPCSTR keyword, LPCSTR default_text, LPSTR text_out, INT max_chars);
BOOL CFWRITEKEYWORDCURRENTDATE(LPCSTR keyword);
BOOL CFWRITEKEYWORDDATE(LPCSTR keyword, const ordano::DateRecord* date);
BOOL CFWRITEKEYWORDINT(LPCSTR keyword, INT value);
BOOL CFWRITEKEYWORDLONG(LPCSTR keyword, LONG value);
BOOL CFWRITEKEYWORDSTRING(LPCSTR keyword, LPCSTR text);
BOOL CFDELETEKEYWORD(LPCSTR keyword);

// Header files.
BOOL CFREADHEADER(LPOBJECTREFERENCE reference);
BOOL CFWRITEHEADER(LPOBJECTREFERENCE existing, LPOBJECTREFERENCE made);
BOOL CFFINDHEADER(LPOBJECTREFERENCE reference, LPOBJECTREFERENCE found);
BOOL CFDELETEHEADER(LPOBJECTREFERENCE reference, INT force);

// Object lists.
LPOBJECTLIST CFCREATEOBJECTLIST(LPOBJECTREFERENCE directory, LPTYPEKEY type_filter, char list_mode,
                                WORD capacity, char name_condition, LPCSTR name_text, char order,
                                INT delete_broken);
BOOL CFGETNEXTOBJECT(LPOBJECTLIST list, LPOBJECTREFERENCE object_out, LPOBJECTREFERENCE directory);
BOOL CFDELETEOBJECTLIST(LPOBJECTLIST list);
