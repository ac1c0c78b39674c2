// New documents and compartments from templates dropped into a window
// (message 1049): one small create dialog per template, the copy made by the
// filing library, the new item opened; a started document pauses the run
// until its program has taken the activation.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// Message 1049 to the target window: a new run with the source window in
// wParam and the drop point (screen) in lParam, or the paused run resumed
// with wParam 0.
void create_from_templates(DesktopState& s, HWND target, WPARAM source, LPARAM screen_point);
// Whether a run is active (paused or running), for the continuation of sequences.
bool template_sequence_active(const DesktopState& s);
// Every command cancels it.
void cancel_template_sequence(DesktopState& s);

// The compartment level f of a template that a window showing a compartment
// of level t refuses: both levels 1 to 47 and f not below t.
constexpr bool level_refused(INT window_level, INT template_level) {
    return is_compartment(window_level) && is_compartment(template_level) && template_level >= window_level;
}

} // namespace ordano::desktop
