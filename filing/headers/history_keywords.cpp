/*
 * Works out which history records of a header change when an object is placed somewhere. Place
 * sorts a location into kinds, and add_history_changes compares the kinds of source and
 * destination. It first settles the old place, then handles one case: into the wastebasket,
 * filing, or leaving the wastebasket. The results are collected in the caller's HeaderChanges.
 */
#include "filing/headers/history_keywords.h"

#include "shared/object_reference.h"

namespace ordano::filing {

bool Place::wastebasket() const { return location == kLocationWastebasket; }
bool Place::drive() const { return location == kLocationDrive; }
bool Place::archive() const { return location == kLocationArchive || location == kLocationSecondArchive; }
bool Place::desktop() const { return location == kLocationDesktop; }
bool Place::desktop_top_level() const { return desktop() && path.empty(); }
bool Place::desktop_compartment() const { return desktop() && !path.empty(); }
// Archive number 2 with location 5 gives 2 * 65536 + 5 = 131077.
LONG Place::location_id() const {
    return static_cast<LONG>((static_cast<DWORD>(static_cast<WORD>(archive_no)) << 16) | location);
}

namespace {

void forget_old_place(HeaderChanges& changes) { changes.remove_all({"old_location", "old_path"}); }

void forget_wastebasket(HeaderChanges& changes) {
    changes.remove_all({"wasted_date", "wasted_uid_name", "old_contents", "old_obj_name"});
}

void forget_filing(HeaderChanges& changes) { changes.remove_all({"filed_date", "filed_uid_name"}); }

void record_old_place(HeaderChanges& changes, LONG location_id, const std::string& path) {
    changes.set_long("old_location", location_id);
    changes.set_text("old_path", path);
}

// Where the object came from, so that filing or restoring takes it back:
// the first rule that applies decides.
void change_old_place(const HistoryChange& change, HeaderChanges& changes) {
    const Place& from = change.source;
    const Place& to = change.destination;
    // Backups count as copies here, whereas add_history_changes counts only PlacingMode::copy.
    const bool copy = change.mode != PlacingMode::move;
    if ((copy && !to.wastebasket()) || to.drive()) {
        forget_old_place(changes);
        if (!to.archive() && !to.desktop_compartment()) forget_filing(changes);
        forget_wastebasket(changes);
    } else if (to.wastebasket() && from.drive()) {
        // An object from a drive gets the desktop's top level as its old place, not the drive.
        record_old_place(changes, Place{kLocationDesktop, 0, {}}.location_id(), {});
    } else if (to.wastebasket()) {
        record_old_place(changes, from.location_id(), from.path);
    } else if (to.desktop_compartment()) {
        forget_old_place(changes);
    } else if (to.desktop_top_level() && from.wastebasket()) {
        forget_old_place(changes);
    } else if (to.desktop_top_level() && (from.drive() || from.desktop_top_level())) {
        // stays as it was
    } else if (to.desktop_top_level()) {
        // What is left here is a move to the top level from a place such as an archive or a
        // compartment, which is remembered.
        record_old_place(changes, from.location_id(), from.path);
    } else if (from.wastebasket() || from.desktop()) {
        forget_old_place(changes);
    }
}

} // namespace

void add_history_changes(const HistoryChange& change, HeaderChanges& changes) {
    const Place& from = change.source;
    const Place& to = change.destination;
    const bool copy = change.mode == PlacingMode::copy;
    change_old_place(change, changes);
    if (to.wastebasket()) {
        changes.set_text("old_obj_name", change.source_name);
        changes.set_now("wasted_date");
        changes.set_text("wasted_uid_name", change.user);
        changes.set_text("old_contents", change.source_contents);
        return;
    }
    // Moving between two archives, or between two compartments, keeps the first filing date and
    // user; copying renews them. A backup between them leaves them alone too.
    const bool filing = (to.archive() && (!from.archive() || copy)) ||
                        (to.desktop_compartment() && (!from.desktop_compartment() || copy));
    if (filing) {
        changes.set_now("filed_date");
        changes.set_text("filed_uid_name", change.user);
        if (from.wastebasket()) forget_wastebasket(changes);
        return;
    }
    // A desktop destination can only be the top level here, as a compartment would have counted as
    // filing above. The object is then no longer filed.
    if (from.wastebasket()) {
        forget_wastebasket(changes);
        if (to.desktop()) forget_filing(changes);
    }
}

} // namespace ordano::filing
