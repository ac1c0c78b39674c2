#include "winsys/dos/sharing/share_rules.h"

namespace winsys::dos {
namespace {

constexpr ShareRule Y = ShareRule::allowed;
constexpr ShareRule N = ShareRule::denied;
constexpr ShareRule O = ShareRule::same_owner;

// Rows: the open already made; columns: the open now asked for. Within each
// sharing mode the three entries are read, write, read/write access.
// Outside compatibility mode an open is refused when either side denies an
// access the other one has.
constexpr std::array<std::array<ShareRule, kShareComboCount>, kShareComboCount> kTable = {{
    //               compat     deny all   deny write deny read  deny none
    //               R  W  RW   R  W  RW   R  W  RW   R  W  RW   R  W  RW
    /* compat  R  */ {O, O, O,  N, N, N,   N, N, N,   N, N, N,   N, N, N},
    /* compat  W  */ {O, O, O,  N, N, N,   N, N, N,   N, N, N,   N, N, N},
    /* compat  RW */ {O, O, O,  N, N, N,   N, N, N,   N, N, N,   N, N, N},
    /* all     R  */ {N, N, N,  N, N, N,   N, N, N,   N, N, N,   N, N, N},
    /* all     W  */ {N, N, N,  N, N, N,   N, N, N,   N, N, N,   N, N, N},
    /* all     RW */ {N, N, N,  N, N, N,   N, N, N,   N, N, N,   N, N, N},
    /* write   R  */ {N, N, N,  N, N, N,   Y, N, N,   N, N, N,   Y, N, N},
    /* write   W  */ {N, N, N,  N, N, N,   N, N, N,   Y, N, N,   Y, N, N},
    /* write   RW */ {N, N, N,  N, N, N,   N, N, N,   N, N, N,   Y, N, N},
    /* read    R  */ {N, N, N,  N, N, N,   N, Y, N,   N, N, N,   N, Y, N},
    /* read    W  */ {N, N, N,  N, N, N,   N, N, N,   N, Y, N,   N, Y, N},
    /* read    RW */ {N, N, N,  N, N, N,   N, N, N,   N, N, N,   N, Y, N},
    /* none    R  */ {N, N, N,  N, N, N,   Y, Y, Y,   N, N, N,   Y, Y, Y},
    /* none    W  */ {N, N, N,  N, N, N,   N, N, N,   Y, Y, Y,   Y, Y, Y},
    /* none    RW */ {N, N, N,  N, N, N,   N, N, N,   N, N, N,   Y, Y, Y},
}};

} // namespace

ShareRule share_rule(ShareCombo first, ShareCombo second) {
    return kTable[combo_index(first)][combo_index(second)];
}

} // namespace winsys::dos
