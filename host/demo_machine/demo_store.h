// The demo machine's user and store, made through the system's own libraries
// (as the installer and the desktop would make them) in the calling task's
// machine: user "demo" logged in by WIN.INI OrdanoUser, the desktop as the
// shell, NOTEPAD.EXE as the editor of text documents, an archive with
// compartments and documents, templates, a document on the desktop and one
// in the wastebasket.
#pragma once

#include <string>

namespace ordano::demo {

struct DemoUser {
    std::string name = "demo";
    std::string directory = "C:\\USERS\\DEMO";
    bool with_store = true; // false: only the user, an empty desktop
    int backup_saving_days = -1; // the general setting; -1 leaves the default
    std::string archive_directory = "C:\\ARCHIVE";
};

// Empty on success, else what failed.
std::string furnish_demo_machine(const DemoUser& user = {});

} // namespace ordano::demo
