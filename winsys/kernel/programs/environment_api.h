// The DOS environment the session was booted with (AUTOEXEC.BAT's PATH and
// SET lines), as every program of the session sees it.
#pragma once

#include "winsys/win16_types.h"

// The environment block: NAME=VALUE strings, each NUL-terminated, ended by an
// empty string. Programs read it; it stays valid for the session.
LPSTR GetDOSEnvironment();
