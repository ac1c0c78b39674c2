/*
 * Copies the caller's registers, runs the current context's interrupt chain on the copy if there
 * is one, and stores the outcome.
 */
#include "winsys/dos/crt/crt_interrupts.h"

#include "winsys/base/context/task_context.h"
#include "winsys/dos/interrupt_chain.h"

namespace winsys::crt {

int int86(int number, const REGS* in, REGS* out) {
    if (in == nullptr || out == nullptr) return 0;
    REGS registers = *in;
    if (const dos::InterruptChain* chain = kernel::current_context().interrupts) chain->call(number, registers);
    *out = registers;
    return out->x.ax;
}

} // namespace winsys::crt
