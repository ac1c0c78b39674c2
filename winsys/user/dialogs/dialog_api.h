// The dialog manager's calls: dialogs from templates (modal and modeless),
// the default dialog procedure and its keyboard interface, the item calls
// and directory listing into a dialog's lists.
//
// Dialog procedures return BOOL: TRUE when they handled the message. Where
// a message needs another answer, the procedure stores it with
// SetWindowLong(hdlg, DWL_MSGRESULT, value) and returns TRUE.
#pragma once

#include "winsys/kernel/modules/module_types.h"
#include "winsys/user/controls/control_messages.h"
#include "winsys/user/user_types.h"

using DLGPROC = BOOL(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

// Default push button messages.
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
// DM_GETDEFID's high word when there is a default push button.
constexpr WORD DC_HASDEFID = 0x534B;

// The dialog window's extra bytes, for dialog classes of a program's own
// (CLASS in the template) whose procedure passes on to DefDlgProc.
constexpr int DLGWINDOWEXTRA = 30;
constexpr int DWL_MSGRESULT = 0;
constexpr int DWL_DLGPROC = 4; // the procedure is pointer-sized: GetWindowLong gives 0 here
constexpr int DWL_USER = 8;

// Modal dialogs: -1 when the dialog cannot be made, else EndDialog's value.
int DialogBox(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc);
int DialogBoxParam(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc, LPARAM lParamInit);
// From a template in memory: a loaded dialog resource (LoadResource) or a
// global block holding one.
int DialogBoxIndirect(HINSTANCE hinst, HGLOBAL hglbDlgTemplate, HWND hwndOwner, DLGPROC dlgprc);
int DialogBoxIndirectParam(HINSTANCE hinst, HGLOBAL hglbDlgTemplate, HWND hwndOwner, DLGPROC dlgprc,
                           LPARAM lParamInit);

// Modeless dialogs: the dialog window, or 0.
HWND CreateDialog(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc);
HWND CreateDialogParam(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc, LPARAM lParamInit);
// From the address of a template in a global block (the start of the block).
HWND CreateDialogIndirect(HINSTANCE hinst, const void FAR* lpvDlgTmp, HWND hwndOwner, DLGPROC dlgprc);
HWND CreateDialogIndirectParam(HINSTANCE hinst, const void FAR* lpvDlgTmp, HWND hwndOwner, DLGPROC dlgprc,
                               LPARAM lParamInit);

void EndDialog(HWND hwndDlg, int nResult);
LRESULT DefDlgProc(HWND hwndDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessage(HWND hwndDlg, MSG* lpmsg);

HWND GetDlgItem(HWND hwndDlg, int idControl);
int GetDlgCtrlID(HWND hwndCtl);
LRESULT SendDlgItemMessage(HWND hwndDlg, int idDlgItem, UINT uMsg, WPARAM wParam, LPARAM lParam);
void SetDlgItemText(HWND hwndDlg, int idDlgItem, LPCSTR lpsz);
int GetDlgItemText(HWND hwndDlg, int idDlgItem, LPSTR lpsz, int cbMax);
void SetDlgItemInt(HWND hwndDlg, int idDlgItem, UINT uValue, BOOL fSigned);
// 0 with *lpfTranslated FALSE when the text is no number or out of range.
UINT GetDlgItemInt(HWND hwndDlg, int idDlgItem, BOOL* lpfTranslated, BOOL fSigned);
void CheckDlgButton(HWND hwndDlg, int idButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hwndDlg, int idButton);
void CheckRadioButton(HWND hwndDlg, int idFirstButton, int idLastButton, int idCheckButton);
HWND GetNextDlgTabItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious);
HWND GetNextDlgGroupItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious);
void MapDialogRect(HWND hwndDlg, RECT* lprc);
// The system font's base units: width in the low word, height in the high.
DWORD GetDialogBaseUnits();

// Lists the files of lpszPath's pattern into the list box idListBox (and,
// with DDL_DIRECTORY / DDL_DRIVES, "[dir]", "[..]" and "[-x-]"), shows the
// current path in the static idStaticPath, and makes the listed directory
// the task's current drive and directory. lpszPath gets the pattern back.
// 0 when the path cannot be listed.
int DlgDirList(HWND hwndDlg, LPSTR lpszPath, int idListBox, int idStaticPath, UINT uFileType);
int DlgDirListComboBox(HWND hwndDlg, LPSTR lpszPath, int idComboBox, int idStaticPath, UINT uFileType);
// The selected line without brackets: "name\" for a directory, "x:" for a
// drive (TRUE), a file name (FALSE).
BOOL DlgDirSelect(HWND hwndDlg, LPSTR lpszPath, int idListBox);
BOOL DlgDirSelectComboBox(HWND hwndDlg, LPSTR lpszPath, int idComboBox);
