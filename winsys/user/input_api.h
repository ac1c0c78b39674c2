// Focus, activation, capture, the cursor and the keyboard state.
#pragma once

#include "winsys/user/message_constants.h"
#include "winsys/user/user_types.h"

// Declares the calls by which a program moves focus, activation and capture, places and shows the
// cursor, reads key states, and sets the double-click time.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();

HCURSOR SetCursor(HCURSOR hcur);
int ShowCursor(BOOL fShow);
void GetCursorPos(POINT* lppt);
void SetCursorPos(int x, int y);

int GetKeyState(int vkey);
int GetAsyncKeyState(int vkey);
UINT MapVirtualKey(UINT uKeyCode, UINT fuMapType);
UINT GetDoubleClickTime();
void SetDoubleClickTime(UINT uInterval);
