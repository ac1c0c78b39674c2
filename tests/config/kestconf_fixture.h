// A throw-away machine with users set up for the configuration library, and
// the library loaded the way its callers load it: by file name, with its
// functions fetched by ordinal.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "config/kestconf_exports.h"
#include "tests/support/system_machine.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/windows.h"

namespace ordano::testing {

// machine.ini for a machine whose drive C holds `limit_kb` at most (0: no
// limit), optionally in OS/2 mode, with a screen of this height.
std::string machine_ini(int limit_kb = 0, bool os2 = false, int screen_height = 768);

class Library {
  public:
    explicit Library(const char* file_name);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    HINSTANCE instance() const { return instance_; }
    // The export at `ordinal`, typed as the function the library declares:
    //   lib.fn<&config::SFINITIALISE>(36)("bob")
    template <auto Function>
    auto fn(int ordinal) const {
        FARPROC procedure = GetProcAddress(instance_, MAKEINTRESOURCE(ordinal));
        EXPECT_NE(procedure, nullptr) << "no export at ordinal " << ordinal;
        return reinterpret_cast<decltype(Function)>(procedure);
    }

  private:
    HINSTANCE instance_;
};

class KestconfTest : public ::testing::Test {
  protected:
    explicit KestconfTest(const std::string& ini = {}) : machine_(ini) {}

    // A user whose WIN.INI entry is `directory` (a DOS path), with the
    // directory and its DESKTOP and WASTE made unless asked otherwise.
    void add_user(const std::string& name, const std::string& directory, bool make_desktop = true,
                  bool make_waste = true);
    void set_profile_entry(const std::string& name, const char* value);
    void make_directory(const std::string& dos_path);
    void write_file(const std::string& dos_path, const std::string& bytes);
    std::string read_file(const std::string& dos_path);
    bool file_exists(const std::string& dos_path);

    // Logs `name` in through the library; returns SFINITIALISE's result.
    BOOL log_in(const char* name);
    WORD last_error() const { return lib_.fn<&config::SFGETERROR>(34)(); }

    SystemMachine machine_;
    Library lib_{"C:\\ORDANO\\KESTCONF.DLL"};
};

// The usual user: bob in C:\USERS\BOB with a configuration file.
inline constexpr const char* kBobDirectory = "C:\\USERS\\BOB";
inline constexpr const char* kBobConfig = "C:\\USERS\\BOB\\ORDANO.INI";

} // namespace ordano::testing
