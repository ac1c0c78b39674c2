// A headless machine with the system installed in C:\ORDANO (VIEWHOST and
// VIEW among it), driven as a person would, and what a person sees of the
// viewer: its windows, status line and boxes.
#pragma once

#include "tests/support/scenario_machine.h"
#include "winsys/user/window.h"

#include <string>
#include <string_view>
#include <vector>

namespace ordano::scenarios {

class ViewhostMachine {
  public:
    ViewhostMachine();

    ordano::testing::ScenarioMachine& machine() { return m_; }
    winsys::driver::Driver& driver() { return m_.driver(); }

    void write_file(std::string_view dos_name, std::string_view contents);
    std::string read_file(std::string_view dos_name) const;
    void remove_file(std::string_view dos_name);
    // Starts C:\ORDANO\VIEWHOST.EXE with `arguments`.
    bool start(std::string_view arguments);

    // The viewer windows (class "OrdViewer"), top of the Z-order first.
    std::vector<winsys::driver::WindowInfo> viewers() const;
    // The status line of the viewer titled `title` (the first when empty).
    std::string status(std::string_view title = {}) const;
    // VIEWHOST's windows, hidden ones included: none once its tasks ended.
    int viewhost_windows() const;
    // The scroll bar `bar` (SB_VERT, SB_HORZ) of the first viewer: position and range.
    winsys::user::ScrollState scroll(int bar);
    // Drags the thumb of the first viewer's bar to its far end.
    bool drag_thumb_to_end(int bar);
    std::string box_text() const;
    std::string box_caption() const;

  private:
    ordano::testing::ScenarioMachine m_;
};

// "line 1\r\n" ... up to `count` lines.
std::string numbered_lines(int count);

} // namespace ordano::scenarios
