// What a move does by where it comes from and where it goes: the templates
// rule and the table of destination location kinds. No platform calls.
#pragma once

#include "winsys/win16_types.h"

namespace ordano::desktop {

enum class TemplateRule {
    none,        // not a template leaving the templates
    refused,     // dropped on an icon: 468
    passed_over, // dropped into a window: kept marked for the template drop
};

// A document or compartment of the templates window (location id 386)
// going anywhere but the templates or the wastebasket.
TemplateRule template_rule(DWORD source_location, WORD item_kind, DWORD requested_location, bool target_item);

struct MoveSituation {
    DWORD source_location = 0;    // of the source window
    DWORD requested_location = 0; // the target item's, the target window's or the command's
    bool to_recorded_place = false;
    bool target_item_in_main_window = false;
    bool target_window = false;
};

struct MovePlan {
    bool move = false;           // CFMOVECOPY 'm'; otherwise the item stays, handled
    bool filing_check = false;   // asked before the move
    bool announce = false;       // an arrival notice after it
    bool replace_backup = false; // the target window's older item of the new DOS name goes
};

MovePlan plan_move(const MoveSituation& situation);

} // namespace ordano::desktop
