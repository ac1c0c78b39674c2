#include "outside/kestdkey/bios_keystroke.h"

#include "winsys/windows.h"

namespace ordano::outside::kestdkey {

namespace {

constexpr std::uint8_t kShift = 1, kCtrl = 2, kAlt = 4, kVirtualKey = 8;

// The scan code of F1-F10 and F11-F12 in each row: plain, Shift, Ctrl, Alt.
std::uint8_t function_scan(int number, std::uint8_t modifiers) {
    const int row = (modifiers & kAlt) ? 3 : (modifiers & kCtrl) ? 2 : (modifiers & kShift) ? 1 : 0;
    if (number <= 10) {
        constexpr int first[] = {0x3B, 0x54, 0x5E, 0x68};
        return static_cast<std::uint8_t>(first[row] + number - 1);
    }
    return static_cast<std::uint8_t>(0x85 + row * 2 + (number - 11));
}

// Ctrl with a cursor key has a scan code of its own.
std::uint8_t ctrl_scan(std::uint8_t scan) {
    switch (scan) {
    case 0x4B: return 0x73; // Left
    case 0x4D: return 0x74; // Right
    case 0x4F: return 0x75; // End
    case 0x51: return 0x76; // PgDn
    case 0x47: return 0x77; // Home
    case 0x49: return 0x84; // PgUp
    case 0x48: return 0x8D; // Up
    case 0x50: return 0x91; // Down
    case 0x52: return 0x92; // Ins
    case 0x53: return 0x93; // Del
    default: return scan;
    }
}

BiosKeystroke virtual_key_stroke(std::uint8_t scan, std::uint8_t key, std::uint8_t modifiers) {
    const bool ctrl = (modifiers & kCtrl) != 0, alt = (modifiers & kAlt) != 0, shift = (modifiers & kShift) != 0;
    if (key >= VK_F1 && key <= VK_F12) return {function_scan(key - VK_F1 + 1, modifiers), 0};
    switch (key) {
    case VK_RETURN: return {0x1C, static_cast<std::uint8_t>(ctrl ? 0x0A : 0x0D)};
    case VK_ESCAPE: return {0x01, 0x1B};
    case VK_BACK: return {0x0E, 0x08};
    case VK_TAB: return {0x0F, static_cast<std::uint8_t>(shift ? 0 : 0x09)};
    case VK_SPACE: return {0x39, ' '};
    default: break;
    }
    if (alt) return {scan, 0};
    if (key >= 'A' && key <= 'Z') {
        if (ctrl) return {scan, static_cast<std::uint8_t>(key - 'A' + 1)};
        return {scan, static_cast<std::uint8_t>(shift ? key : key - 'A' + 'a')};
    }
    if (key >= '0' && key <= '9') return {scan, key};
    return {ctrl ? ctrl_scan(scan) : scan, 0};
}

} // namespace

BiosKeystroke bios_keystroke(std::uint8_t scan, std::uint8_t key, std::uint8_t modifiers) {
    if (modifiers & kVirtualKey) return virtual_key_stroke(scan, key, modifiers);
    if (modifiers & kAlt) return {scan, 0};
    const bool letter = (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z');
    if ((modifiers & kCtrl) && letter) return {scan, static_cast<std::uint8_t>(key & 0x1F)};
    return {scan, key};
}

} // namespace ordano::outside::kestdkey
