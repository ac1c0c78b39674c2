/*
 * Keeps global memory handles by format and converts between the ANSI and OEM text forms on
 * demand. Changing or reading the data needs a successful open first, while the queries about
 * formats work at any time. The usual order for a writer is open, empty, set, close: emptying is
 * what makes the opener the owner. Either text form stands in for the other, so the queries report
 * both when one is held, and the conversion waits until get is called.
 */
#include "winsys/user/controls/clipboard.h"

#include "winsys/base/charset/string_api.h"
#include "winsys/kernel/memory/memory_api.h"
#include "winsys/user/controls/control_messages.h"

#include <cstdint>
#include <cstring>

namespace winsys::user::controls {

// Opening does not nest: a second open fails even from the same window.
bool Clipboard::open(HWND hwnd) {
    if (open_) return false;
    open_ = true;
    open_by_ = hwnd;
    return true;
}

bool Clipboard::close() {
    if (!open_) return false;
    open_ = false;
    open_by_ = 0;
    return true;
}

bool Clipboard::empty() {
    if (!open_) return false;
    for (auto& [format, handle] : data_)
        if (handle != 0) GlobalFree(handle);
    data_.clear();
    owner_ = open_by_;
    return true;
}

HANDLE Clipboard::set(UINT format, HANDLE data) {
    if (!open_ || format == 0) return 0;
    auto it = data_.find(format);
    // Putting the same handle again must not free it, or the clipboard would keep a dead handle.
    if (it != data_.end() && it->second != 0 && it->second != data) GlobalFree(it->second);
    // A zero handle is stored too: the format then counts as available, though get returns 0 for
    // it.
    data_[format] = data;
    // A new text replaces the converted form of the old one.
    if (format == CF_TEXT || format == CF_OEMTEXT) {
        const UINT other = format == CF_TEXT ? CF_OEMTEXT : CF_TEXT;
        auto o = data_.find(other);
        if (o != data_.end() && o->second != 0) {
            GlobalFree(o->second);
            data_.erase(o);
        }
    }
    return data;
}

HANDLE Clipboard::get(UINT format) {
    if (!open_) return 0;
    auto it = data_.find(format);
    if (it != data_.end()) return it->second;
    const UINT other = format == CF_TEXT ? CF_OEMTEXT : format == CF_OEMTEXT ? CF_TEXT : 0;
    auto source = other == 0 ? data_.end() : data_.find(other);
    if (source == data_.end() || source->second == 0) return 0;
    const auto* text = static_cast<const char*>(GlobalLock(source->second));
    if (text == nullptr) return 0;
    const DWORD size = GlobalSize(source->second);
    // Bounded by the block's size, in case the text has no terminator.
    const std::size_t length = strnlen(text, size);
    HGLOBAL converted = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(length + 1));
    if (auto* out = static_cast<char*>(converted != 0 ? GlobalLock(converted) : nullptr)) {
        std::memcpy(out, text, length);
        out[length] = '\0';
        if (format == CF_OEMTEXT) AnsiToOemBuff(out, out, static_cast<UINT>(length));
        else OemToAnsiBuff(out, out, static_cast<UINT>(length));
        GlobalUnlock(converted);
    }
    GlobalUnlock(source->second);
    // Kept beside the original, so the next request finds it and emptying frees it.
    if (converted != 0) data_[format] = converted;
    return converted;
}

bool Clipboard::available(UINT format) const {
    if (data_.contains(format)) return true;
    if (format == CF_TEXT) return data_.contains(CF_OEMTEXT);
    if (format == CF_OEMTEXT) return data_.contains(CF_TEXT);
    return false;
}

int Clipboard::format_count() const {
    int n = static_cast<int>(data_.size());
    // A single text form counts as two formats: CF_TEXT alone gives 1 + 1 = 2, the same as when
    // both are held.
    if (data_.contains(CF_TEXT) != data_.contains(CF_OEMTEXT)) ++n;
    return n;
}

UINT Clipboard::next_format(UINT after) const {
    for (std::uint32_t f = after + 1u; f <= 0xFFFFu; ++f) {
        if (available(static_cast<UINT>(f))) return static_cast<UINT>(f);
        // Beyond the text formats only what is held can follow.
        if (f > CF_OEMTEXT) {
            auto it = data_.upper_bound(static_cast<UINT>(f));
            if (it == data_.end()) return 0;
            // Jumps over the gap; the loop's increment then lands on the held format. With only
            // 0xC000 held and `after` 7, f goes from 8 to 0xBFFF and then to 0xC000.
            f = it->first - 1;
        }
    }
    return 0;
}

} // namespace winsys::user::controls
