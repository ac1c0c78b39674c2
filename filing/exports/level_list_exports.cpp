// Level lists as callers read them, topmost level first.
#include "filing/exports/export_result.h"
#include "filing/kestfil.h"
#include "filing/lists/level_list.h"
#include "winsys/windows.h"

using namespace ordano;
using namespace ordano::filing;

LPLEVELLIST CFCREATELEVELLIST(LPOBJECTREFERENCE reference) {
    KestfilState& state = kestfil_state();
    state.clear_error();
    if (reference == nullptr) {
        state.set_error(MessageId::invalid_argument);
        return nullptr;
    }
    auto list = create_level_list(state, *reference);
    if (!list) {
        state.set_error(list.error());
        return nullptr;
    }
    return *list;
}

BOOL CFGETNEXTLEVEL(LPLEVELLIST list, LPTYPEKEY type_key_out, LPSTR name_out, LPINT icon_out) {
    if (list == nullptr || LocalHandle(list) == 0) return FALSE;
    return next_level(*list, type_key_out, name_out, icon_out) ? TRUE : FALSE;
}

BOOL CFDELETELEVELLIST(LPLEVELLIST list) {
    KestfilState& state = kestfil_state();
    state.clear_error();
    if (list == nullptr || LocalHandle(list) == 0) return FALSE;
    delete_level_list(list);
    return TRUE;
}
