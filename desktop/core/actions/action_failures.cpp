// Judging a failed item: the three failures the user can mend (a name in
// use, a DOS name in use, a locked object) ask and may send the item round
// again; every other failure is shown with the item's title.
#include "desktop/core/actions/action_run.h"
#include "desktop/core/actions/lock_question.h"
#include "desktop/core/actions/locked_object.h"
#include "desktop/core/items/item_record.h"
#include "desktop/core/message_routine.h"
#include "desktop/dialogs/rename_box.h"

namespace ordano::desktop {

namespace {

constexpr WORD kMsgDosNameInUse = 302;
constexpr WORD kMsgNameExists = 309;

Verdict ask_new_name(ActionRun& run) {
    DesktopState& s = run.s;
    const HWND window = run.request.source;
    ReleaseCapture();
    enable_desktop_windows(s, window, false);
    RenameRequest request{&run.source, &run.destination};
    const int result = run_rename_dialog(s, window, request);
    enable_desktop_windows(s, window, true);
    SetCapture(window);
    show_wait_cursor();
    if (result == -1) show_error(s, kMsgOutOfMemory, window, kCaptionNone, nullptr, MB_ICONHAND);
    return result == 1 ? Verdict::retry : Verdict::stays;
}

// Yes closes the object for whoever holds it and tries again.
Verdict ask_about_lock(ActionRun& run, const ItemState& item) {
    DesktopState& s = run.s;
    const HWND window = run.request.source;
    const LockedObject held = locked_object(s, run.source, item.kind, run.destination);
    ReleaseCapture();
    const bool yes = ask_locked_by(s, window, held.reference, item.title);
    SetCapture(window);
    if (!yes) return Verdict::stays;
    show_wait_cursor();
    // A compartment whose lock field refuses nothing is not reset under its users: tried again as it is.
    if (held.kind == kItemCompartment && !held.lock_seen) return Verdict::retry;
    return release_held_object(s, window, held.reference, held.kind, item.title) ? Verdict::retry : Verdict::stays;
}

} // namespace

Verdict judge_failure(ActionRun& run, ItemState& item) {
    DesktopState& s = run.s;
    if (s.last_error == 0) s.last_error = s.links.cf.get_error();
    const WORD code = s.last_error;
    Verdict verdict = Verdict::stays;
    if (code == kMsgNameExists || (code == kMsgDosNameInUse && (item.kind & kMaskDosItems) != 0))
        verdict = ask_new_name(run);
    else if (code == kMsgLocked)
        verdict = ask_about_lock(run, item);
    else if (code != 0)
        show_message(s, run.request.source, kCaptionNone, item.title.c_str(), MB_ICONHAND);
    s.last_error = 0;
    return verdict;
}

} // namespace ordano::desktop
