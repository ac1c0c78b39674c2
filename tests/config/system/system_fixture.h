// The configuration library loaded on a throw-away machine with the user anna
// (C:\USERS\ANNA) in WIN.INI, and records of the system tables built the way
// callers fill them.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "config/system/system_functions.h"
#include "tests/config/kestconf_fixture.h"

namespace ordano::testing {

inline constexpr const char* kAnnaDirectory = "C:\\USERS\\ANNA";
inline constexpr const char* kAnnaEditors = "C:\\USERS\\ANNA\\DOC";

template <std::size_t N>
void set_text(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// An editor record of the user's list, every other field cleared.
config::EditorRecord editor(const std::string& name, const std::string& type_id, INT number);

class SystemTablesTest : public KestconfTest {
  protected:
    SystemTablesTest();

    // The ST and SF functions through the library's exports.
    BOOL empty(INT list, void* record) { return lib_.fn<&config::STEMPTY>(91)(list, record); }
    BOOL get(void* record) { return lib_.fn<&config::STGET>(92)(record); }
    BOOL get_list(INT list, LPSTR names, LPWORD size) { return lib_.fn<&config::STGETLIST>(90)(list, names, size); }
    BOOL set_user(LPCSTR name) { return lib_.fn<&config::STSETCURRENTUSER>(95)(name); }
    BOOL add(const void* record) { return lib_.fn<&config::STADD>(96)(record); }
    BOOL remove(const void* record) { return lib_.fn<&config::STDELETE>(97)(record); }
    BOOL get_updated(void* record) { return lib_.fn<&config::STGETUPD>(98)(record); }
    BOOL commit() { return lib_.fn<&config::STCOMMIT>(99)(); }
    BOOL cancel() { return lib_.fn<&config::STCANCEL>(100)(); }

    // The names STGETLIST gives for `list` (asking for the size first).
    std::vector<std::string> names(INT list);
    // The editor of the user's list found by `key`, or nothing.
    bool find_editor(config::EditorRecord& key) { return get(&key); }
};

// The same with anna made the tables' current user.
class AnnaTablesTest : public SystemTablesTest {
  protected:
    void SetUp() override { ASSERT_TRUE(set_user("anna")); }
};

} // namespace ordano::testing
