// The exported functions of the configuration library's session half: the
// log-in and the configuration file, the general settings, and the tables of
// compartment types, archives, services and tools with the table protocol
// (INITIALISE, READTABLE, OPENTABLE, CLOSETABLE, FIRSTENTRY, NEXTENTRY,
// NOENTRY, GETENTRY, ENTRYFROMDESC, TOTAL, ADDENTRY, CHANGEENTRY,
// DELETEENTRY, FREETABLE), and the command file handed to services.
// Results are nonzero for success; failures leave a message id for
// SFGETERROR. Text out-parameters take the sizes given; any may be null.
#pragma once

#include "shared/object_reference.h"
#include "winsys/win16_types.h"

namespace ordano::config {

// Out-buffer sizes, the NUL included.
constexpr int kUserNameBuffer = 25;
constexpr int kDirectoryBuffer = 67;
constexpr int kDescriptionBuffer = 41;
constexpr int kServiceNameBuffer = 41;
constexpr int kCommandBuffer = 201;
constexpr int kProgramBuffer = 201;

// Session and configuration file.
WORD WINAPI SFGETERROR();
BOOL WINAPI SFINITIALISE(LPCSTR user_name);
BOOL WINAPI SFWRITEKESTRANDINI();

// General settings. SFGNGETINFO's template directory gets kDirectoryBuffer
// bytes; SFGNGETUSERINFO's name kUserNameBuffer, its directory kDirectoryBuffer.
BOOL WINAPI SFGNINITIALISE(LPCSTR user_name);
BOOL WINAPI SFGNREADINFO();
BOOL WINAPI SFGNOPENINFO();
BOOL WINAPI SFGNCLOSEINFO();
BOOL WINAPI SFGNFREEINFO();
BOOL WINAPI SFGNGETINFO(LPINT disk_space, LPINT backup_saving, LPINT backup, LPINT hide_header_files,
                        LPINT exit_windows, LPSTR template_directory, LPINT font_height,
                        LPINT font_width);
BOOL WINAPI SFGNSETINFO(const INT* disk_space, const INT* backup_saving, const INT* backup,
                        const INT* hide_header_files, const INT* exit_windows,
                        LPCSTR template_directory);
BOOL WINAPI SFGNGETUSERINFO(LPSTR user_name, LPSTR user_directory);
BOOL WINAPI SFGNSETUSERINFO(LPCSTR user_name);

// Compartment types. Descriptions get kDescriptionBuffer bytes.
BOOL WINAPI SFDVINITIALISE();
BOOL WINAPI SFDVFREETABLE();
BOOL WINAPI SFDVREADTABLE();
BOOL WINAPI SFDVOPENTABLE();
BOOL WINAPI SFDVCLOSETABLE();
BOOL WINAPI SFDVFIRSTENTRY();
BOOL WINAPI SFDVNEXTENTRY();
BOOL WINAPI SFDVNOENTRY();
BOOL WINAPI SFDVGETENTRY(TypeKey* type_key, LPSTR description, LPINT icon_id);
BOOL WINAPI SFDVENTRYFROMTYPE(const TypeKey* type_key);
BOOL WINAPI SFDVENTRYFROMDESC(LPCSTR description);
INT WINAPI SFDVTOTAL();
BOOL WINAPI SFDVCHANGE(LPCSTR level1, LPCSTR level2, LPCSTR level3, LPCSTR level4, LPCSTR level5,
                       LPCSTR level6);
BOOL WINAPI SFDVVALIDATE(LPCSTR level1, LPCSTR level2, LPCSTR level3, LPCSTR level4, LPCSTR level5,
                         LPCSTR level6);

// Archives. Names get kUserNameBuffer bytes, directories kDirectoryBuffer.
BOOL WINAPI SFARINITIALISE();
BOOL WINAPI SFARFREETABLE();
BOOL WINAPI SFARREADTABLE();
BOOL WINAPI SFAROPENTABLE();
BOOL WINAPI SFARCLOSETABLE();
BOOL WINAPI SFARFIRSTENTRY();
BOOL WINAPI SFARNEXTENTRY();
BOOL WINAPI SFARNOENTRY();
BOOL WINAPI SFARGETENTRY(LPSTR name, LPSTR directory, LPINT sequence);
BOOL WINAPI SFARENTRYFROMDESC(LPCSTR name);
BOOL WINAPI SFARENTRYFROMSEQ(INT sequence);
INT WINAPI SFARTOTAL();
BOOL WINAPI SFARADDENTRY(LPCSTR name, LPCSTR directory);
BOOL WINAPI SFARCHANGEENTRY(LPCSTR name, LPCSTR directory);
BOOL WINAPI SFARDELETEENTRY();

// Services. Names get kServiceNameBuffer bytes, programs kProgramBuffer,
// commands kCommandBuffer, the application type one character.
BOOL WINAPI SFSVINITIALISE();
BOOL WINAPI SFSVFREETABLE();
BOOL WINAPI SFSVREADTABLE();
BOOL WINAPI SFSVOPENTABLE();
BOOL WINAPI SFSVCLOSETABLE();
BOOL WINAPI SFSVFIRSTENTRY();
BOOL WINAPI SFSVNEXTENTRY();
BOOL WINAPI SFSVNOENTRY();
BOOL WINAPI SFSVGETENTRY(LPSTR name, LPSTR program, LPSTR command, LPINT icon_id,
                         LPINT needs_connection, LPINT needs_command_file, LPSTR application_type);
BOOL WINAPI SFSVENTRYFROMDESC(LPCSTR name);
INT WINAPI SFSVTOTAL();
BOOL WINAPI SFSVADDENTRY(LPCSTR name, LPCSTR command, INT icon_id, BOOL needs_connection,
                         BOOL needs_command_file, char application_type);
BOOL WINAPI SFSVCHANGEENTRY(LPCSTR name, LPCSTR command, INT icon_id, BOOL needs_connection,
                            BOOL needs_command_file, char application_type);
BOOL WINAPI SFSVDELETEENTRY();

// The command file: with a path, opens (writing: creates or empties) it;
// without one, closes it when `close` is set, else writes or reads one line.
// Reading fills the name (25 bytes), DOS name (13), directory (67) and extra
// text (25).
BOOL WINAPI SFSVWRITESELECTEDOBJECT(const TypeKey* type_key, LPCSTR name, LPCSTR dos_name,
                                    LPCSTR directory, LONG location_id, LPCSTR extra, LPCSTR path,
                                    BOOL close);
BOOL WINAPI SFSVREADSELECTEDOBJECT(TypeKey* type_key, LPSTR name, LPSTR dos_name, LPSTR directory,
                                   LPLONG location_id, LPSTR extra, LPCSTR path, BOOL close);

// Tools. Descriptions get kDescriptionBuffer bytes, programs kProgramBuffer,
// commands kCommandBuffer, the application type one character.
BOOL WINAPI SFTLINITIALISE();
BOOL WINAPI SFTLFREETABLE();
BOOL WINAPI SFTLREADTABLE();
BOOL WINAPI SFTLOPENTABLE();
BOOL WINAPI SFTLCLOSETABLE();
BOOL WINAPI SFTLFIRSTENTRY();
BOOL WINAPI SFTLNEXTENTRY();
BOOL WINAPI SFTLNOENTRY();
BOOL WINAPI SFTLGETENTRY(LPSTR description, LPSTR program, LPSTR command, LPSTR application_type);
BOOL WINAPI SFTLENTRYFROMDESC(LPCSTR description);
INT WINAPI SFTLTOTAL();
BOOL WINAPI SFTLADDENTRY(LPCSTR description, LPCSTR command, char application_type);
BOOL WINAPI SFTLCHANGEENTRY(LPCSTR description, LPCSTR command, char application_type);
BOOL WINAPI SFTLDELETEENTRY();
BOOL WINAPI SFTLGETRUNENTRY();
BOOL WINAPI SFTLSETRUNENTRY(BOOL run_entry);

} // namespace ordano::config
