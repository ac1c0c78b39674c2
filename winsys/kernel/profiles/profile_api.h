// The profile calls: WIN.INI in the Windows directory and private profile
// files, as the system's code calls them. Strings are ANSI.
#pragma once

#include "winsys/win16_types.h"

// [section] key of WIN.INI into the buffer (at most size - 1 characters and a
// NUL; the number copied is returned). A NULL key lists the section's keys,
// each ended by a NUL and the list by another. A missing section or key
// gives the default (NULL: "").
int WINAPI GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                            LPSTR lpReturnedString, int nSize);
// The value's leading decimal digits; the default when missing or not a number.
UINT WINAPI GetProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault);
// Sets [section] key; a NULL value deletes the key and a NULL key the whole
// section. FALSE when the file cannot be written.
BOOL WINAPI WriteProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString);

// The same on a private profile file: a bare file name ("system.ini") is the
// file in the Windows directory, any other a DOS path relative to the task's
// current drive and directory.
int WINAPI GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                   LPSTR lpReturnedString, int nSize, LPCSTR lpFileName);
UINT WINAPI GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault,
                                 LPCSTR lpFileName);
BOOL WINAPI WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                      LPCSTR lpFileName);
