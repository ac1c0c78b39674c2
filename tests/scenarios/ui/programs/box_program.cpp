// BOXES.EXE SET: one message box of a button set, its answer written out.
#include <array>
#include <cstring>
#include <string>

#include "tests/scenarios/ui/programs/program_journal.h"
#include "winsys/user/msgbox/message_box_api.h"
#include "winsys/user/user_api.h"

namespace ordano::scenarios::ui {

namespace {

struct ButtonSet {
    const char* name;
    UINT style;
};

// The name is both the command line that picks the set and a part of the box's text and of the
// journal line, so the tests depend on its spelling.
constexpr std::array kSets{
    ButtonSet{"ok", MB_OK},
    ButtonSet{"okcancel", MB_OKCANCEL},
    ButtonSet{"abortretryignore", MB_ABORTRETRYIGNORE},
    ButtonSet{"yesnocancel", MB_YESNOCANCEL},
    ButtonSet{"yesno", MB_YESNO},
    ButtonSet{"retrycancel", MB_RETRYCANCEL},
};

// The whole command line must equal a name, so "ok" does not pick "okcancel". MessageBox returns
// only once the box is answered, which is why the note comes after it.
int box_main(HINSTANCE, HINSTANCE, LPSTR command_line, int) {
    for (const ButtonSet& set : kSets) {
        if (std::strcmp(command_line, set.name) != 0) continue;
        const std::string text = std::string("Answer the ") + set.name + " box";
        const int answer = MessageBox(0, text.c_str(), "Boxes", set.style | MB_ICONQUESTION);
        note(std::string("answer ") + set.name + " " + std::to_string(answer));
        return 0;
    }
    // An unknown or empty command line shows no box; it leaves this line and exit code 1.
    note(std::string("no button set ") + command_line);
    return 1;
}

} // namespace

winsys::modules::ModuleDefinition box_program(Journal& journal) { return ui_program("BOXES", &box_main, journal); }

} // namespace ordano::scenarios::ui
