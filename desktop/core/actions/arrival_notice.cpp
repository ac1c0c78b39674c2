/*
 * Hands an object reference to a window by message, in a global memory block.
 */
#include "desktop/core/actions/arrival_notice.h"

#include <cstring>

namespace ordano::desktop {

namespace {
constexpr UINT kMsgObjectArrived = 1027;
}

void send_arrival_notice(HWND window, const ObjectReference& reference) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, sizeof(ObjectReference));
    if (block == 0) return;
    if (void* shared = GlobalLock(block); shared != nullptr) {
        std::memcpy(shared, &reference, sizeof reference);
        // SendMessage waits until the receiver is done, so the block may be freed below; a
        // receiver must copy what it keeps.
        SendMessage(window, kMsgObjectArrived, 0, reinterpret_cast<LPARAM>(shared));
        GlobalUnlock(block);
    }
    GlobalFree(block);
}

} // namespace ordano::desktop
