// Start and end of the library, its errors, location roots, contents names
// and the name check.
#include <string>

#include "filing/exports/export_result.h"
#include "filing/files/error_mapping.h"
#include "filing/headers/contents_lookup.h"
#include "filing/headers/keyword_list.h"
#include "filing/kestfil.h"
#include "filing/store/object_location.h"
#include "filing/store/object_names.h"
#include "filing/store/store_path.h"
#include "filing/work_buffer.h"
#include "shared/field_copy.h"
#include "winsys/windows.h"

using namespace ordano;
using namespace ordano::filing;

namespace {

// "kestconf.dll" in the directory of this library's own file.
std::string configuration_library_path(const KestfilState& state) {
    char own[144] = {};
    GetModuleFileName(state.instance, own, sizeof own);
    AnsiLower(own);
    std::string path(own);
    std::size_t separator = path.find_last_of("\\:");
    if (separator == std::string::npos) return "kestconf.dll";
    return path.substr(0, separator + 1) + "kestconf.dll";
}

} // namespace

BOOL CFINITKESTFIL() {
    KestfilState& state = kestfil_state();
    state.clear_error();
    if (state.work_buffer == 0) state.work_buffer = allocate_work_buffer();
    if (state.work_buffer == 0) return reported(state, failure(MessageId::out_of_memory));
    if (state.configuration_library == 0) {
        HINSTANCE library = LoadLibrary(configuration_library_path(state).c_str());
        if (library < 32) return reported(state, failure(MessageId::out_of_memory));
        if (!bind_configuration_functions(library, state.configuration_functions)) {
            FreeLibrary(library);
            return reported(state, failure(MessageId::out_of_memory));
        }
        state.configuration_library = library;
    }
    return TRUE;
}

void CFEXITKESTFIL() {
    KestfilState& state = kestfil_state();
    state.clear_error();
    if (state.configuration_library != 0) FreeLibrary(state.configuration_library);
    state.configuration_library = 0;
    state.configuration_functions = ConfigurationFunctions{};
    if (state.work_buffer != 0) {
        if ((LocalFlags(state.work_buffer) & LMEM_DISCARDED) == 0) LocalFree(state.work_buffer);
        state.work_buffer = 0;
    }
    release_keyword_list(state);
}

WORD CFGETERROR() { return kestfil_state().last_error; }

WORD CFERRNOTOCFERROR() {
    KestfilState& state = kestfil_state();
    state.set_error(message_for_errno(state.last_errno));
    return state.last_error;
}

BOOL CFGETLOCALPATH(LONG location, LPSTR root_out) {
    KestfilState& state = kestfil_state();
    if (root_out == nullptr) return reported(state, failure(MessageId::invalid_argument));
    WORD kind = LOWORD(location);
    INT archive_no = static_cast<INT>(HIWORD(location));
    Outcome<std::string> root = std::string();
    switch (kind) {
    case kLocationUserDirectory: root = state.configuration().user_directory(); break;
    case kLocationArchive:
    case kLocationSecondArchive:
    case kLocationDesktop:
    case kLocationWastebasket:
    case kLocationTemplates: root = location_root(state, kind, archive_no); break;
    default: break;
    }
    if (!root) return reported(state, failure(root.error()));
    if (root->size() > kMaxPathLength) return reported(state, failure(MessageId::path_too_long));
    copy_out(root_out, *root, kMaxPathLength + 1);
    return TRUE;
}

BOOL CFGETCONTENTSNAME(LPOBJECTREFERENCE reference) {
    KestfilState& state = kestfil_state();
    state.clear_error();
    if (reference == nullptr) return reported(state, failure(MessageId::invalid_argument));
    auto path = resolve_reference(state, *reference);
    if (!path) return reported(state, failure(path.error()));
    if (!is_header_path(*path)) {
        // A plain DOS file is its own contents.
        std::string_view name = reference->header_name[0] != '\0' ? std::string_view(reference->header_name)
                                                                   : last_component(reference->path);
        copy_out(reference->contents, name, sizeof reference->contents);
        return TRUE;
    }
    return reported(state, contents_of_header(state, *path, *reference));
}

BOOL CFCHECKOBJECTNAME(LPCSTR text, INT dos_name) {
    KestfilState& state = kestfil_state();
    state.clear_error();
    if (text == nullptr || !acceptable_object_name(text, dos_name != 0))
        return reported(state, failure(MessageId::invalid_name));
    return TRUE;
}
