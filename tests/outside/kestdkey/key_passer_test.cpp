#include "outside/kestdkey/key_passer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "outside/kestdkey/bios_keystroke.h"
#include "winsys/base/context/task_context.h"
#include "winsys/dos/interrupt_chain.h"

namespace {

using ordano::outside::kestdkey::KeyPasser;
using winsys::crt::REGS;

// The passer on a machine's interrupt chain, with a BIOS keyboard that
// records what is stored in it.
class KeyPasserTest : public ::testing::Test {
  protected:
    KeyPasserTest() {
        auto made = std::make_unique<KeyPasser>();
        passer_ = made.get();
        chain_.add_resident(std::move(made));
        chain_.set_bios_keyboard([this](REGS& r) {
            if (r.h.ah != 0x05) return false;
            stored_.emplace_back(r.h.ch, r.h.cl);
            r.h.al = 0;
            return true;
        });
        context_.interrupts = &chain_;
    }

    std::uint16_t call(std::uint8_t ah, std::uint8_t al, std::uint8_t cl = 0, std::uint8_t ch = 0) {
        REGS r{};
        r.h.ah = ah;
        r.h.al = al;
        r.h.cl = cl;
        r.h.ch = ch;
        return static_cast<std::uint16_t>(winsys::crt::int86(0x16, &r, &r));
    }
    std::uint16_t check() { return call(0x15, 0); }
    // The records two bytes a store, as the launcher stores them.
    std::uint16_t store(const std::vector<std::uint8_t>& bytes) {
        for (std::size_t i = 0; i < bytes.size(); i += 2) {
            const std::uint16_t answer = call(0x15, 1, bytes[i], i + 1 < bytes.size() ? bytes[i + 1] : 0);
            if (answer != 0x4330) return answer;
        }
        return 0x4330;
    }
    void ticks(int count) {
        for (int i = 0; i < count; ++i) chain_.timer_tick();
    }

    winsys::dos::InterruptChain chain_;
    KeyPasser* passer_ = nullptr;
    winsys::kernel::TaskContext context_;
    winsys::kernel::ScopedTaskContext scope_{context_};
    std::vector<std::pair<std::uint8_t, std::uint8_t>> stored_; // scan code, character
};

TEST(KeyPasserAbsent, Interrupt16hComesBackUnchangedWithoutIt) {
    winsys::dos::InterruptChain chain;
    winsys::kernel::TaskContext context;
    context.interrupts = &chain;
    winsys::kernel::ScopedTaskContext scope(context);
    REGS r{};
    r.x.ax = 0x1500;
    EXPECT_EQ(winsys::crt::int86(0x16, &r, &r), 0x1500);
    r.x.ax = 0x1600;
    EXPECT_EQ(winsys::crt::int86(0x16, &r, &r), 0x1600);
}

TEST_F(KeyPasserTest, KeysAreTypedOneATickAndThePauseWaitsFiveSeconds) {
    EXPECT_EQ(check(), 0x4330);
    // a, pause, Enter (virtual key), Ctrl+End; 12 bytes, six stores.
    ASSERT_EQ(store({0x1E, 'a', 0, 0, 0xFF, 0, 0x1C, 0x0D, 8, 0x4F, 0x23, 8 | 2}), 0x4330);
    EXPECT_EQ(call(0x16, 0), 0x4301);
    ticks(1);
    ASSERT_EQ(stored_.size(), 1u);
    EXPECT_EQ(stored_[0], std::make_pair(std::uint8_t{0x1E}, std::uint8_t{'a'}));
    ticks(91); // the pause record, then 5 s
    EXPECT_EQ(stored_.size(), 1u);
    ticks(1);
    ASSERT_EQ(stored_.size(), 2u);
    EXPECT_EQ(stored_[1], std::make_pair(std::uint8_t{0x1C}, std::uint8_t{0x0D}));
    ticks(1);
    ASSERT_EQ(stored_.size(), 3u);
    EXPECT_EQ(stored_[2], std::make_pair(std::uint8_t{0x75}, std::uint8_t{0})); // Ctrl+End
    EXPECT_EQ(call(0x16, 0), 0x4300);
}

TEST_F(KeyPasserTest, AStoreOfTwoZeroBytesIsNoCheckAndTheOddPadByteIsDropped) {
    check();
    // A key without modifiers, then a pause: the second store is 0, 0.
    ASSERT_EQ(store({0x1E, 'a', 0, 0, 0xFF, 0, 0x30, 'b', 0}), 0x4330);
    EXPECT_EQ(passer_->bytes_held(), 10u); // the last store carried a pad byte
    check(); // the next sequence drops it
    EXPECT_EQ(passer_->bytes_held(), 9u);
    ASSERT_EQ(store({0x2E, 'c', 0}), 0x4330);
    ticks(1 + 1 + 91 + 1 + 1);
    ASSERT_EQ(stored_.size(), 3u);
    EXPECT_EQ(stored_[1].second, 'b');
    EXPECT_EQ(stored_[2].second, 'c');
}

TEST_F(KeyPasserTest, ASequenceBeyondTheBufferIsDroppedWhole) {
    check();
    ASSERT_EQ(store(std::vector<std::uint8_t>(999, 0x1E)), 0x4330); // 333 records, 1000 bytes held
    check();
    EXPECT_EQ(store(std::vector<std::uint8_t>(30, 0x30)), 0x4331);
    EXPECT_EQ(call(0x15, 1, 0x30, 'b'), 0x4331); // the rest of that sequence too
    EXPECT_EQ(passer_->bytes_held(), 999u);
    EXPECT_EQ(check(), 0x4330); // a new sequence may try again
    EXPECT_EQ(store({0x30, 'b', 0}), 0x4330);
    EXPECT_EQ(passer_->bytes_held(), 1003u);
}

TEST_F(KeyPasserTest, WhatIsLeftWhenTheBoxEndsIsDropped) {
    check();
    store({0x1E, 'a', 0, 0x30, 'b', 0});
    ticks(1);
    chain_.keyboard_owner_ended();
    EXPECT_EQ(call(0x16, 0), 0x4300);
    ticks(3);
    EXPECT_EQ(stored_.size(), 1u);
}

TEST(BiosKeystroke, RecordsBecomeTheKeystrokesTheBiosStores) {
    using ordano::outside::kestdkey::bios_keystroke;
    struct Case {
        std::uint8_t scan, key, modifiers, want_scan, want_character;
    };
    const Case cases[] = {
        {0x1E, 'a', 0, 0x1E, 'a'},
        {0x1E, 'A', 1, 0x1E, 'A'},
        {0x21, 'F', 8 | 4, 0x21, 0},       // Alt+F
        {0x1F, 's', 2, 0x1F, 0x13},        // Ctrl+S
        {0x4F, 0x23, 8 | 2, 0x75, 0},      // Ctrl+End
        {0x3B, 0x70, 8, 0x3B, 0},          // F1
        {0x3C, 0x71, 8 | 1, 0x55, 0},      // Shift+F2
        {0x86, 0x7B, 8 | 4, 0x8C, 0},      // Alt+F12
        {0x1C, 0x0D, 8, 0x1C, 0x0D},       // Enter
        {0x01, 0x1B, 8, 0x01, 0x1B},       // Esc
        {0xFF, 0x84, 0, 0xFF, 0x84},       // an OEM character no key types
    };
    for (const Case& c : cases) {
        const auto stroke = bios_keystroke(c.scan, c.key, c.modifiers);
        EXPECT_EQ(stroke.scan_code, c.want_scan) << int(c.scan) << " " << int(c.key);
        EXPECT_EQ(stroke.character, c.want_character) << int(c.scan) << " " << int(c.key);
    }
}

} // namespace
