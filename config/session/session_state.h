// The session part of the configuration library's state: the logged-in user,
// the configuration file and the tables read from it.
#pragma once

namespace ordano::config {

struct SessionState {};

} // namespace ordano::config
