// CFMOVECOPY and CFCHANGEUSERNAME as callers bind them, by ordinal.
#pragma once

#include "filing/kestfil.h"
#include "tests/filing/store_fixture.h"

namespace ordano::testing {

struct MoveCopyApi {
    explicit MoveCopyApi(const FilingMachine& m)
        : move_copy(m.function<decltype(&CFMOVECOPY)>(24)),
          change_user_name(m.function<decltype(&CFCHANGEUSERNAME)>(1)),
          get_error(m.function<decltype(&CFGETERROR)>(19)) {}

    decltype(&CFMOVECOPY) move_copy;
    decltype(&CFCHANGEUSERNAME) change_user_name;
    decltype(&CFGETERROR) get_error;
};

} // namespace ordano::testing
