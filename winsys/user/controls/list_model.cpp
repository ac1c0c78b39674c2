/*
 * Keeps the items in one vector, each with its own selected flag, beside the caret, anchor and top
 * indices. Insertion and removal shift the caret and anchor so that they follow their items. User
 * input comes in through click, key_move and toggle_caret, whose effect depends on the selection
 * mode; set_only and select_range rewrite the flags when a selection is replaced or extended.
 */
#include "winsys/user/controls/list_model.h"

#include "winsys/base/charset/collation.h"

#include <algorithm>

namespace winsys::user::controls {

namespace {

int compare_insensitive(std::string_view a, std::string_view b) {
    return charset::compare_ansi(a, b, charset::Case::insensitive);
}

} // namespace

// The binary search relies on the items already being in case-insensitive order, which insert and
// set_text do not maintain. Adding "b" to "A", "B", "C" gives index 2, after its equal.
int ListModel::add(std::string_view text, DWORD data) {
    if (!sorted_) return insert(-1, text, data);
    auto at = std::upper_bound(items_.begin(), items_.end(), text, [](std::string_view t, const ListItem& item) {
        return compare_insensitive(t, item.text) < 0;
    });
    return insert(static_cast<int>(at - items_.begin()), text, data);
}

int ListModel::insert(int index, std::string_view text, DWORD data) {
    // -1 is resolved before the range test, and an index equal to count() is accepted as an
    // append.
    if (index == -1) index = count();
    if (index < 0 || index > count()) return kNone;
    items_.insert(items_.begin() + index, ListItem{std::string(text), data, false});
    adjust_after_insert(index);
    return index;
}

// An item at the insertion point moves up, so a caret of 2 becomes 3 when something is inserted at
// 2. kNone is below every valid index and stays unchanged.
void ListModel::adjust_after_insert(int index) {
    if (caret_ >= index) ++caret_;
    if (anchor_ >= index) ++anchor_;
}

bool ListModel::remove(int index) {
    if (!valid(index)) return false;
    items_.erase(items_.begin() + index);
    adjust_after_remove(index);
    return true;
}

// Runs after the erase, so count() is already the new count. Outside single mode an index on the
// removed item passes to its successor, or to the new last item: removing item 2 of three gives
// min(2, 1) = 1. When the list becomes empty, min(0, -1) gives kNone.
void ListModel::adjust_after_remove(int index) {
    auto fix = [&](int& at) {
        if (at == index) at = mode_ == SelectionMode::single ? kNone : std::min(index, count() - 1);
        else if (at > index) --at;
    };
    // A single selection dies with its item; the caret of several moves on.
    if (mode_ == SelectionMode::single) {
        if (caret_ == index) caret_ = kNone;
        else if (caret_ > index) --caret_;
    } else {
        fix(caret_);
    }
    fix(anchor_);
    // The inner max keeps the upper bound at 0 for an empty list; std::clamp requires that it not
    // be below the lower one.
    top_ = std::clamp(top_, 0, std::max(0, count() - 1));
}

void ListModel::clear() {
    items_.clear();
    caret_ = anchor_ = kNone;
    top_ = 0;
}

bool ListModel::set_data(int index, DWORD data) {
    if (!valid(index)) return false;
    items_[static_cast<std::size_t>(index)].data = data;
    return true;
}

bool ListModel::set_text(int index, std::string_view text) {
    if (!valid(index)) return false;
    items_[static_cast<std::size_t>(index)].text.assign(text);
    return true;
}

// The item at `after` is tried last, so it is found again if it is the only match. With three
// items and `after` 1 the order is 2, 0, 1. An `after` outside the list starts at 0.
int ListModel::find_prefix(std::string_view prefix, int after) const {
    const int n = count();
    if (n == 0) return kNone;
    const int start = (after < 0 || after >= n) ? 0 : after + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (start + k) % n;
        std::string_view t = text(i);
        if (t.size() >= prefix.size() && compare_insensitive(t.substr(0, prefix.size()), prefix) == 0) return i;
    }
    return kNone;
}

int ListModel::find_exact(std::string_view wanted, int after) const {
    const int n = count();
    if (n == 0) return kNone;
    const int start = (after < 0 || after >= n) ? 0 : after + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (start + k) % n;
        if (compare_insensitive(text(i), wanted) == 0) return i;
    }
    return kNone;
}

// set_caret can move the caret without selecting, so in single mode the caret counts only if its
// item is flagged.
int ListModel::current() const {
    if (mode_ == SelectionMode::single) return caret_ != kNone && is_selected(caret_) ? caret_ : kNone;
    return caret_;
}

// kNone equals no index and therefore clears every flag. The result tells whether any flag really
// changed.
bool ListModel::set_only(int index) {
    bool changed = false;
    for (int i = 0; i < count(); ++i) {
        const bool want = i == index;
        if (items_[static_cast<std::size_t>(i)].selected != want) {
            items_[static_cast<std::size_t>(i)].selected = want;
            changed = true;
        }
    }
    return changed;
}

bool ListModel::set_current(int index) {
    if (mode_ != SelectionMode::single) return false;
    if (index != kNone && !valid(index)) return false;
    set_only(index);
    caret_ = anchor_ = index;
    return true;
}

// Selecting one item also moves the caret and anchor to it; deselecting, or addressing all items
// with -1, leaves both alone.
bool ListModel::set_selected(int index, bool selected) {
    if (mode_ == SelectionMode::single) return false;
    if (index == -1) {
        for (ListItem& item : items_) item.selected = selected;
        return true;
    }
    if (!valid(index)) return false;
    items_[static_cast<std::size_t>(index)].selected = selected;
    if (selected) caret_ = anchor_ = index;
    return true;
}

// Only the far end is cut to the list; the near end must lie inside it. With five items, 7 and 3
// are swapped and cover 3 to 4. The caret and anchor do not move.
bool ListModel::select_range(int first, int last, bool selected) {
    if (mode_ == SelectionMode::single) return false;
    if (first > last) std::swap(first, last);
    if (first < 0 || count() == 0 || first >= count()) return false;
    last = std::min(last, count() - 1);
    for (int i = first; i <= last; ++i) items_[static_cast<std::size_t>(i)].selected = selected;
    return true;
}

int ListModel::selected_count() const {
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const ListItem& i) { return i.selected; }));
}

std::vector<int> ListModel::selected_items() const {
    std::vector<int> out;
    for (int i = 0; i < count(); ++i)
        if (item(i).selected) out.push_back(i);
    return out;
}

bool ListModel::set_caret(int index) {
    if (!valid(index)) return false;
    caret_ = index;
    return true;
}

bool ListModel::click(int index, bool shift, bool control) {
    if (!valid(index)) return false;
    switch (mode_) {
    case SelectionMode::single: {
        // set_only must stand first: if the caret test came first and were true, the short circuit
        // would skip the selection itself.
        const bool changed = set_only(index) || caret_ != index;
        caret_ = anchor_ = index;
        return changed;
    }
    case SelectionMode::multiple: {
        items_[static_cast<std::size_t>(index)].selected = !item(index).selected;
        caret_ = anchor_ = index;
        return true;
    }
    case SelectionMode::extended: {
        // The flags may be cleared and set again to the same state, so the change is judged by
        // comparing the selection before and after.
        const std::vector<int> before = selected_items();
        // A Shift click keeps the anchor, so the next one measures from the same item: with anchor
        // 2, Shift clicks on 5 and then 1 select 2 to 5, then 1 to 2. Without an anchor Shift has
        // no effect.
        if (shift && anchor_ != kNone) {
            // Ctrl+Shift adds the range to what is selected; Shift alone
            // makes the range the whole selection.
            if (!control) set_only(kNone);
            select_range(anchor_, index, true);
        } else if (control) {
            items_[static_cast<std::size_t>(index)].selected = !item(index).selected;
            anchor_ = index;
        } else {
            set_only(index);
            anchor_ = index;
        }
        caret_ = index;
        return before != selected_items();
    }
    }
    return false;
}

// Clamping lets a move past either end stop at the first or last item. In extended mode Ctrl alone
// moves just the caret, while Ctrl together with Shift acts as Shift, since control is not handed
// on to click.
bool ListModel::key_move(int index, bool shift, bool control) {
    if (count() == 0) return false;
    index = std::clamp(index, 0, count() - 1);
    switch (mode_) {
    case SelectionMode::single: return click(index, false, false);
    case SelectionMode::multiple: caret_ = index; return false;
    case SelectionMode::extended:
        if (control && !shift) {
            caret_ = index; // moves the caret only; space selects
            return false;
        }
        return click(index, shift, false);
    }
    return false;
}

// Moving the anchor here makes a later Shift click or Shift move extend from the toggled item.
bool ListModel::toggle_caret() {
    if (mode_ == SelectionMode::single || !valid(caret_)) return false;
    items_[static_cast<std::size_t>(caret_)].selected = !item(caret_).selected;
    anchor_ = caret_;
    return true;
}

void ListModel::set_top(int index) { top_ = std::clamp(index, 0, std::max(0, count() - 1)); }

} // namespace winsys::user::controls
