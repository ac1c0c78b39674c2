// The two object references of an item action: the source, refilled for
// every item, and the destination, built once and restored before every
// item so that each starts from the same place.
#pragma once

#include <optional>
#include <string>

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// Icons that plain DOS items get at their destination.
constexpr INT kDosFileIcon = 112;
constexpr INT kDosDirectoryIcon = 113;

// The source window's place: its path without ".hdr" and its location id.
ObjectReference source_place(HWND source);
// The item's fields of the source reference: DOS name, title, type key and
// the icon a DOS item gets; contents empty.
void fill_source_item(ObjectReference& source, HLOCAL item);

// The path of a container icon as a destination: the path of the window
// holding it (without ".hdr" and a trailing backslash unless a drive root),
// a backslash, and the icon's DOS name. A place gives an empty path, a
// compartment on the desktop its header file name, a drive its root.
std::string target_item_path(const std::string& holder_path, const std::string& dos_name);

// The destination of a drop on a container icon held by `holder`; none when
// its path does not fit the reference's 66 characters (a cut path names
// another place, or a compartment's directory without its header's rules).
std::optional<ObjectReference> destination_at_item(HWND holder, HLOCAL target);
// The destination of a drop into a window: its location id and its path as stored.
ObjectReference destination_in_window(HWND target);
// The destination of a command: the archives stand for the recorded old place.
ObjectReference destination_at_location(DWORD location);

// Location and archive number 0: the recorded old place of the source.
bool is_recorded_old_place(const ObjectReference& destination);

// Before each item the destination takes its title, unless the filing
// library is to take the recorded name: at the recorded old place, and from
// the wastebasket.
void set_destination_name(ObjectReference& destination, DWORD source_location, const std::string& title);

// A fixed text field as a string.
std::string field_text(const char* field, std::size_t size);
template <std::size_t N>
std::string field_text(const char (&field)[N]) {
    return field_text(field, N);
}

} // namespace ordano::desktop
