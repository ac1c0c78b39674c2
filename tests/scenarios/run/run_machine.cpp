/*
 * Sets up a scenario machine with the system's modules and installation, and works the window of
 * RUN.EXE on it through the driver. A test calls start_run first, since typing and the two text
 * readers look for the "Run" window. Files are exchanged through the host folder behind drive C.
 */
#include "tests/scenarios/run/run_machine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/system_installation.h"
#include "host/system_modules.h"
#include "tests/support/scratch_dir.h"

namespace ordano::scenarios {

namespace {

ordano::testing::ScenarioOptions system_and_notepad(bool os2) {
    return {.stubs_folder = ORDANO_STUBS,
            .additions = {ordano::host::system_installation()},
            .machine_ini = os2 ? "[machine]\nwindows = C:\\WINDOWS\nos2 = yes\nclock = virtual 1994-06-01 09:00:00\n\n"
                                 "[drives]\nC = drive_c, fixed\n"
                               : "",
            .add_programs = [](winsys::modules::ModuleRegistry& registry, ordano::testing::Journal&) {
                ordano::host::add_system_modules(registry);
            }};
}

constexpr int kCommandField = 100;
constexpr int kStatusLine = 101;

} // namespace

RunMachine::RunMachine(bool os2) : m_(system_and_notepad(os2)) {}

// ASSERT leaves only this function, not the calling test, which goes on unless it checks for a
// fatal failure itself.
void RunMachine::start_run() {
    ASSERT_TRUE(driver().start("C:\\ORDANO\\RUN.EXE").ok());
    ASSERT_NE(m_.window("Run"), 0);
}

void RunMachine::type_command(std::string_view command) {
    // The click puts the focus in the command field, so the typed keys go there.
    ASSERT_TRUE(driver().click_in("Run", 120, 16).ok());
    ASSERT_TRUE(driver().type(command).ok());
}

namespace {

std::string text_of(const winsys::driver::Driver& driver, HWND hwnd) {
    for (const auto& w : driver.windows())
        if (w.handle == hwnd) return w.title;
    return "(no such window)";
}

} // namespace

std::string RunMachine::command_text() { return text_of(driver(), m_.control("Run", kCommandField)); }
std::string RunMachine::status() { return text_of(driver(), m_.control("Run", kStatusLine)); }

// Tests before each step of 100 and once more after the last, so it can run past the cap: with 250
// it tests at 0, 100, 200 and 300. A failed advance gives false at once.
bool RunMachine::run_until(const std::function<bool()>& done, std::uint32_t cap) {
    for (std::uint32_t waited = 0; waited <= cap; waited += 100) {
        if (done()) return true;
        if (!driver().advance(100).ok()) return false;
    }
    return done();
}

void RunMachine::write_file(std::string_view name, std::string_view contents) {
    ordano::testing::write_host_file(m_.folder() / "drive_c" / std::string(name), std::string(contents));
}

// Binary mode keeps line ends as they are stored. An empty file gives "", while one that cannot be
// opened gives nullopt.
std::optional<std::string> RunMachine::read_file(std::string_view name) const {
    std::ifstream in(m_.folder() / "drive_c" / std::string(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string RunMachine::box_text() const {
    auto box = m_.driver().message();
    return box ? box->text : "";
}

std::string RunMachine::box_caption() const {
    auto box = m_.driver().message();
    return box ? box->caption : "";
}

} // namespace ordano::scenarios
