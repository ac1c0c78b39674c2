// Software interrupts as the C runtime reaches them: int86 with that
// runtime's register record. A DOS program that stays resident hooks
// interrupts by handing a ResidentProgram to the machine at boot; a call
// goes to the resident programs, the last started first, and then to the
// BIOS of the DOS boxes (interrupt 16h: AH 00h read, 01h peek, 05h store a
// keystroke in the keyboard buffer of the DOS box started last). A call no
// one takes comes back with the registers unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace winsys::crt {

struct WORDREGS {
    std::uint16_t ax, bx, cx, dx, si, di, cflag;
};

struct BYTEREGS {
    std::uint8_t al, ah, bl, bh, cl, ch, dl, dh;
};

union REGS {
    WORDREGS x;
    BYTEREGS h;
};

// Runs interrupt `number` with `in`; `out` (which may be `in`) gets the
// registers after it. Returns out->x.ax.
int int86(int number, const REGS* in, REGS* out);

// A resident DOS program: the interrupts it takes and the machine's timer
// tick (interrupt 1Ch, every 55 ms of machine time).
class ResidentProgram {
  public:
    virtual ~ResidentProgram() = default;
    // True when it took the call; false passes it on down the chain.
    virtual bool interrupt(int number, REGS& registers) = 0;
    // The tick, given while the DOS box started last waits for keys (its
    // keyboard buffer and its program's input are empty).
    virtual void timer_tick() {}
    // The DOS box started last has ended.
    virtual void keyboard_owner_ended() {}
};

// What the host names: the program's base name (upper case) and how to make
// it once an AUTOEXEC.BAT line starts it.
struct ResidentProgramDefinition {
    std::string name;
    std::function<std::unique_ptr<ResidentProgram>()> make;
};

} // namespace winsys::crt
