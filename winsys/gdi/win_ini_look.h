// The look WIN.INI sets when the system boots: the [colors] scheme and the
// icon spacing of [Desktop]. Read through the profile calls, so it runs in
// the boot task's context.
#pragma once

namespace winsys::gdi {

class GraphicsSystem;

void load_look_from_win_ini(GraphicsSystem& graphics);

} // namespace winsys::gdi
