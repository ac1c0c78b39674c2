#include "desktop/core/actions/lock_question.h"

#include "desktop/core/actions/header_text.h"
#include "desktop/core/items/item_record.h"
#include "desktop/core/message_routine.h"

namespace ordano::desktop {

namespace {

constexpr WORD kCaptionClosing = 601;
constexpr WORD kCaptionReadingInformation = 609;
constexpr int kUserNameSize = 24;

} // namespace

bool ask_locked_by(DesktopState& s, HWND owner, const ObjectReference& object, const std::string& title) {
    std::string holder;
    if (auto read = read_header_text(s, object, "accessed_uid_name", kUserNameSize)) holder = *read;
    else show_message(s, owner, kCaptionReadingInformation, title.c_str(), MB_ICONHAND);
    s.last_error = kMsgLocked;
    return show_message(s, owner, kCaptionLockedBy, holder.c_str(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
           IDYES;
}

bool release_held_object(DesktopState& s, HWND owner, ObjectReference object, WORD kind, const std::string& title) {
    bool released = false;
    if (kind == kItemDocument) released = s.links.cf.close_doc(&object) != 0;
    else if (kind == kItemCompartment) released = s.links.cf.close_div(&object, 1) != 0;
    else return false;
    if (released) {
        s.last_error = 0;
        return true;
    }
    s.last_error = s.links.cf.get_error();
    show_message(s, owner, kCaptionClosing, title.c_str(), MB_ICONHAND);
    return false;
}

} // namespace ordano::desktop
