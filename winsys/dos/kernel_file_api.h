// The Win16 KERNEL file calls, over the machine's DOS file system and the
// calling task's DOS state. Paths are OEM, as DOS takes them.
#pragma once

#include "winsys/win16_types.h"

// _llseek origins.
constexpr int FILE_BEGIN = 0;
constexpr int FILE_CURRENT = 1;
constexpr int FILE_END = 2;

// SetErrorMode flags. Critical errors always come back as error codes here;
// the mode is kept for the caller to read back.
constexpr UINT SEM_FAILCRITICALERRORS = 0x0001;
constexpr UINT SEM_NOGPFAULTERRORBOX = 0x0002;
constexpr UINT SEM_NOOPENFILEERRORBOX = 0x8000;

HFILE WINAPI _lopen(LPCSTR lpPathName, int iReadWrite);
HFILE WINAPI _lcreat(LPCSTR lpPathName, int iAttribute);
UINT WINAPI _lread(HFILE hFile, LPVOID lpBuffer, UINT uBytes);   // HFILE_ERROR as a UINT on failure
UINT WINAPI _lwrite(HFILE hFile, LPCSTR lpBuffer, UINT uBytes);
LONG WINAPI _llseek(HFILE hFile, LONG lOffset, int iOrigin);     // -1 on failure
HFILE WINAPI _lclose(HFILE hFile);                               // 0, or HFILE_ERROR

// A unique "~PRE1234.TMP" in the root of the drive `cDriveLetter` names
// (0: the current drive; TF_FORCEDRIVE may be or'ed in). With uUnique 0 the
// file is made, empty; otherwise only the name is built. Returns the number
// used, 0 on failure.
UINT WINAPI GetTempFileName(BYTE cDriveLetter, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName);
BYTE WINAPI GetTempDrive(char chDriveLetter);
UINT WINAPI GetDriveType(int nDrive); // 0 = A; 0 when there is no such drive
UINT WINAPI GetWindowsDirectory(LPSTR lpBuffer, UINT uSize);
UINT WINAPI GetSystemDirectory(LPSTR lpBuffer, UINT uSize);
UINT WINAPI SetErrorMode(UINT fuErrorMode);
