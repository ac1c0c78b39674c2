// KESTDKEY, the resident DOS key passer. The launcher stores key records
// with it through interrupt 16h before it starts a DOS program; the passer
// types them into that program, one keystroke a timer tick while the
// program waits for keys, through the BIOS keyboard buffer.
//
//   AH 15h, AL 0        check: AX 4330h; starts a new sequence
//   AH 15h, AL 1        store CL, CH (the next two bytes of the records):
//                       AX 4330h, or 4331h when the buffer is full (the
//                       whole sequence is dropped, and its later stores too)
//   AH 16h              AH 43h, AL 1 while keys are left to type, else 0
//
// A record is three bytes (scan code, character or virtual key, modifiers);
// 0, FF, 0 pauses for 5 s. The odd byte a sequence's last store may carry
// is dropped when the next sequence starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "winsys/dos/crt/crt_interrupts.h"

namespace ordano::outside::kestdkey {

inline constexpr std::size_t kBufferBytes = 1024;
inline constexpr std::uint16_t kPresent = 0x4330;
inline constexpr std::uint16_t kOutOfMemory = 0x4331;

class KeyPasser final : public winsys::crt::ResidentProgram {
  public:
    bool interrupt(int number, winsys::crt::REGS& registers) override;
    void timer_tick() override;
    void keyboard_owner_ended() override;

    bool keys_left() const { return pause_ticks_ > 0 || bytes_.size() >= kRecordBytes; }
    std::size_t bytes_held() const { return bytes_.size(); }

  private:
    static constexpr std::size_t kRecordBytes = 3;
    void start_sequence();
    std::uint16_t store(std::uint8_t first, std::uint8_t second);

    std::deque<std::uint8_t> bytes_;  // records not yet typed, the open sequence last
    std::size_t sequence_bytes_ = 0;  // of them, the open sequence's
    bool sequence_dropped_ = false;
    int pause_ticks_ = 0;
};

// How the host names it among the resident programs.
winsys::crt::ResidentProgramDefinition key_passer_definition();

} // namespace ordano::outside::kestdkey
