// Item and window records in movable local blocks, each locked only for the
// duration of one access; items are named everywhere by their block handle.
#pragma once

#include <string>
#include <vector>

#include "desktop/core/desktop_state.h"
#include "desktop/core/items/item_record.h"

namespace ordano::desktop {

// A locked record; unlocks when it goes. False when the handle holds none.
template <typename Record>
class Locked {
  public:
    explicit Locked(HLOCAL handle)
        : handle_(handle), record_(handle != 0 ? static_cast<Record*>(LocalLock(handle)) : nullptr) {}
    ~Locked() {
        if (record_ != nullptr) LocalUnlock(handle_);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    explicit operator bool() const { return record_ != nullptr; }
    Record* operator->() const { return record_; }
    Record& operator*() const { return *record_; }

  private:
    HLOCAL handle_;
    Record* record_;
};
using LockedItem = Locked<ItemRecord>;
using LockedWindow = Locked<WindowRecord>;

// The window record of a desktop window (window word 0); 0 when none.
HLOCAL window_record(HWND window);
// Allocates the window record of a window being created; false (307) when out of memory.
bool attach_window_record(DesktopState& s, HWND window);
void free_window_record(HWND window);

// Whether the handle is an item record of this program (93 bytes, movable).
bool is_item_record(HLOCAL item);

// Accessors: a null handle reads as 0 or empty.
WORD item_kind(HLOCAL item);
DWORD item_location(HLOCAL item);
std::string item_title(HLOCAL item);
std::string item_dos_name(HLOCAL item);
HWND item_holder(HLOCAL item);
HWND item_opened(HLOCAL item);
void set_item_opened(HLOCAL item, HWND window);
bool item_busy(HLOCAL item);
void set_item_busy(HLOCAL item, bool busy);
bool item_selected(HLOCAL item);
// Selected and busy: marked for transit, being carried or acted on. Items
// busy because their window or program is open are never selected.
bool item_in_transit(HLOCAL item);

DWORD window_location(HWND window);
std::string window_path(HWND window);
HWND window_opener(HWND window);
HLOCAL window_shown_item(HWND window);
char window_list_mode(HWND window);

// The window's items in slot order.
std::vector<HLOCAL> window_items(HWND window);
// Whether one of the window's slots holds the item.
bool window_holds(HWND window, HLOCAL item);
int count_items(HWND window, WORD mask);
int count_selected(HWND window, WORD mask);
HLOCAL first_selected(HWND window, WORD mask);
HLOCAL first_busy(HWND window, WORD mask);
HLOCAL focused_item(HWND window);
HLOCAL find_by_title(HWND window, const char* title);
HLOCAL find_by_dos_name(HWND window, const char* dos_name);

// Rectangles in client coordinates.
RECT item_icon_rect(HWND window, HLOCAL item);
RECT item_title_rect(HWND window, HLOCAL item);
POINT item_icon_centre(HWND window, HLOCAL item);
HLOCAL hit_icon(HWND window, POINT client, WORD mask);
HLOCAL hit_title(HWND window, POINT client, WORD mask);

// The title font, made for each use.
HFONT create_title_font(const DesktopState& s);
// Recomputes an item's title rectangle below its icon.
void measure_title(const DesktopState& s, HWND window, HLOCAL item);
// The same for many, with one device context and font.
void measure_titles(const DesktopState& s, HWND window, const std::vector<HLOCAL>& items);

// A new item in the first free slot; 0 without message when full, 0 with 307 out of memory.
HLOCAL add_fixed_item(DesktopState& s, HWND window, DWORD location, const char* title, const char* dos_name,
                      int icon_id, WORD kind);
// A new item placed after the last one; 444 or 307 shown on failure.
HLOCAL add_item_at_end(DesktopState& s, HWND window, const char* title, const char* dos_name,
                       const TypeKey& type_key, DWORD location, int icon_id, WORD kind);
// A new item in the target's first free slot with the given title and DOS
// name and the source item's type key, kind and icon, centred on a client
// point after a zoom from the source; 444 or 307 shown on failure.
HLOCAL copy_item_into_window(DesktopState& s, HWND source, HLOCAL item, HWND target, const char* title,
                             const char* dos_name, POINT centre);
// Nothing for an item the window does not hold: it is not the window's to free.
void remove_item(HWND window, HLOCAL item);
void free_items(HWND window, WORD mask);

} // namespace ordano::desktop
