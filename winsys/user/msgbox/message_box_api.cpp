/*
 * Passes message box and beep calls to the current message box service; without one, MessageBox
 * returns 0 and MessageBeep does nothing.
 */
#include "winsys/user/msgbox/message_box_api.h"

#include "winsys/user/msgbox/message_boxes.h"

using winsys::user::msgbox::current_message_boxes;

int MessageBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle) {
    auto* boxes = current_message_boxes();
    return boxes != nullptr ? boxes->show(hwndParent, lpszText, lpszTitle, fuStyle) : 0;
}

void MessageBeep(UINT uAlert) {
    if (auto* boxes = current_message_boxes()) boxes->beep(uAlert);
}
