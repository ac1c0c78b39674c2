// The nine functions of the configuration library the filing library uses,
// bound by ordinal when the library starts, and the calls the rest of the
// library makes through them (each fails cleanly while nothing is bound).
#pragma once

#include <string>

#include "filing/message_ids.h"
#include "shared/object_reference.h"
#include "winsys/win16_types.h"

namespace ordano::filing {

struct ConfigurationFunctions {
    using GetError = WORD (*)();
    using GeneralGetInfo = BOOL (*)(LPINT disk_space, LPINT backup_saving, LPINT backup,
                                    LPINT hide_header_files, LPINT exit_windows,
                                    LPSTR template_directory, LPINT font_height, LPINT font_width);
    using GeneralGetUserInfo = BOOL (*)(LPSTR user_name, LPSTR user_directory);
    using TypeCompare = BOOL (*)(const TypeKey* a, const TypeKey* b);
    using GetIconId = BOOL (*)(const TypeKey* key, LPCSTR dos_file_name, LPINT icon_id);
    using TableEmpty = BOOL (*)(INT list_index, LPVOID record);
    using TableGet = BOOL (*)(LPVOID record);
    using ArchiveEntryFromSequence = BOOL (*)(INT sequence);
    using ArchiveGetEntry = BOOL (*)(LPSTR name, LPSTR directory, LPINT sequence);

    GetError get_error = nullptr;                  // 34 SFGETERROR
    GeneralGetInfo general_get_info = nullptr;     // 39 SFGNGETINFO
    GeneralGetUserInfo get_user_info = nullptr;    // 43 SFGNGETUSERINFO
    TypeCompare type_compare = nullptr;            // 75 SFEDTYPECOMPARE
    GetIconId get_icon_id = nullptr;               // 88 SFGETICONID
    TableEmpty table_empty = nullptr;              // 91 STEMPTY
    TableGet table_get = nullptr;                  // 92 STGET
    ArchiveEntryFromSequence archive_from_sequence = nullptr; // 112 SFARENTRYFROMSEQ
    ArchiveGetEntry archive_get_entry = nullptr;   // 119 SFARGETENTRY

    bool bound() const { return get_error != nullptr; }
};

// Binds all nine from a loaded configuration library; false when one is missing.
bool bind_configuration_functions(HINSTANCE library, ConfigurationFunctions& functions);

// The editors list of the system tables, and the fields of its records the
// library reads.
constexpr INT kEditorsList = 2;
constexpr int kEditorRecordSize = 1215;
constexpr int kEditorTypeKeyOffset = 43;
constexpr int kEditorDocStructOffset = 60;

// Calls through the bound table. A failing call gives the configuration
// library's own error.
class Configuration {
  public:
    explicit Configuration(const ConfigurationFunctions& functions) : functions_(functions) {}

    Outcome<std::string> user_directory() const;
    Outcome<std::string> user_name() const;
    Outcome<std::string> template_directory() const;
    // The hide-header-files setting; a setting that cannot be read hides.
    bool hide_header_files() const;
    Outcome<std::string> archive_directory(INT sequence) const;
    bool types_match(const TypeKey& a, const TypeKey& b) const;
    Outcome<INT> icon_id(const TypeKey& key, const char* dos_file_name) const;
    // The editor's document structure ('d': directories), or 385 when no
    // editor is set up for the type.
    Outcome<char> editor_document_structure(const TypeKey& key) const;

  private:
    MessageId configuration_error() const;
    const ConfigurationFunctions& functions_;
};

} // namespace ordano::filing
