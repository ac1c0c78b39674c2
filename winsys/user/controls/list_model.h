// The items of a list box and their selection, without a window: sorted or
// kept in insertion order, each with a 32-bit item value, selected one at a
// time or several (by toggling, or extended with an anchor as Shift and Ctrl
// clicks do), a caret item and a top item.
#pragma once

#include "winsys/win16_types.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace winsys::user::controls {

enum class SelectionMode { single, multiple, extended };

struct ListItem {
    std::string text;
    DWORD data = 0;
    bool selected = false;
};

class ListModel {
  public:
    static constexpr int kNone = -1;

    ListModel(bool sorted, SelectionMode mode) : sorted_(sorted), mode_(mode) {}

    bool sorted() const { return sorted_; }
    SelectionMode mode() const { return mode_; }
    int count() const { return static_cast<int>(items_.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    const ListItem& item(int index) const { return items_[static_cast<std::size_t>(index)]; }
    const std::string& text(int index) const { return item(index).text; }

    // The new item's index. A sorted list places it after the items that
    // compare equal (case-insensitively); an unsorted one appends.
    int add(std::string_view text, DWORD data = 0);
    // At `index` (-1: the end) whatever the order; kNone when out of range.
    int insert(int index, std::string_view text, DWORD data = 0);
    bool remove(int index);
    void clear();
    bool set_data(int index, DWORD data);
    // Replaces the text (and keeps the value and selection) in place.
    bool set_text(int index, std::string_view text);

    // The first item after `after` (-1: from the start) whose text begins
    // with `prefix` (case-insensitively), going round once; kNone if none.
    int find_prefix(std::string_view prefix, int after) const;
    int find_exact(std::string_view text, int after) const;

    // --- Selection -----------------------------------------------------
    // Single selection: the selected item; several: the caret item.
    int current() const;
    // Single selection only: selects `index` alone (kNone: nothing).
    bool set_current(int index);
    bool is_selected(int index) const { return valid(index) && item(index).selected; }
    // Several only: `index` -1 means every item.
    bool set_selected(int index, bool selected);
    bool select_range(int first, int last, bool selected);
    int selected_count() const;
    std::vector<int> selected_items() const;

    int caret() const { return caret_; }
    bool set_caret(int index);
    int anchor() const { return anchor_; }

    // What a person does: a click (with Shift and Ctrl as held), a move of
    // the caret by the keyboard, the space bar. True when the selection
    // changed.
    bool click(int index, bool shift, bool control);
    bool key_move(int index, bool shift, bool control);
    bool toggle_caret();

    int top() const { return top_; }
    void set_top(int index);

  private:
    bool set_only(int index);
    void adjust_after_insert(int index);
    void adjust_after_remove(int index);

    std::vector<ListItem> items_;
    bool sorted_;
    SelectionMode mode_;
    int caret_ = kNone;
    int anchor_ = kNone;
    int top_ = 0;
};

} // namespace winsys::user::controls
