// Moving, copying, filing, restoring and renaming objects.
#include <algorithm>
#include <cstring>
#include <string>

#include "filing/exports/export_result.h"
#include "filing/kestfil.h"
#include "filing/move_copy/move_copy.h"
#include "filing/store/store_path.h"

using namespace ordano;
using namespace ordano::filing;

namespace {

constexpr std::size_t kLongestObjectName = 24;

void copy_path(ObjectReference& reference, const std::string& path) {
    std::memset(reference.path, 0, sizeof reference.path);
    std::memcpy(reference.path, path.data(), std::min(path.size(), sizeof reference.path - 1));
}

bool known_mode(WORD mode) {
    return mode == static_cast<WORD>(PlacingMode::move) || mode == static_cast<WORD>(PlacingMode::copy) ||
           mode == static_cast<WORD>(PlacingMode::backup);
}

} // namespace

BOOL CFMOVECOPY(LPOBJECTREFERENCE source, LPOBJECTREFERENCE destination, WORD mode, INT name_check,
                LPCSTR description) {
    KestfilState& state = kestfil_state();
    state.clear_error();
    if (source == nullptr || destination == nullptr || !known_mode(mode))
        return reported(state, failure(MessageId::invalid_argument));
    PlacingRequest request{static_cast<PlacingMode>(mode), name_check != 0, description};
    return reported(state, move_or_copy(state, *source, *destination, request));
}

BOOL CFCHANGEUSERNAME(LPOBJECTREFERENCE reference, LPCSTR new_name, INT name_check) {
    KestfilState& state = kestfil_state();
    state.clear_error();
    if (reference == nullptr || new_name == nullptr) return reported(state, failure(MessageId::invalid_argument));
    ObjectReference renamed = *reference;
    std::size_t length = strnlen(new_name, kLongestObjectName);
    std::memset(renamed.obj_name, 0, sizeof renamed.obj_name);
    std::memcpy(renamed.obj_name, new_name, length);
    // The object's own place: a reference naming it by its path's last
    // component must not become a destination inside it.
    if (renamed.header_name[0] == '\0') copy_path(renamed, remove_last_component(reference->path));
    renamed.header_name[0] = '\0';
    renamed.icon_id = 0;
    PlacingRequest request{PlacingMode::move, name_check != 0, nullptr};
    if (!reported(state, move_or_copy(state, *reference, renamed, request))) return FALSE;
    *reference = renamed;
    return TRUE;
}
