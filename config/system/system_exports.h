// The exports of the system-table half of the configuration library, at their
// ordinals, for the library's export table under either of its names.
#pragma once

#include <vector>

#include "config/system/system_functions.h"
#include "winsys/kernel/modules/export_thunk.h"

namespace ordano::config {

// Appends to the caller's vector and leaves what it already holds. The module name is a template
// argument, so a call for each name gives that name its own entries for the same functions. Each
// line ties together a function, its ordinal and its exported name. A program that imports by
// ordinal binds to the number alone, so an ordinal must stay with its function.
template <winsys::modules::ModuleName Name>
void add_system_exports(std::vector<winsys::modules::ExportEntry>& exports) {
    using winsys::modules::exported;
    exports.push_back(exported<Name, &SFGETDATETIMEFORMAT>(16, "SFGETDATETIMEFORMAT"));
    exports.push_back(exported<Name, &SFMAKEDATETIME>(17, "SFMAKEDATETIME"));
    exports.push_back(exported<Name, &SFCHECKCMDFORSWITCHES>(18, "SFCHECKCMDFORSWITCHES"));
    exports.push_back(exported<Name, &SFCLEANDOSPATH>(19, "SFCLEANDOSPATH"));
    // The ordinals have gaps, here from 20 to 74, so each number is written out and cannot be
    // derived from the entry's position.
    exports.push_back(exported<Name, &SFEDTYPECOMPARE>(75, "SFEDTYPECOMPARE"));
    exports.push_back(exported<Name, &SFCORRECTDOSPATH>(87, "SFCORRECTDOSPATH"));
    exports.push_back(exported<Name, &SFGETICONID>(88, "SFGETICONID"));
    exports.push_back(exported<Name, &SFGETPROGRAMFROMCMDLINE>(89, "SFGETPROGRAMFROMCMDLINE"));
    exports.push_back(exported<Name, &STGETLIST>(90, "STGETLIST"));
    exports.push_back(exported<Name, &STEMPTY>(91, "STEMPTY"));
    exports.push_back(exported<Name, &STGET>(92, "STGET"));
    exports.push_back(exported<Name, &STSETCURRENTUSER>(95, "STSETCURRENTUSER"));
    exports.push_back(exported<Name, &STADD>(96, "STADD"));
    exports.push_back(exported<Name, &STDELETE>(97, "STDELETE"));
    exports.push_back(exported<Name, &STGETUPD>(98, "STGETUPD"));
    exports.push_back(exported<Name, &STCOMMIT>(99, "STCOMMIT"));
    exports.push_back(exported<Name, &STCANCEL>(100, "STCANCEL"));
    exports.push_back(exported<Name, &SFFMTGETENTRY>(150, "SFFMTGETENTRY"));
    exports.push_back(exported<Name, &SFFMTENTRYFROMFORMAT>(151, "SFFMTENTRYFROMFORMAT"));
    exports.push_back(exported<Name, &SFFMTFIRSTENTRY>(152, "SFFMTFIRSTENTRY"));
    exports.push_back(exported<Name, &SFFMTNEXTENTRY>(153, "SFFMTNEXTENTRY"));
    exports.push_back(exported<Name, &SFISRUNNABLEEXTENSION>(154, "SFISRUNNABLEEXTENSION"));
    exports.push_back(exported<Name, &SFISPROGRAM>(155, "SFISPROGRAM"));
}

} // namespace ordano::config
