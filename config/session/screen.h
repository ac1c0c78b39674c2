// The screen height in pixels, by which the label font is chosen.
#pragma once

namespace ordano::config {

int screen_height();

} // namespace ordano::config
