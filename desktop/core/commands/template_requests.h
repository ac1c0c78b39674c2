// The installer's editor-template requests (WM_COMMAND 1118 create, 1119
// import) to the main window, answered with 1123 (done) or 1124 (not done).
#pragma once

#include <optional>
#include <string>

#include "desktop/core/desktop_state.h"
#include "shared/object_reference.h"

namespace ordano::desktop {

// What the desktop takes from the requester's block: its title and type key.
struct TemplateRequest {
    std::string title;
    TypeKey type_key{};
};

// The block is another program's: only a live global block of at least an
// item record's 93 bytes is read, title and type key cut at their widths.
std::optional<TemplateRequest> read_template_request(HGLOBAL block);

void handle_template_request(DesktopState& s, WORD command, LPARAM lparam);

} // namespace ordano::desktop
