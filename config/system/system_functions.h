// The exported functions of the configuration library's system half: editors
// and icons, conversion tables, system tables, and the date, path and program
// utilities. The session half calls STSETCURRENTUSER at log-in and log-out
// and SFCHECKCMDFORSWITCHES, SFGETPROGRAMFROMCMDLINE, SFCORRECTDOSPATH and
// SFISPROGRAM for the commands of its tools and services.
#pragma once

#include "config/system/system_records.h"
#include "shared/object_reference.h"
#include "winsys/win16_types.h"

namespace ordano::config {

// Editors and icons.
BOOL WINAPI SFEDTYPECOMPARE(const TypeKey* first, const TypeKey* second);
BOOL WINAPI SFGETICONID(const TypeKey* type_key, LPCSTR file_name, LPINT icon_id);

// Conversion tables ("convtab" in the system directory).
BOOL WINAPI SFFMTFIRSTENTRY();
BOOL WINAPI SFFMTNEXTENTRY();
BOOL WINAPI SFFMTENTRYFROMFORMAT(LPCSTR format);
// `format` gets 25 bytes, `table` 256; either may be null.
BOOL WINAPI SFFMTGETENTRY(LPSTR format, LPBYTE table);

// System tables. Records are caller buffers laid out as in system_records.h,
// as large as their list's record (the list index in the first word).
BOOL WINAPI STEMPTY(INT list, LPVOID record);
BOOL WINAPI STGET(LPVOID record);
BOOL WINAPI STGETLIST(INT list, LPSTR names, LPWORD size);
BOOL WINAPI STSETCURRENTUSER(LPCSTR user_name);
BOOL WINAPI STADD(const void* record);
BOOL WINAPI STDELETE(const void* record);
BOOL WINAPI STGETUPD(LPVOID record);
BOOL WINAPI STCOMMIT();
BOOL WINAPI STCANCEL();

// Date and time as the user's Windows settings ask. `order` gets 3 bytes.
BOOL WINAPI SFGETDATETIMEFORMAT(LPSTR order);
// `text` gets at most kDateTimeTextSize bytes.
BOOL WINAPI SFMAKEDATETIME(LPSTR text, const DateRecord* date);

// DOS paths.
BOOL WINAPI SFCORRECTDOSPATH(LPCSTR path, BOOL drive_required);
INT WINAPI SFCLEANDOSPATH(LPSTR path);

// Command lines and programs. `rest` may be null. `program` gets at most
// kMaxCommandLength characters and a NUL; `application_type` one character.
INT WINAPI SFCHECKCMDFORSWITCHES(LPCSTR command_line, LPCSTR* rest);
BOOL WINAPI SFGETPROGRAMFROMCMDLINE(LPSTR program, LPCSTR command_line);
BOOL WINAPI SFISRUNNABLEEXTENSION(LPCSTR extension);
BOOL WINAPI SFISPROGRAM(LPCSTR command_line, LPSTR application_type);

} // namespace ordano::config
