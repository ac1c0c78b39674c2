// The system tables of one library instance: the five lists over their files
// in the system and user directories, the current user whose lists are
// served, each list's changed flag and count, and the record cache.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "config/system/list_layout.h"
#include "config/system/record_cache.h"
#include "config/system/table_merge.h"

namespace ordano::config {

class SystemTables {
  public:
    BOOL empty(INT list, void* record);
    BOOL get(void* record);
    BOOL get_list(INT list, char* names, WORD* size);
    BOOL set_current_user(const char* user_name);
    BOOL add(const void* record);
    BOOL remove(const void* record);
    BOOL get_updated(void* record);
    BOOL commit();
    BOOL cancel();

  private:
    struct ListState {
        bool changed = false;
        int count = -1; // records in the file when last listed; -1 unknown
    };

    void first_use();
    TableFilePaths paths_of(const ListSpec& list) const;
    std::optional<std::string> read_data_file(const ListSpec& list) const;
    BOOL log_change(const void* record, int entry_type);
    void forget_file(const std::string& data_path);

    bool started_ = false;
    std::string system_directory_;
    bool os2_mode_ = false;
    std::string user_name_;
    std::string user_directory_;
    std::array<ListState, kSystemListCount> lists_{};
    RecordCache cache_;
};

} // namespace ordano::config
