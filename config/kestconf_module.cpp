/*
 * Builds the module definition under which one body of code is loaded as two libraries, KESTCONF
 * and KISETUP. kestconf_definition picks the template instance for the requested name, definition
 * fills in the names, description and state factory, and session_exports supplies the session
 * functions with their ordinals. add_system_exports then extends the same list with the system
 * functions. The module name is a template argument all the way down, so both modules offer the
 * same session functions at the same ordinals, each through entries of its own.
 */
#include "config/kestconf_module.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "config/kestconf_exports.h"
#include "config/kestconf_state.h"
#include "config/system/system_exports.h"

namespace ordano::config {

namespace {

using winsys::modules::ExportEntry;
using winsys::modules::exported;
using winsys::modules::ModuleDefinition;
using winsys::modules::ModuleName;

// Name goes into each entry as a template argument, so the KESTCONF and KISETUP instances bind the
// same function separately. The functions themselves are shared and find their data through
// kestconf_state(), which looks up the module whose export is running.
template <ModuleName Name>
std::vector<ExportEntry> session_exports() {
    // The ordinals are written out, not counted, because 16-bit Windows programs can import a
    // function by number alone: moving SFGETERROR away from 34 would break such a caller even
    // though the name stays. The numbers have gaps, for example from 15 to 34 and from 57 to 76,
    // so a place in the list says nothing about the ordinal. A new entry needs a number that is
    // free here and among those that add_system_exports brings.
    return {
        exported<Name, &SFTLREADTABLE>(1, "SFTLREADTABLE"),
        exported<Name, &SFTLADDENTRY>(2, "SFTLADDENTRY"),
        exported<Name, &SFTLCHANGEENTRY>(3, "SFTLCHANGEENTRY"),
        exported<Name, &SFTLDELETEENTRY>(4, "SFTLDELETEENTRY"),
        exported<Name, &SFTLENTRYFROMDESC>(5, "SFTLENTRYFROMDESC"),
        exported<Name, &SFTLNOENTRY>(6, "SFTLNOENTRY"),
        exported<Name, &SFTLFREETABLE>(7, "SFTLFREETABLE"),
        exported<Name, &SFTLOPENTABLE>(8, "SFTLOPENTABLE"),
        exported<Name, &SFTLCLOSETABLE>(9, "SFTLCLOSETABLE"),
        exported<Name, &SFTLFIRSTENTRY>(10, "SFTLFIRSTENTRY"),
        exported<Name, &SFTLNEXTENTRY>(11, "SFTLNEXTENTRY"),
        exported<Name, &SFTLGETENTRY>(12, "SFTLGETENTRY"),
        exported<Name, &SFTLGETRUNENTRY>(13, "SFTLGETRUNENTRY"),
        exported<Name, &SFTLSETRUNENTRY>(14, "SFTLSETRUNENTRY"),
        exported<Name, &SFTLTOTAL>(15, "SFTLTOTAL"),
        exported<Name, &SFGETERROR>(34, "SFGETERROR"),
        exported<Name, &SFWRITEKESTRANDINI>(35, "SFWRITEKESTRANDINI"),
        exported<Name, &SFINITIALISE>(36, "SFINITIALISE"),
        exported<Name, &SFGNREADINFO>(37, "SFGNREADINFO"),
        exported<Name, &SFGNSETINFO>(38, "SFGNSETINFO"),
        exported<Name, &SFGNGETINFO>(39, "SFGNGETINFO"),
        exported<Name, &SFGNFREEINFO>(40, "SFGNFREEINFO"),
        exported<Name, &SFGNOPENINFO>(41, "SFGNOPENINFO"),
        exported<Name, &SFGNCLOSEINFO>(42, "SFGNCLOSEINFO"),
        exported<Name, &SFGNGETUSERINFO>(43, "SFGNGETUSERINFO"),
        exported<Name, &SFGNSETUSERINFO>(44, "SFGNSETUSERINFO"),
        exported<Name, &SFDVREADTABLE>(45, "SFDVREADTABLE"),
        exported<Name, &SFDVCHANGE>(46, "SFDVCHANGE"),
        exported<Name, &SFDVENTRYFROMTYPE>(47, "SFDVENTRYFROMTYPE"),
        exported<Name, &SFDVENTRYFROMDESC>(48, "SFDVENTRYFROMDESC"),
        exported<Name, &SFDVNOENTRY>(49, "SFDVNOENTRY"),
        exported<Name, &SFDVFREETABLE>(50, "SFDVFREETABLE"),
        exported<Name, &SFDVOPENTABLE>(51, "SFDVOPENTABLE"),
        exported<Name, &SFDVCLOSETABLE>(52, "SFDVCLOSETABLE"),
        exported<Name, &SFDVFIRSTENTRY>(53, "SFDVFIRSTENTRY"),
        exported<Name, &SFDVNEXTENTRY>(54, "SFDVNEXTENTRY"),
        exported<Name, &SFDVGETENTRY>(55, "SFDVGETENTRY"),
        exported<Name, &SFDVTOTAL>(56, "SFDVTOTAL"),
        exported<Name, &SFDVVALIDATE>(57, "SFDVVALIDATE"),
        exported<Name, &SFSVREADSELECTEDOBJECT>(76, "SFSVREADSELECTEDOBJECT"),
        exported<Name, &SFSVREADTABLE>(77, "SFSVREADTABLE"),
        exported<Name, &SFSVENTRYFROMDESC>(78, "SFSVENTRYFROMDESC"),
        exported<Name, &SFSVFREETABLE>(79, "SFSVFREETABLE"),
        exported<Name, &SFSVOPENTABLE>(80, "SFSVOPENTABLE"),
        exported<Name, &SFSVCLOSETABLE>(81, "SFSVCLOSETABLE"),
        exported<Name, &SFSVGETENTRY>(82, "SFSVGETENTRY"),
        exported<Name, &SFSVTOTAL>(83, "SFSVTOTAL"),
        exported<Name, &SFSVFIRSTENTRY>(84, "SFSVFIRSTENTRY"),
        exported<Name, &SFSVNEXTENTRY>(85, "SFSVNEXTENTRY"),
        exported<Name, &SFSVWRITESELECTEDOBJECT>(86, "SFSVWRITESELECTEDOBJECT"),
        exported<Name, &SFSVADDENTRY>(103, "SFSVADDENTRY"),
        exported<Name, &SFSVNOENTRY>(104, "SFSVNOENTRY"),
        exported<Name, &SFSVDELETEENTRY>(105, "SFSVDELETEENTRY"),
        exported<Name, &SFSVCHANGEENTRY>(106, "SFSVCHANGEENTRY"),
        exported<Name, &SFARREADTABLE>(107, "SFARREADTABLE"),
        exported<Name, &SFARADDENTRY>(108, "SFARADDENTRY"),
        exported<Name, &SFARCHANGEENTRY>(109, "SFARCHANGEENTRY"),
        exported<Name, &SFARDELETEENTRY>(110, "SFARDELETEENTRY"),
        exported<Name, &SFARENTRYFROMDESC>(111, "SFARENTRYFROMDESC"),
        exported<Name, &SFARENTRYFROMSEQ>(112, "SFARENTRYFROMSEQ"),
        exported<Name, &SFARNOENTRY>(113, "SFARNOENTRY"),
        exported<Name, &SFARFREETABLE>(114, "SFARFREETABLE"),
        exported<Name, &SFAROPENTABLE>(115, "SFAROPENTABLE"),
        exported<Name, &SFARCLOSETABLE>(116, "SFARCLOSETABLE"),
        exported<Name, &SFARFIRSTENTRY>(117, "SFARFIRSTENTRY"),
        exported<Name, &SFARNEXTENTRY>(118, "SFARNEXTENTRY"),
        exported<Name, &SFARGETENTRY>(119, "SFARGETENTRY"),
        exported<Name, &SFARTOTAL>(120, "SFARTOTAL"),
        exported<Name, &SFARINITIALISE>(156, "SFARINITIALISE"),
        exported<Name, &SFDVINITIALISE>(157, "SFDVINITIALISE"),
        exported<Name, &SFGNINITIALISE>(159, "SFGNINITIALISE"),
        exported<Name, &SFSVINITIALISE>(160, "SFSVINITIALISE"),
        exported<Name, &SFTLINITIALISE>(161, "SFTLINITIALISE"),
    };
}

template <ModuleName Name>
ModuleDefinition definition(std::string description) {
    ModuleDefinition d;
    // The name comes first because the file name is built from it: KISETUP gives KISETUP.DLL.
    d.name = std::string(Name.view());
    d.file_name = d.name + ".DLL";
    d.kind = winsys::modules::ModuleKind::library;
    d.description = std::move(description);
    d.exports = session_exports<Name>();
    // Must follow the assignment above, which replaces the whole vector and would discard system
    // entries added earlier.
    add_system_exports<Name>(d.exports);
    // A factory, not a state: each call makes a fresh KestconfState with last error 0, owned by
    // whoever called it. The lambda captures nothing, so it may outlive this function.
    d.make_state = [] { return std::make_unique<KestconfState>(); };
    return d;
}

} // namespace

// Names are compared exactly, in upper case and without extension: "KESTCONF" is found, while
// "kestconf" and "KESTCONF.DLL" throw. The run-time name is mapped to literals here because a
// template argument must be known at compile time, so a further module name needs a line of its
// own.
winsys::modules::ModuleDefinition kestconf_definition(std::string_view name) {
    if (name == "KESTCONF") return definition<"KESTCONF">("Configuration library");
    if (name == "KISETUP") return definition<"KISETUP">("Configuration library of the installer");
    throw std::invalid_argument("the configuration library has no module named " + std::string(name));
}

} // namespace ordano::config
