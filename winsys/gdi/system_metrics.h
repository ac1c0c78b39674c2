// GetSystemMetrics: the 3.1 VGA look's numbers, with the screen size of the
// machine. The non-client drawing uses the same table, so what is drawn
// and what is reported agree.
#pragma once

#include <array>

#include "winsys/gdi/gdi_types.h"

namespace winsys::gdi {

class SystemMetrics {
  public:
    SystemMetrics(int screen_width, int screen_height);

    // 0 for an index the platform does not define.
    int get(int index) const;
    // WIN.INI [Desktop] IconSpacing widens the icon grid.
    void set_icon_spacing(int pixels);

  private:
    std::array<int, SM_CMETRICS> values_{};
};

} // namespace winsys::gdi
