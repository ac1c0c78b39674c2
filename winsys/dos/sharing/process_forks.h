// What claims need to know of their host process: its id, asked of the host
// once and again only after a fork, and how many forks it has made, so that
// a claim can tell whether its description may live on in a child.
// Process-wide by nature: the host's process and its forks are.
#pragma once

#include <sys/types.h>

#include <cstdint>

namespace winsys::dos {

pid_t this_process_id();
// Counts every fork() of this process (posix_spawn does not count: its child
// shares no description past the exec, all of ours being close-on-exec).
std::uint64_t forks_so_far();

} // namespace winsys::dos
