// SFEDTYPECOMPARE and SFGETICONID: the type keys of documents and the icon a
// document gets from its editor.
#include <cstring>
#include <string_view>

#include "config/kestconf_state.h"
#include "config/system/field_types.h"
#include "config/system/system_functions.h"
#include "winsys/windows.h"

namespace ordano::config {

namespace {

constexpr INT kIconOfUnknownType = 13;
constexpr INT kLastBuiltInType = 48;

bool has_no_type(const TypeKey& key) { return key.type_id[0] == '\0' && key.doc_type == kDocTypeNotSet; }

// The text after the last "." of a file name, unless a backslash follows it.
std::string_view extension_of(std::string_view file_name) {
    std::size_t dot = file_name.rfind('.');
    if (dot == std::string_view::npos || file_name.find('\\', dot) != std::string_view::npos) return {};
    return file_name.substr(dot + 1);
}

INT icon_of_editor(const EditorRecord& editor, LPCSTR file_name) {
    if (file_name != nullptr) {
        std::string extension(extension_of(file_name));
        if (!extension.empty()) {
            for (const ExtensionEntry& entry : editor.extension) {
                std::string listed(bounded_text(entry.extension, 3));
                if (entry.icon_id != 0 && lstrcmpi(listed.c_str(), extension.c_str()) == 0) return entry.icon_id;
            }
        }
    }
    return editor.icon;
}

} // namespace

BOOL WINAPI SFEDTYPECOMPARE(const TypeKey* first, const TypeKey* second) {
    kestconf_state().last_error = 0;
    if (first == nullptr || second == nullptr) return FALSE;
    return same_type(*first, *second) ? TRUE : FALSE;
}

BOOL WINAPI SFGETICONID(const TypeKey* type_key, LPCSTR file_name, LPINT icon_id) {
    KestconfState& state = kestconf_state();
    state.last_error = 0;
    INT icon = kIconOfUnknownType;
    if (type_key != nullptr && type_key->doc_type >= 1 && type_key->doc_type <= kLastBuiltInType) {
        icon = type_key->doc_type;
    } else if (type_key != nullptr && !has_no_type(*type_key)) {
        // A key without a type would match any editor: such a document has none.
        EditorRecord editor;
        state.system.tables.empty(kListEditors, &editor);
        editor.id = *type_key;
        if (state.system.tables.get(&editor)) icon = icon_of_editor(editor, file_name);
    }
    if (icon_id != nullptr) *icon_id = icon;
    return TRUE;
}

} // namespace ordano::config
