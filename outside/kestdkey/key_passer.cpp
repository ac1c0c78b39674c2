#include "outside/kestdkey/key_passer.h"

#include "outside/kestdkey/bios_keystroke.h"

namespace ordano::outside::kestdkey {

namespace {

using winsys::crt::REGS;

constexpr int kKeyboardInterrupt = 0x16;
constexpr std::uint8_t kPasserCall = 0x15;
constexpr std::uint8_t kEmptyCheck = 0x16;
constexpr std::uint8_t kStore = 1;
constexpr std::uint8_t kAnswer = 0x43;
constexpr std::uint8_t kBiosStoreKeystroke = 0x05;
// A pause unit: 5 s of 55 ms ticks.
constexpr int kPauseTicks = (5000 + 54) / 55;

bool is_pause(std::uint8_t scan, std::uint8_t key, std::uint8_t modifiers) {
    return scan == 0 && key == 0xFF && modifiers == 0;
}

} // namespace

bool KeyPasser::interrupt(int number, REGS& registers) {
    if (number != kKeyboardInterrupt) return false;
    if (registers.h.ah == kPasserCall) {
        if (registers.h.al == kStore) {
            registers.x.ax = store(registers.h.cl, registers.h.ch);
        } else {
            start_sequence();
            registers.x.ax = kPresent;
        }
        return true;
    }
    if (registers.h.ah == kEmptyCheck) {
        registers.h.ah = kAnswer;
        registers.h.al = keys_left() ? 1 : 0;
        return true;
    }
    return false;
}

void KeyPasser::start_sequence() {
    // The open sequence's last record is complete, or it was an odd pad byte.
    const std::size_t partial = sequence_bytes_ % kRecordBytes;
    for (std::size_t i = 0; i < partial && !bytes_.empty(); ++i) bytes_.pop_back();
    sequence_bytes_ = 0;
    sequence_dropped_ = false;
}

std::uint16_t KeyPasser::store(std::uint8_t first, std::uint8_t second) {
    if (sequence_dropped_) return kOutOfMemory;
    if (bytes_.size() + 2 > kBufferBytes) {
        for (std::size_t i = 0; i < sequence_bytes_ && !bytes_.empty(); ++i) bytes_.pop_back();
        sequence_bytes_ = 0;
        sequence_dropped_ = true;
        return kOutOfMemory;
    }
    bytes_.push_back(first);
    bytes_.push_back(second);
    sequence_bytes_ += 2;
    return kPresent;
}

void KeyPasser::timer_tick() {
    if (pause_ticks_ > 0) {
        --pause_ticks_;
        return;
    }
    if (bytes_.size() < kRecordBytes) return;
    const std::uint8_t scan = bytes_[0], key = bytes_[1], modifiers = bytes_[2];
    for (std::size_t i = 0; i < kRecordBytes; ++i) bytes_.pop_front();
    // Typed records leave the open sequence from its front.
    const std::size_t earlier = bytes_.size() + kRecordBytes - sequence_bytes_;
    if (earlier < kRecordBytes) sequence_bytes_ -= kRecordBytes - earlier;
    if (is_pause(scan, key, modifiers)) {
        // This tick is the pause's first.
        pause_ticks_ = kPauseTicks - 1;
        return;
    }
    const BiosKeystroke stroke = bios_keystroke(scan, key, modifiers);
    REGS registers{};
    registers.h.ah = kBiosStoreKeystroke;
    registers.h.ch = stroke.scan_code;
    registers.h.cl = stroke.character;
    winsys::crt::int86(kKeyboardInterrupt, &registers, &registers);
}

void KeyPasser::keyboard_owner_ended() {
    bytes_.clear();
    sequence_bytes_ = 0;
    pause_ticks_ = 0;
}

winsys::crt::ResidentProgramDefinition key_passer_definition() {
    return {"KESTDKEY", [] { return std::make_unique<KeyPasser>(); }};
}

} // namespace ordano::outside::kestdkey
