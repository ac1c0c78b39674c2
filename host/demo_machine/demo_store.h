// The demo machine's user and store, made through the system's own libraries
// (as the installer and the desktop would make them) in the calling task's
// machine: user "demo" logged in by WIN.INI OrdanoUser, the desktop as the
// shell, NOTEPAD.EXE as the editor of text documents, an archive with
// compartments and documents, templates, a document on the desktop and one
// in the wastebasket.
#pragma once

#include <string>
#include <vector>

#include "config/system/system_records.h"

namespace ordano::demo {

// A document of one of the user's editors, in the user's own places (the
// desktop, the templates) or the archive's root (location 272).
struct DemoDocument {
    std::string name;
    std::string file;
    std::string text;
    TypeKey type{};
    INT icon = 0;
    WORD location = kLocationDesktop;
};

struct DemoUser {
    std::string name = "demo";
    std::string directory = "C:\\USERS\\DEMO";
    bool with_store = true; // false: only the user, an empty desktop
    int backup_saving_days = -1; // the general setting; -1 leaves the default
    std::string archive_directory = "C:\\ARCHIVE";
    // Beside the demo's text editor and store (with_store only).
    std::vector<config::EditorRecord> more_editors;
    std::vector<DemoDocument> more_documents;
};

// Empty on success, else what failed.
std::string furnish_demo_machine(const DemoUser& user = {});

} // namespace ordano::demo
