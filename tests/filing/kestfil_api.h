// The exports of KESTFIL as a caller binds them, by ordinal, and small
// helpers to name objects in tests.
#pragma once

#include <cstring>
#include <string>

#include "filing/kestfil.h"
#include "tests/filing/filing_machine.h"

namespace ordano::testing {

// Gives tests typed function pointers to the library's exports and a short way to name objects in
// DOS directories. The constructor asks the FilingMachine for each export by ordinal, once, and
// the tests then call through the members as a real caller would. The types come from the
// declarations in kestfil.h by decltype, while the ordinal alone decides which function is
// fetched. dos_reference builds the ObjectReference that many of these calls take.
struct KestfilApi {
    // Type and ordinal are paired by hand here: a wrong number would still compile and call
    // another function through the wrong signature. The ordinals have gaps, such as 12 to 14, so
    // they cannot be counted off from the position in the list.
    explicit KestfilApi(const FilingMachine& m)
        : check_object_name(m.function<decltype(&CFCHECKOBJECTNAME)>(2)),
          create_keyword_list(m.function<decltype(&CFCREATEKEYWORDLIST)>(8)),
          create_object_list(m.function<decltype(&CFCREATEOBJECTLIST)>(10)),
          delete_header(m.function<decltype(&CFDELETEHEADER)>(11)),
          delete_keyword(m.function<decltype(&CFDELETEKEYWORD)>(12)),
          delete_object_list(m.function<decltype(&CFDELETEOBJECTLIST)>(14)),
          find_header(m.function<decltype(&CFFINDHEADER)>(16)),
          forget_keyword_list(m.function<decltype(&CFFORGETKEYWORDLIST)>(17)),
          get_contents_name(m.function<decltype(&CFGETCONTENTSNAME)>(18)),
          get_error(m.function<decltype(&CFGETERROR)>(19)),
          get_next_object(m.function<decltype(&CFGETNEXTOBJECT)>(21)),
          get_local_path(m.function<decltype(&CFGETLOCALPATH)>(22)),
          errno_to_error(m.function<decltype(&CFERRNOTOCFERROR)>(23)),
          read_header(m.function<decltype(&CFREADHEADER)>(27)),
          read_date(m.function<decltype(&CFREADKEYWORDDATE)>(28)),
          read_int(m.function<decltype(&CFREADKEYWORDINT)>(29)),
          read_long(m.function<decltype(&CFREADKEYWORDLONG)>(30)),
          read_string(m.function<decltype(&CFREADKEYWORDSTRING)>(31)),
          reset_keyword_list(m.function<decltype(&CFRESETKEYWORDLIST)>(32)),
          write_header(m.function<decltype(&CFWRITEHEADER)>(33)),
          write_current_date(m.function<decltype(&CFWRITEKEYWORDCURRENTDATE)>(34)),
          write_date(m.function<decltype(&CFWRITEKEYWORDDATE)>(35)),
          write_int(m.function<decltype(&CFWRITEKEYWORDINT)>(36)),
          write_long(m.function<decltype(&CFWRITEKEYWORDLONG)>(37)),
          write_string(m.function<decltype(&CFWRITEKEYWORDSTRING)>(38)) {}

    // Members are initialized in the order they are declared, whatever the constructor's list
    // says, so keep both in the same order when adding one.
    decltype(&CFCHECKOBJECTNAME) check_object_name;
    decltype(&CFCREATEKEYWORDLIST) create_keyword_list;
    decltype(&CFCREATEOBJECTLIST) create_object_list;
    decltype(&CFDELETEHEADER) delete_header;
    decltype(&CFDELETEKEYWORD) delete_keyword;
    decltype(&CFDELETEOBJECTLIST) delete_object_list;
    decltype(&CFFINDHEADER) find_header;
    decltype(&CFFORGETKEYWORDLIST) forget_keyword_list;
    decltype(&CFGETCONTENTSNAME) get_contents_name;
    decltype(&CFGETERROR) get_error;
    decltype(&CFGETNEXTOBJECT) get_next_object;
    decltype(&CFGETLOCALPATH) get_local_path;
    decltype(&CFERRNOTOCFERROR) errno_to_error;
    decltype(&CFREADHEADER) read_header;
    decltype(&CFREADKEYWORDDATE) read_date;
    decltype(&CFREADKEYWORDINT) read_int;
    decltype(&CFREADKEYWORDLONG) read_long;
    decltype(&CFREADKEYWORDSTRING) read_string;
    decltype(&CFRESETKEYWORDLIST) reset_keyword_list;
    decltype(&CFWRITEHEADER) write_header;
    decltype(&CFWRITEKEYWORDCURRENTDATE) write_current_date;
    decltype(&CFWRITEKEYWORDDATE) write_date;
    decltype(&CFWRITEKEYWORDINT) write_int;
    decltype(&CFWRITEKEYWORDLONG) write_long;
    decltype(&CFWRITEKEYWORDSTRING) write_string;
};

// A reference to an object of a DOS directory (location 257).
inline ObjectReference dos_reference(const std::string& directory, const std::string& header_name = {}) {
    // The zero fill does more than clear unused fields: the copies below stop one byte short of
    // each array, and the zero left there ends the string even when the text is too long and gets
    // cut.
    ObjectReference reference{};
    reference.location = kLocationDosDirectory;
    std::strncpy(reference.path, directory.c_str(), sizeof reference.path - 1);
    // With no header name given the field stays empty, and the reference stands for the directory
    // itself.
    std::strncpy(reference.header_name, header_name.c_str(), sizeof reference.header_name - 1);
    reference.doc_type = kDocTypeNotSet;
    return reference;
}

} // namespace ordano::testing
