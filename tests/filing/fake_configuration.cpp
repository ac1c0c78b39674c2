/*
 * Answers the configuration library's calls from a FakeConfiguration that the test holds and may
 * change between calls. The module definition lists the functions by ordinal and name and hands
 * each module state it makes a pointer to the same record, so error, editors and counters are
 * shared while the archive position belongs to one state. The functions reach both through
 * state(), so they need a current module whose state was made here. Reading an archive takes two
 * calls in order: sf_ar_entry_from_seq sets the position, sf_ar_get_entry reads at it.
 */
#include "tests/filing/fake_configuration.h"

#include <cstring>

#include "shared/field_copy.h"
#include "shared/object_reference.h"
#include "winsys/kernel/modules/export_thunk.h"

namespace ordano::testing {

namespace {

// Position -1 means no archive is chosen, so a test must not use -1 as a sequence number.
struct FakeConfigurationState final : winsys::modules::ModuleState {
    std::shared_ptr<FakeConfiguration> configuration;
    int archive_position = -1;
};

FakeConfigurationState& state() { return winsys::modules::this_module_state<FakeConfigurationState>(); }
FakeConfiguration& config() { return *state().configuration; }

// Out-buffers of the sizes the real library fills.
constexpr std::size_t kNameBuffer = 25;
constexpr std::size_t kDirectoryBuffer = 67;

void copy(LPSTR out, const std::string& text, std::size_t size) { copy_out(out, text, size); }

WORD sf_get_error() { return config().error; }

// Fills the hide flag and the template directory; the unnamed parameters are left untouched.
BOOL sf_gn_get_info(LPINT, LPINT, LPINT, LPINT hide, LPINT, LPSTR template_directory, LPINT, LPINT) {
    if (hide != nullptr) *hide = config().hide_header_files ? 1 : 0;
    copy(template_directory, config().template_directory, kDirectoryBuffer);
    return TRUE;
}

BOOL sf_gn_get_user_info(LPSTR name, LPSTR directory) {
    if (config().fail_user_info) return FALSE;
    copy(name, config().user_name, kNameBuffer);
    copy(directory, config().user_directory, kDirectoryBuffer);
    return TRUE;
}

// Type ids decide when both are set; if either is empty, the doc_types do. Two keys of type 48
// with different ids are therefore unequal, but equal once one id is blank.
BOOL sf_ed_type_compare(const TypeKey* a, const TypeKey* b) {
    if (a->type_id[0] != '\0' && b->type_id[0] != '\0') return std::strcmp(a->type_id, b->type_id) == 0;
    return a->doc_type == b->doc_type;
}

BOOL sf_get_icon_id(const TypeKey* key, LPCSTR, LPINT icon) {
    ++config().icon_lookups;
    if (key->doc_type >= 1 && key->doc_type <= 48) {
        *icon = key->doc_type;
        return TRUE;
    }
    // An id without an editor still succeeds, with icon 13.
    auto editor = config().editors.find(key->type_id);
    *icon = editor == config().editors.end() ? 13 : editor->second.icon;
    return TRUE;
}

// Byte offsets into the caller's raw record. 43 is odd, so the key is moved with memcpy, not
// through a TypeKey pointer.
constexpr int kTypeKeyOffset = 43;
constexpr int kDocStructOffset = 60;

BOOL st_empty(INT list, LPVOID record) {
    // The caller's record must hold at least 1215 bytes. Clearing comes first, as it would wipe
    // the list number and key written next.
    std::memset(record, 0, 1215);
    std::memcpy(record, &list, sizeof list);
    TypeKey none{};
    none.doc_type = -3;
    std::memcpy(static_cast<char*>(record) + kTypeKeyOffset, &none, sizeof none);
    return TRUE;
}

BOOL st_get(LPVOID record) {
    TypeKey key{};
    std::memcpy(&key, static_cast<char*>(record) + kTypeKeyOffset, sizeof key);
    auto editor = config().editors.find(key.type_id);
    if (editor == config().editors.end()) return FALSE;
    static_cast<char*>(record)[kDocStructOffset] = editor->second.document_structure;
    return TRUE;
}

BOOL sf_ar_entry_from_seq(INT sequence) {
    if (config().archives.count(sequence) == 0) {
        config().error = 360;
        // Dropping the position makes a following sf_ar_get_entry fail too, instead of returning
        // the archive chosen earlier.
        state().archive_position = -1;
        return FALSE;
    }
    state().archive_position = sequence;
    return TRUE;
}

BOOL sf_ar_get_entry(LPSTR name, LPSTR directory, LPINT sequence) {
    auto archive = config().archives.find(state().archive_position);
    if (archive == config().archives.end()) {
        config().error = 360;
        return FALSE;
    }
    copy(name, "Archive", kNameBuffer);
    copy(directory, archive->second, kDirectoryBuffer);
    if (sequence != nullptr) *sequence = static_cast<INT>(archive->first);
    return TRUE;
}

} // namespace

winsys::modules::ModuleDefinition fake_configuration_module(std::shared_ptr<FakeConfiguration> configuration) {
    using winsys::modules::exported;
    winsys::modules::ModuleDefinition definition;
    definition.name = "KESTCONF";
    definition.file_name = "KESTCONF.DLL";
    definition.kind = winsys::modules::ModuleKind::library;
    definition.exports = {
        exported<"KESTCONF", &sf_get_error>(34, "SFGETERROR"),
        exported<"KESTCONF", &sf_gn_get_info>(39, "SFGNGETINFO"),
        exported<"KESTCONF", &sf_gn_get_user_info>(43, "SFGNGETUSERINFO"),
        exported<"KESTCONF", &sf_ed_type_compare>(75, "SFEDTYPECOMPARE"),
        exported<"KESTCONF", &sf_get_icon_id>(88, "SFGETICONID"),
        exported<"KESTCONF", &st_empty>(91, "STEMPTY"),
        exported<"KESTCONF", &st_get>(92, "STGET"),
        exported<"KESTCONF", &sf_ar_entry_from_seq>(112, "SFARENTRYFROMSEQ"),
        exported<"KESTCONF", &sf_ar_get_entry>(119, "SFARGETENTRY"),
    };
    // Captured by value, so the record lives as long as the definition or a state made from it.
    definition.make_state = [configuration] {
        auto made = std::make_unique<FakeConfigurationState>();
        made->configuration = configuration;
        return made;
    };
    return definition;
}

} // namespace ordano::testing
