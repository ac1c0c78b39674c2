// Creating compartments, and headers for new or imported objects.
#include "filing/create/create_objects.h"
#include "filing/exports/export_result.h"
#include "filing/kestfil.h"

using namespace ordano;
using namespace ordano::filing;

// A null source makes an empty directory as the contents, and nonzero integers switch the options
// on.
BOOL CFCREATEHEADER(LPOBJECTREFERENCE source, LPOBJECTREFERENCE made, INT name_check, INT save_original,
                    INT freeze_dos_name, LPCSTR description) {
    KestfilState& state = kestfil_state();
    state.clear_error();
    if (made == nullptr) return reported(state, failure(MessageId::invalid_argument));
    CreateOptions options{name_check != 0, save_original != 0, freeze_dos_name != 0, description};
    MessageId warning = MessageId::none;
    Done created = create_object(state, source, *made, options, warning);
    // The warning goes into the error state although the creation succeeded, to tell that the
    // source was copied and not moved.
    if (created && warning != MessageId::none) state.set_error(warning);
    return reported(state, created);
}

BOOL CFCREATECOMPARTMENT(LPOBJECTREFERENCE made, INT name_check, LPCSTR description) {
    KestfilState& state = kestfil_state();
    state.clear_error();
    if (made == nullptr) return reported(state, failure(MessageId::invalid_argument));
    // CFCREATEHEADER also accepts documents, so other types have to be refused here.
    if (!is_compartment(made->doc_type)) return reported(state, failure(MessageId::invalid_argument));
    // A compartment's icon number is its doc_type, as write_header also sets it.
    made->icon_id = made->doc_type;
    return CFCREATEHEADER(nullptr, made, name_check, FALSE, FALSE, description);
}
