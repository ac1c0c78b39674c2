// The filing library KESTFIL as its callers see it: every exported function,
// bound by ordinal (see kestfil_module.cpp). Those that can fail return 0 and
// leave a message id as the last error (CFGETERROR).
#pragma once

#include "shared/object_reference.h"
#include "winsys/win16_types.h"

namespace ordano::filing {
struct ObjectList;
struct LevelList;
}
using LPOBJECTLIST = ordano::filing::ObjectList*;
using LPLEVELLIST = ordano::filing::LevelList*;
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

// Moving, copying and renaming: moves ('m'), copies ('c') or makes the backup copy on opening ('o').
// Location and archive 0 in the destination: the recorded old place.
BOOL CFMOVECOPY(LPOBJECTREFERENCE source, LPOBJECTREFERENCE destination, WORD mode, INT name_check,
                LPCSTR description);
// A move within the object's place under the first 24 characters of `new_name`.
BOOL CFCHANGEUSERNAME(LPOBJECTREFERENCE reference, LPCSTR new_name, INT name_check);
