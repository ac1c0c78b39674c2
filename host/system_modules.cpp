/*
 * Fills the module registry that a machine is booted with, passing definitions one by one through
 * a local helper that stops the process if the registry refuses one. Each definition comes from
 * the module's own factory function. Some factories are called twice with different names, which
 * gives one module two entries in the registry.
 */
#include "host/system_modules.h"

#include <cstdio>
#include <cstdlib>

#include "config/kestconf_module.h"
#include "desktop/ordano_module.h"
#include "filing/kestfil_module.h"
#include "hooks/kesthook_module.h"
#include "installer/installer_module.h"
#include "outside/accessories/clock/clock_module.h"
#include "outside/accessories/control/control_module.h"
#include "outside/accessories/notepad/notepad_module.h"
#include "outside/accessories/printman/printman_module.h"
#include "outside/accessories/run/run_module.h"
#include "outside/accessories/resview/resview_module.h"
#include "outside/kestpars/kestpars_module.h"
#include "outside/ordos2/ordos2_module.h"
#include "outside/view/view_module.h"
#include "platform/orddos_module.h"
#include "resources/kesthelp/kesthelp_module.h"
#include "resources/kestlang/kestlang_module.h"
#include "search/kestsrch_module.h"
#include "viewhost/viewhost_module.h"

namespace ordano::host {

namespace {

// Ends the process instead of returning an error, so add_system_modules never hands back a partly
// filled registry.
void add(winsys::modules::ModuleRegistry& registry, winsys::modules::ModuleDefinition definition) {
    // Copied before the move below, since the definition may have lost its name by the time the
    // message needs it.
    std::string name = definition.name;
    if (!registry.add(std::move(definition))) {
        std::fprintf(stderr, "win: module %s is defined twice\n", name.c_str());
        std::abort();
    }
}

} // namespace

void add_system_modules(winsys::modules::ModuleRegistry& registry) {
    add(registry, ordano::resources::kestlang_definition("KESTLANG"));
    add(registry, ordano::resources::kestlang_definition("KILANG"));
    add(registry, ordano::resources::kesthelp_definition());
    add(registry, ordano::search::kestsrch_definition());
    // The factory knows exactly these two names and aborts on others, so a new alias has to be
    // added there as well. INSTALL gets the file INSTALL.EXE, KESTINST gets KESTINST.EXE.
    add(registry, ordano::installer::installer_definition("INSTALL"));
    add(registry, ordano::installer::installer_definition("KESTINST"));
    add(registry, ordano::config::kestconf_definition("KESTCONF"));
    add(registry, ordano::config::kestconf_definition("KISETUP"));
    add(registry, ordano::filing::kestfil_definition());
    add(registry, ordano::hooks::kesthook_definition());
    add(registry, ordano::platform::orddos_definition());
    add(registry, ordano::outside::ordos2::ordos2_definition("ORDOS2"));
    add(registry, ordano::outside::ordos2::ordos2_definition("KIOS2"));
    add(registry, ordano::outside::kestpars::kestpars_definition("KESTPARS"));
    add(registry, ordano::outside::kestpars::kestpars_definition("KIPARSE"));
    add(registry, ordano::desktop::ordano_definition());
    add(registry, ordano::outside::clock::clock_definition());
    add(registry, ordano::outside::notepad::notepad_definition());
    add(registry, ordano::outside::printman::printman_definition());
    add(registry, ordano::outside::control::control_definition());
    add(registry, ordano::outside::run::run_definition());
    add(registry, ordano::outside::resview::resview_definition());
    add(registry, ordano::viewhost::viewhost_definition());
    add(registry, ordano::outside::view::view_definition());
}

} // namespace ordano::host
