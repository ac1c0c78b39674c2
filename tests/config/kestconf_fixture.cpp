/*
 * Builds the simulated machine's settings text and gives tests short ways to prepare users, files
 * and profile entries on it. Tests name files by DOS path; the read, write and exists helpers
 * translate these to host paths, while directories are made through the DOS layer. A test adds its
 * user and writes the configuration before it calls log_in, which goes through the loaded library.
 */
#include "tests/config/kestconf_fixture.h"

#include <filesystem>

#include "winsys/dos/crt/crt_io.h"

namespace ordano::testing {

std::string machine_ini(int limit_kb, bool os2, int screen_height) {
    std::string ini = "[machine]\nwindows = C:\\WINDOWS\nscreen = 1280x" + std::to_string(screen_height) + "\n";
    ini += os2 ? "os2 = yes\n" : "os2 = no\n";
    ini += "clock = real\n\n[drives]\nC = drive_c, fixed";
    if (limit_kb) ini += ", limit=" + std::to_string(limit_kb);
    return ini + "\n";
}

Library::Library(const char* file_name) : instance_(LoadLibrary(file_name)) {
    // Windows reports a failed load as a value below 32, so that is the test here and not a
    // comparison with null.
    EXPECT_GE(instance_, 32) << "LoadLibrary(" << file_name << ") failed with " << instance_;
}

Library::~Library() {
    if (instance_ >= 32) FreeLibrary(instance_);
}

void KestconfTest::make_directory(const std::string& dos_path) {
    ASSERT_EQ(winsys::crt::mkdir(dos_path.c_str()), 0) << dos_path;
}

void KestconfTest::set_profile_entry(const std::string& name, const char* value) {
    ASSERT_TRUE(WriteProfileString("ORDANO", name.c_str(), value));
}

void KestconfTest::add_user(const std::string& name, const std::string& directory, bool make_desktop,
                            bool make_waste) {
    // The shared parent is made for the first user only, since making an existing directory would
    // fail the check in make_directory.
    if (!file_exists("C:\\USERS")) make_directory("C:\\USERS");
    make_directory(directory);
    if (make_desktop) make_directory(directory + "\\DESKTOP");
    if (make_waste) make_directory(directory + "\\WASTE");
    set_profile_entry(name, directory.c_str());
}

void KestconfTest::write_file(const std::string& dos_path, const std::string& bytes) {
    write_host_file(machine_.host(dos_path), bytes);
}

std::string KestconfTest::read_file(const std::string& dos_path) {
    return read_host_file(machine_.host(dos_path));
}

bool KestconfTest::file_exists(const std::string& dos_path) {
    return std::filesystem::exists(machine_.host(dos_path));
}

BOOL KestconfTest::log_in(const char* name) { return lib_.fn<&config::SFINITIALISE>(36)(name); }

} // namespace ordano::testing
