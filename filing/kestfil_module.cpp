/*
 * Describes the library to the module loader: its names, its exports by ordinal, how to make its
 * state and what to run at start. The definition is built afresh on each call and holds only
 * descriptions and callbacks. The state itself comes into being when make_state is called, and the
 * library's code then reaches it through kestfil_state().
 */
#include "filing/kestfil_module.h"

#include "filing/kestfil.h"
#include "filing/kestfil_state.h"
#include "winsys/kernel/modules/export_thunk.h"

namespace ordano::filing {

winsys::modules::ModuleDefinition kestfil_definition() {
    using winsys::modules::exported;
    winsys::modules::ModuleDefinition definition;
    definition.name = "KESTFIL";
    definition.file_name = "KESTFIL.DLL";
    definition.kind = winsys::modules::ModuleKind::library;
    definition.description = "Filing library";
    // The number is what callers bind to, so an entry must keep its ordinal: swap 24 and 25, and a
    // program asking for CFMOVECOPY would enter CFOPENDIV. The numbers run from 1 to 39 and then
    // jump to 41 for CFINITKESTFIL; nothing is exported at 40.
    definition.exports = {
        exported<"KESTFIL", &CFCHANGEUSERNAME>(1, "CFCHANGEUSERNAME"),
        exported<"KESTFIL", &CFCHECKOBJECTNAME>(2, "CFCHECKOBJECTNAME"),
        exported<"KESTFIL", &CFCLEANUPWASTE>(3, "CFCLEANUPWASTE"),
        exported<"KESTFIL", &CFCLOSEDIV>(4, "CFCLOSEDIV"),
        exported<"KESTFIL", &CFCLOSEDOC>(5, "CFCLOSEDOC"),
        exported<"KESTFIL", &CFCREATECOMPARTMENT>(6, "CFCREATECOMPARTMENT"),
        exported<"KESTFIL", &CFCREATEHEADER>(7, "CFCREATEHEADER"),
        exported<"KESTFIL", &CFCREATEKEYWORDLIST>(8, "CFCREATEKEYWORDLIST"),
        exported<"KESTFIL", &CFCREATELEVELLIST>(9, "CFCREATELEVELLIST"),
        exported<"KESTFIL", &CFCREATEOBJECTLIST>(10, "CFCREATEOBJECTLIST"),
        exported<"KESTFIL", &CFDELETEHEADER>(11, "CFDELETEHEADER"),
        exported<"KESTFIL", &CFDELETEKEYWORD>(12, "CFDELETEKEYWORD"),
        exported<"KESTFIL", &CFDELETELEVELLIST>(13, "CFDELETELEVELLIST"),
        exported<"KESTFIL", &CFDELETEOBJECTLIST>(14, "CFDELETEOBJECTLIST"),
        exported<"KESTFIL", &CFDESTROYOBJECT>(15, "CFDESTROYOBJECT"),
        exported<"KESTFIL", &CFFINDHEADER>(16, "CFFINDHEADER"),
        exported<"KESTFIL", &CFFORGETKEYWORDLIST>(17, "CFFORGETKEYWORDLIST"),
        exported<"KESTFIL", &CFGETCONTENTSNAME>(18, "CFGETCONTENTSNAME"),
        exported<"KESTFIL", &CFGETERROR>(19, "CFGETERROR"),
        exported<"KESTFIL", &CFGETNEXTLEVEL>(20, "CFGETNEXTLEVEL"),
        exported<"KESTFIL", &CFGETNEXTOBJECT>(21, "CFGETNEXTOBJECT"),
        exported<"KESTFIL", &CFGETLOCALPATH>(22, "CFGETLOCALPATH"),
        exported<"KESTFIL", &CFERRNOTOCFERROR>(23, "CFERRNOTOCFERROR"),
        exported<"KESTFIL", &CFMOVECOPY>(24, "CFMOVECOPY"),
        exported<"KESTFIL", &CFOPENDIV>(25, "CFOPENDIV"),
        exported<"KESTFIL", &CFOPENDOC>(26, "CFOPENDOC"),
        exported<"KESTFIL", &CFREADHEADER>(27, "CFREADHEADER"),
        exported<"KESTFIL", &CFREADKEYWORDDATE>(28, "CFREADKEYWORDDATE"),
        exported<"KESTFIL", &CFREADKEYWORDINT>(29, "CFREADKEYWORDINT"),
        exported<"KESTFIL", &CFREADKEYWORDLONG>(30, "CFREADKEYWORDLONG"),
        exported<"KESTFIL", &CFREADKEYWORDSTRING>(31, "CFREADKEYWORDSTRING"),
        exported<"KESTFIL", &CFRESETKEYWORDLIST>(32, "CFRESETKEYWORDLIST"),
        exported<"KESTFIL", &CFWRITEHEADER>(33, "CFWRITEHEADER"),
        exported<"KESTFIL", &CFWRITEKEYWORDCURRENTDATE>(34, "CFWRITEKEYWORDCURRENTDATE"),
        exported<"KESTFIL", &CFWRITEKEYWORDDATE>(35, "CFWRITEKEYWORDDATE"),
        exported<"KESTFIL", &CFWRITEKEYWORDINT>(36, "CFWRITEKEYWORDINT"),
        exported<"KESTFIL", &CFWRITEKEYWORDLONG>(37, "CFWRITEKEYWORDLONG"),
        exported<"KESTFIL", &CFWRITEKEYWORDSTRING>(38, "CFWRITEKEYWORDSTRING"),
        exported<"KESTFIL", &CFEXITKESTFIL>(39, "CFEXITKESTFIL"),
        exported<"KESTFIL", &CFINITKESTFIL>(41, "CFINITKESTFIL"),
    };
    // kestfil_state() asks for a KestfilState, so the object made here must be of that type. A
    // fresh one has no error, no keyword list and no work buffer.
    definition.make_state = [] { return std::make_unique<KestfilState>(); };
    // Uses the state, so make_state must have run before. It keeps only the library's own instance
    // handle and reports success in every case; all other fields stay as they were made.
    definition.start = [](HINSTANCE instance) -> BOOL {
        kestfil_state().instance = instance;
        return TRUE;
    };
    return definition;
}

} // namespace ordano::filing
