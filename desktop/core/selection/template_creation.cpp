/*
 * Makes a new object from each marked template dropped on a window, asking for its details in a
 * dialog one at a time. The run's windows, next slot and next point live in s.template_run, so it
 * can stop when a document's editor starts and go on in a later call with a source of 0.
 * create_one places a copy of the icon first, then has the object created, and removes the icon
 * again if that fails. Capture and wait cursor are held while the run works and given back for
 * dialogs, pauses and the end.
 */
#include "desktop/core/selection/template_creation.h"

#include <cstring>
#include <string>

#include "desktop/core/actions/open_item.h"
#include "desktop/core/commands/menu_states.h"
#include "desktop/core/items/icon_layout.h"
#include "desktop/core/items/item_fill.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/selection/item_selection.h"
#include "desktop/dialogs/small_create_box.h"
#include "shared/field_copy.h"

namespace ordano::desktop {

namespace {

constexpr WORD kMsgLevelRefused = 303;
constexpr WORD kMsgNameInUse = 309;
constexpr int kNextPointStep = 10;

enum class Outcome { next, pause, end };

// A window of this program that still has its record: a run paused for a
// started program finds its windows gone, or their handles reused, after.
bool live_desktop_window(HWND window) {
    return window != 0 && IsWindow(window) && GetWindowTask(window) == GetCurrentTask() && window_record(window) != 0;
}

std::string title_of(HWND window) {
    // Room for 40 characters and the terminator; GetWindowText cuts longer titles to fit.
    char title[41] = {};
    GetWindowText(window, title, sizeof title);
    return title;
}

TypeKey type_key_of(HLOCAL item) {
    LockedItem i(item);
    return i ? i->type_key : TypeKey{};
}

INT window_level(HWND window) {
    const HLOCAL shown = window_shown_item(window);
    // Only a window showing a compartment has a level, which is the compartment's doc_type; others
    // count as 0.
    if (!is_item_record(shown) || item_kind(shown) != kItemCompartment) return 0;
    return type_key_of(shown).doc_type;
}

ObjectReference reference_in(HWND window) {
    ObjectReference r{};
    const DWORD location = window_location(window);
    // The window's location packs two numbers: 0x00020005 gives location 5 and archive_no 2.
    r.location = LOWORD(location);
    r.archive_no = static_cast<INT>(HIWORD(location));
    copy_field(r.path, without_header_extension(window_path(window)));
    return r;
}

void set_type_key(ObjectReference& r, const TypeKey& key) {
    std::memcpy(r.type_id, key.type_id, sizeof r.type_id);
    r.doc_type = key.doc_type;
}

// The template's own icon, from its header; 0 when it cannot be read (the copy keeps it then).
INT template_icon(DesktopState& s, const ObjectReference& source) {
    // The header is read into a copy, because the caller still needs its own reference unchanged
    // for the copying.
    ObjectReference read = source;
    return s.links.cf.read_header(&read) ? read.icon_id : 0;
}

void end_run(DesktopState& s) {
    s.template_run = TemplateRun{};
    SetCursor(LoadCursor(0, IDC_ARROW));
    ReleaseCapture();
}

// The placed item becomes the new object: its name, DOS name and icon.
void take_new_object(DesktopState& s, HWND target, HLOCAL placed, const ObjectReference& made) {
    {
        LockedItem i(placed);
        if (!i) return;
        // The length is bounded by the field size, since a name that fills its field may have no
        // terminator.
        copy_field(i->title_text, std::string_view(made.obj_name, strnlen(made.obj_name, sizeof made.obj_name)));
        copy_field(i->dos_name,
                   std::string_view(made.header_name, strnlen(made.header_name, sizeof made.header_name)));
        if (made.icon_id != 0) i->icon_handle = LoadIcon(s.language, MAKEINTRESOURCE(made.icon_id));
    }
    // The title's size depends on the new name, so it is measured before the repaint.
    measure_title(s, target, placed);
    repaint_item(target, placed);
}

// One template of the run; `point` moves on after each new object.
Outcome create_one(DesktopState& s, HLOCAL item) {
    TemplateRun& run = s.template_run;
    const HWND source = run.source;
    const HWND target = run.target;
    // Tested before anything is placed. A full window ends the run, since no later template would
    // fit either, and the source marks are removed with it.
    if (count_items(target, kMaskAll) >= kWindowSlots) {
        show_error(s, kMsgWindowFull, source, kCaptionNone, title_of(target).c_str(), MB_ICONEXCLAMATION);
        mark_for_transit(s, source, false, kMaskStored);
        return Outcome::end;
    }
    const std::string title = item_title(item);
    const TypeKey key = type_key_of(item);
    ObjectReference from = reference_in(source);
    // The two references share type and name but differ in place; only the template's gets a DOS
    // name here.
    copy_field(from.header_name, item_dos_name(item));
    copy_field(from.obj_name, title);
    set_type_key(from, key);
    ObjectReference made = reference_in(target);
    set_type_key(made, key);
    copy_field(made.obj_name, title);

    const HLOCAL placed = copy_item_into_window(s, source, item, target, "", "", run.point);
    if (placed == 0) return Outcome::next;
    // The icon is already in the target at this point, so a refusal has to take it out again.
    if (level_refused(window_level(target), key.doc_type)) {
        show_error(s, kMsgLevelRefused, target, kCaptionCreating, title.c_str(), MB_ICONHAND);
        mark_for_transit(s, source, false, kMaskStored);
        remove_item(target, placed);
        return Outcome::next;
    }
    made.icon_id = template_icon(s, from);
    // The template is finished with before the dialog opens. Its mark goes first, so the repaint
    // in select_item shows the icon without the overlay.
    set_item_busy(item, false);
    select_item(s, source, item, false);
    select_only(s, target, placed);
    set_item_busy(placed, true);
    repaint_item(target, placed);

    char description[61] = {};
    // The request points at `made` and `description`, so what the dialog wrote there is kept when
    // a name in use brings it up again.
    SmallCreateRequest request{.reference = &made, .description = description};
    for (;;) {
        // The dialog must take clicks: the run's capture is given back meanwhile.
        ReleaseCapture();
        const int asked = run_small_create_dialog(s, target, request);
        SetCapture(target);
        SetCursor(LoadCursor(0, IDC_WAIT));
        if (asked == -1) show_error(s, kMsgOutOfMemory, target, kCaptionNone, nullptr, MB_ICONHAND);
        // Only 1 goes on to create; a failed or cancelled dialog gives up this template but not
        // the run.
        if (asked != 1) {
            remove_item(target, placed);
            return Outcome::next;
        }
        if (s.links.cf.move_copy(&from, &made, 'c', 1, description)) break;
        s.last_error = s.links.cf.get_error();
        // Kept in a local, because the test comes after show_message, which is handed the whole
        // state.
        const WORD error = s.last_error;
        show_message(s, target, kCaptionCreating, made.obj_name, MB_ICONHAND);
        if (error != kMsgNameInUse) {
            remove_item(target, placed);
            return Outcome::next;
        }
    }
    take_new_object(s, target, placed, made);
    set_item_busy(placed, false);
    s.current_item = placed;
    const HLOCAL opened = open_item(s, target, placed, true);
    if (opened == 0) s.current_item = 0;
    // Moved on only after a success, and before a pause, so the resumed run finds the next place:
    // (40, 40) becomes (50, 50). A template given up leaves its place to the next one.
    run.point = POINT{static_cast<INT>(run.point.x + kNextPointStep), static_cast<INT>(run.point.y + kNextPointStep)};
    // A document's editor was started: the run goes on once it has the activation.
    return opened != 0 && item_kind(placed) == kItemDocument ? Outcome::pause : Outcome::next;
}

} // namespace

bool template_sequence_active(const DesktopState& s) { return s.template_run.active; }

void cancel_template_sequence(DesktopState& s) {
    if (s.template_run.active) end_run(s);
}

void create_from_templates(DesktopState& s, HWND target, WPARAM source, LPARAM screen_point) {
    TemplateRun& run = s.template_run;
    // A source starts a new run and replaces whatever state was there. A source of 0 resumes,
    // using the stored target rather than the argument.
    if (source != 0) {
        POINT point = MAKEPOINT(screen_point);
        ScreenToClient(target, &point);
        run = TemplateRun{.active = true, .source = source, .target = target, .point = point, .slot = 0};
        SetCapture(target);
        SetCursor(LoadCursor(0, IDC_WAIT));
    } else if (!run.active) {
        return;
    } else {
        // Resumed after the editor took the activation: the next dialog comes up over the desktop.
        if (live_desktop_window(run.target) && GetActiveWindow() != run.target) SetActiveWindow(run.target);
        SetCapture(run.target);
        SetCursor(LoadCursor(0, IDC_WAIT));
    }
    while (run.slot < kWindowSlots) {
        // Tested on each turn, because either window may have closed during the last dialog or
        // while the run was paused.
        if (!live_desktop_window(run.source) || !live_desktop_window(run.target)) break;
        HLOCAL item = 0;
        {
            LockedWindow w(window_record(run.source));
            item = w->items[run.slot];
        }
        // Advanced before the template is handled, so a run resumed after a pause begins with the
        // following slot.
        ++run.slot;
        {
            LockedItem i(item);
            if (!i || i->selected == 0 || i->busy == 0 || (i->kind & kMaskDocumentsAndCompartments) == 0) continue;
        }
        // Copies, because a run cancelled meanwhile has its handles set to 0. The refresh below
        // still reaches the windows, and the next turn then ends the loop.
        const HWND source_window = run.source;
        const HWND target_window = run.target;
        const Outcome outcome = create_one(s, item);
        set_menu_states(s, target_window);
        UpdateWindow(source_window);
        UpdateWindow(target_window);
        // The run stays active here, with its slot and point kept for the resuming call.
        if (outcome == Outcome::pause) {
            // The started program is to be used meanwhile: no capture, no wait cursor.
            ReleaseCapture();
            SetCursor(LoadCursor(0, IDC_ARROW));
            return;
        }
        if (outcome == Outcome::end) break;
    }
    end_run(s);
}

} // namespace ordano::desktop
