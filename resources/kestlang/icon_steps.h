// Which icons the change-icon dialog offers for each kind of caller, and
// how Next and Previous move through them.
#pragma once

#include "winsys/win16_types.h"

namespace ordano::resources {

// The kinds a caller passes (the item kinds of the desktop).
inline constexpr WORD kIconKindDocument = 1;    // 41-75
inline constexpr WORD kIconKindCompartment = 4; // 1-6
inline constexpr WORD kIconKindService = 16;    // 41-75, 102-114, 151-180
// Any other kind: 1-6, 41-75, 102-114, 151-180.

enum class IconStep { next, previous };

// The id shown when the caller passes 0.
int first_icon_id(WORD kind);
bool icon_in_set(WORD kind, int id);
// One step from `id`: add or subtract one, wrap round the gaps between the
// ranges, and land inside the kind's set whatever `id` was.
int step_icon_id(WORD kind, int id, IconStep step);
// How many steps at most lead from any id to any other of the set: the
// bound of the search for an id that has an icon.
inline constexpr int kMostIconSteps = 180;

} // namespace ordano::resources
