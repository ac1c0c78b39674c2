// How the library waits out other users: the tries of an open or a claim
// on a network drive, the pause after a sharing conflict, and the DOS
// errors that tell such a conflict.
#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

namespace ordano::filing {

inline constexpr int kNetworkOpenTries = 10;
inline constexpr auto kRetryPause = std::chrono::milliseconds(10);
inline constexpr std::uint16_t kSharingViolation = 32;
inline constexpr std::uint16_t kLockViolation = 33;

// The pause before the next try. It does not yield: the library's state is
// shared by every program of the machine, and one that ran meanwhile could
// meet this call's work half done.
inline void pause_before_retry() { std::this_thread::sleep_for(kRetryPause); }

} // namespace ordano::filing
