// The object-level exports of KESTFIL by ordinal, for the tests of opening,
// level lists, destroying, the cleanup and creating.
#pragma once

#include "filing/kestfil.h"
// Names of exactly twelve characters fill a field to its terminator, as meant.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wstringop-truncation"
#endif
#include "tests/filing/kestfil_api.h"

namespace ordano::testing {

// Collects pointers to the object-level calls, each looked up by its export ordinal on the given
// machine, so tests call the library through its exports. The pointer types come from the
// declarations in the filing header, which lets the compiler check arguments. It cannot check the
// ordinals: a wrong number would call another function through the wrong signature, so number and
// name must be changed together.
struct ObjectApi {
    explicit ObjectApi(const FilingMachine& m)
        : cleanup_waste(m.function<decltype(&CFCLEANUPWASTE)>(3)),
          close_div(m.function<decltype(&CFCLOSEDIV)>(4)),
          close_doc(m.function<decltype(&CFCLOSEDOC)>(5)),
          create_compartment(m.function<decltype(&CFCREATECOMPARTMENT)>(6)),
          create_header(m.function<decltype(&CFCREATEHEADER)>(7)),
          create_level_list(m.function<decltype(&CFCREATELEVELLIST)>(9)),
          delete_level_list(m.function<decltype(&CFDELETELEVELLIST)>(13)),
          destroy_object(m.function<decltype(&CFDESTROYOBJECT)>(15)),
          get_error(m.function<decltype(&CFGETERROR)>(19)),
          get_next_level(m.function<decltype(&CFGETNEXTLEVEL)>(20)),
          open_div(m.function<decltype(&CFOPENDIV)>(25)),
          open_doc(m.function<decltype(&CFOPENDOC)>(26)) {}

    decltype(&CFCLEANUPWASTE) cleanup_waste;
    decltype(&CFCLOSEDIV) close_div;
    decltype(&CFCLOSEDOC) close_doc;
    decltype(&CFCREATECOMPARTMENT) create_compartment;
    decltype(&CFCREATEHEADER) create_header;
    decltype(&CFCREATELEVELLIST) create_level_list;
    decltype(&CFDELETELEVELLIST) delete_level_list;
    decltype(&CFDESTROYOBJECT) destroy_object;
    decltype(&CFGETERROR) get_error;
    decltype(&CFGETNEXTLEVEL) get_next_level;
    decltype(&CFOPENDIV) open_div;
    decltype(&CFOPENDOC) open_doc;
};

// Builds one header line: key obj_name and value Plan give obj_name=Plan: followed by a line
// break. Calls are joined with plus to form a whole header.
inline std::string record(const std::string& key, const std::string& value) { return key + "=" + value + ":\r\n"; }

// A reference naming a new object of `directory` (location 257).
inline ObjectReference new_object(const std::string& directory, const std::string& name, INT doc_type,
                                  const std::string& type_id = {}, INT icon = 0) {
    ObjectReference reference = dos_reference(directory);
    // One byte less than the field is copied, so longer names are cut silently and the last byte
    // stays as dos_reference left it.
    std::strncpy(reference.obj_name, name.c_str(), sizeof reference.obj_name - 1);
    std::strncpy(reference.type_id, type_id.c_str(), sizeof reference.type_id - 1);
    reference.doc_type = doc_type;
    reference.icon_id = icon;
    return reference;
}

} // namespace ordano::testing
