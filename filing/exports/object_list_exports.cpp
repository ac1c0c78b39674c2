// Object lists as callers page through them.
#include "filing/exports/export_result.h"
#include "filing/kestfil.h"
#include "filing/lists/object_list.h"

using namespace ordano;
using namespace ordano::filing;

LPOBJECTLIST CFCREATEOBJECTLIST(LPOBJECTREFERENCE directory, LPTYPEKEY type_filter, char list_mode, WORD capacity,
                                char name_condition, LPCSTR name_text, char order, INT delete_broken) {
    KestfilState& state = kestfil_state();
    state.clear_error();
    if (directory == nullptr) {
        state.set_error(MessageId::invalid_argument);
        return nullptr;
    }
    ListRequest request;
    request.type_filter = type_filter;
    request.mode = list_mode;
    request.capacity = capacity;
    request.name_condition = name_condition;
    request.name_text = name_text;
    request.order = order;
    request.delete_broken = delete_broken != 0;
    auto list = create_object_list(state, *directory, request);
    if (!list) {
        state.set_error(list.error());
        return nullptr;
    }
    return *list;
}

BOOL CFGETNEXTOBJECT(LPOBJECTLIST list, LPOBJECTREFERENCE object_out, LPOBJECTREFERENCE directory) {
    if (!is_object_list(list) || object_out == nullptr) return FALSE;
    return next_object(*list, *object_out, directory) ? TRUE : FALSE;
}

BOOL CFDELETEOBJECTLIST(LPOBJECTLIST list) {
    KestfilState& state = kestfil_state();
    state.clear_error();
    if (!is_object_list(list)) return FALSE;
    delete_object_list(list);
    return TRUE;
}
