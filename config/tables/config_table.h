// The protocol the configuration tables share (archives, compartment types,
// services, tools): a count (-1 until read since log-in), the entries when in
// memory, a current position and the holds of OPEN. Changes live in memory
// until the configuration file is saved.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "config/last_error.h"
#include "config/message_ids.h"
#include "winsys/base/context/result.h"
#include "winsys/win16_types.h"

namespace ordano::config {

// Descriptions of compartment types and tools.
constexpr std::size_t kDescriptionLength = 40;

template <typename Entry>
struct TableRules {
    // Reads the entries from the configuration file.
    winsys::Result<std::vector<Entry>, WORD> (*load)();
    WORD missing_error;                // the table's "does not exist"
    bool warn_when_empty = true;       // 386 after reading no entry
    bool open_reads_when_empty = false;
    // The count of a table of fixed slots; null: every entry counts.
    INT (*count_of)(const std::vector<Entry>&) = nullptr;
};

template <typename Entry>
class ConfigTable {
  public:
    explicit ConfigTable(TableRules<Entry> rules) : rules_(rules) {}

    INT count() const { return count_; }
    INT position() const { return position_; }
    bool in_memory() const { return entries_.has_value(); }

    void initialise() {
        entries_.reset();
        count_ = -1;
        position_ = -1;
        holds_ = 0;
    }
    void free() { entries_.reset(); }

    BOOL read() {
        auto loaded = rules_.load();
        if (!loaded) {
            entries_.reset();
            count_ = -1;
            return fail_with(loaded.error());
        }
        entries_ = std::move(*loaded);
        recount();
        if (count_ == 0 && rules_.warn_when_empty) set_last_error(kMsgTableEmpty);
        return TRUE;
    }

    // The entries in memory, read first when they are not; a table that
    // was never read since start-up is empty without reading.
    BOOL ensure_loaded() {
        if (entries_) return TRUE;
        if (count_ == 0 && !rules_.open_reads_when_empty) {
            entries_.emplace();
            return TRUE;
        }
        return read();
    }

    BOOL open() {
        if (!ensure_loaded()) return FALSE;
        ++holds_;
        return TRUE;
    }
    BOOL close() {
        if (holds_ > 0) --holds_;
        return TRUE;
    }
    INT total() {
        if (!open()) return -1;
        INT result = count_;
        close();
        return result;
    }

    BOOL first() {
        position_ = 0;
        return count_ > 0;
    }
    BOOL next() {
        if (position_ < count_) ++position_;
        return position_ < count_;
    }
    BOOL no_entry() {
        position_ = -1;
        return TRUE;
    }
    void move_past_end() { position_ = count_ > 0 ? count_ : 0; }

    // The entry at the position, or null with the table's error.
    Entry* current() {
        if (entries_ && position_ >= 0 && position_ < count_ &&
            static_cast<std::size_t>(position_) < entries_->size())
            return &(*entries_)[static_cast<std::size_t>(position_)];
        set_last_error(rules_.missing_error);
        return nullptr;
    }

    // Positions on the first counted entry that satisfies `matches`.
    template <typename Predicate>
    BOOL find(Predicate matches) {
        if (!ensure_loaded()) return FALSE;
        for (INT i = 0; i < count_ && static_cast<std::size_t>(i) < entries_->size(); ++i) {
            if (matches((*entries_)[static_cast<std::size_t>(i)])) {
                position_ = i;
                return TRUE;
            }
        }
        position_ = -1;
        return fail_with(rules_.missing_error);
    }

    // Whether an entry other than the one at the position has this name.
    bool name_taken(std::string_view name) const {
        if (!entries_) return false;
        for (std::size_t i = 0; i < entries_->size(); ++i)
            if (static_cast<INT>(i) != position_ && (*entries_)[i].key() == name) return true;
        return false;
    }

    BOOL add(Entry entry) {
        if (!ensure_loaded()) return FALSE;
        entries_->push_back(std::move(entry));
        recount();
        return TRUE;
    }
    BOOL remove() {
        if (!current()) return FALSE;
        entries_->erase(entries_->begin() + position_);
        recount();
        return TRUE;
    }
    void set_count(INT count) { count_ = count; }
    void recount() {
        count_ = rules_.count_of ? rules_.count_of(*entries_) : static_cast<INT>(entries_->size());
    }

    // Every entry in memory, for the writer and for callers of the session.
    const std::vector<Entry>* entries() const { return entries_ ? &*entries_ : nullptr; }
    std::vector<Entry>* entries() { return entries_ ? &*entries_ : nullptr; }

  private:
    TableRules<Entry> rules_;
    INT count_ = 0;
    std::optional<std::vector<Entry>> entries_;
    INT position_ = -1;
    int holds_ = 0;
};

} // namespace ordano::config
