/*
 * Puts the platform's string calls on top of the byte maps, letter classes and collation of the
 * charset code. Conversion and case calls pass a one-byte mapping function to shared helpers that
 * walk the text; since each byte maps to one byte, lengths never change and the work can be done
 * in place. Comparison and copy calls first turn their source into a string view, which is where
 * null becomes empty text.
 */
#include "winsys/base/charset/string_api.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "winsys/base/charset/char_classes.h"
#include "winsys/base/charset/code_pages.h"
#include "winsys/base/charset/collation.h"

namespace {

using ByteMap = std::uint8_t (*)(std::uint8_t);

std::uint8_t byte_of(char c) { return static_cast<std::uint8_t>(c); }

void map_bytes(LPCSTR source, LPSTR destination, std::size_t length, ByteMap map) {
    for (std::size_t i = 0; i < length; ++i)
        destination[i] = static_cast<char>(map(byte_of(source[i])));
}

// The destination must have room for the source and its NUL; no size is passed to check against.
BOOL map_string(LPCSTR source, LPSTR destination, ByteMap map) {
    if (source == nullptr || destination == nullptr) return FALSE;
    // The NUL maps to itself, so one pass covers it and in-place use works.
    map_bytes(source, destination, std::strlen(source) + 1, map);
    return TRUE;
}

// A pointer value that fits in 16 bits carries one character, not an address.
bool is_character_argument(LPCSTR text) {
    return reinterpret_cast<std::uintptr_t>(text) <= 0xFFFF;
}

// Null falls into the character range too: it is treated as character 0 and comes back as null, so
// nothing is dereferenced. The value 61h raised to upper case comes back as the pointer value 41h.
LPSTR map_text_or_character(LPSTR text, ByteMap map) {
    if (is_character_argument(text)) {
        auto c = static_cast<std::uint8_t>(reinterpret_cast<std::uintptr_t>(text) & 0xFF);
        return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(map(c)));
    }
    map_string(text, text, map);
    return text;
}

// A string_view must not be constructed from a null pointer, hence the explicit empty view.
std::string_view view_of(LPCSTR text) { return text != nullptr ? std::string_view(text) : std::string_view(); }

int compare(LPCSTR a, LPCSTR b, winsys::charset::Case mode) {
    int result = winsys::charset::compare_ansi(view_of(a), view_of(b), mode);
    // compare_ansi promises only a sign, while callers of the platform functions get exactly -1, 0
    // or 1.
    return (result > 0) - (result < 0);
}

} // namespace

BOOL AnsiToOem(LPCSTR ansi, LPSTR oem) { return map_string(ansi, oem, winsys::charset::ansi_to_oem); }
BOOL OemToAnsi(LPCSTR oem, LPSTR ansi) { return map_string(oem, ansi, winsys::charset::oem_to_ansi); }

void AnsiToOemBuff(LPCSTR ansi, LPSTR oem, UINT length) {
    if (ansi != nullptr && oem != nullptr) map_bytes(ansi, oem, length, winsys::charset::ansi_to_oem);
}

void OemToAnsiBuff(LPCSTR oem, LPSTR ansi, UINT length) {
    if (oem != nullptr && ansi != nullptr) map_bytes(oem, ansi, length, winsys::charset::oem_to_ansi);
}

LPSTR AnsiUpper(LPSTR text) { return map_text_or_character(text, winsys::charset::ansi_upper); }
LPSTR AnsiLower(LPSTR text) { return map_text_or_character(text, winsys::charset::ansi_lower); }

UINT AnsiUpperBuff(LPSTR text, UINT length) {
    if (text == nullptr) return 0;
    map_bytes(text, text, length, winsys::charset::ansi_upper);
    return length;
}

UINT AnsiLowerBuff(LPSTR text, UINT length) {
    if (text == nullptr) return 0;
    map_bytes(text, text, length, winsys::charset::ansi_lower);
    return length;
}

LPSTR AnsiNext(LPCSTR current) {
    if (current == nullptr) return nullptr;
    return const_cast<LPSTR>(*current != '\0' ? current + 1 : current);
}

// Steps back only when `current` lies beyond `start`; a null `current` also yields `start`. Both
// pointers must belong to the same text.
LPSTR AnsiPrev(LPCSTR start, LPCSTR current) {
    return const_cast<LPSTR>(current != nullptr && start != nullptr && current > start ? current - 1 : start);
}

BOOL IsCharAlpha(char c) { return winsys::charset::is_ansi_alpha(byte_of(c)) ? TRUE : FALSE; }
BOOL IsCharAlphaNumeric(char c) { return winsys::charset::is_ansi_alnum(byte_of(c)) ? TRUE : FALSE; }
BOOL IsCharUpper(char c) { return winsys::charset::is_ansi_upper(byte_of(c)) ? TRUE : FALSE; }
BOOL IsCharLower(char c) { return winsys::charset::is_ansi_lower(byte_of(c)) ? TRUE : FALSE; }

LPSTR lstrcpy(LPSTR destination, LPCSTR source) {
    if (destination == nullptr) return nullptr;
    std::string_view text = view_of(source);
    // The view of a null source has a null data pointer, which memmove must not be given even for
    // zero bytes.
    if (!text.empty()) std::memmove(destination, text.data(), text.size());
    // The NUL goes in after the move, because with overlapping buffers an earlier write could
    // destroy source text not yet copied.
    destination[text.size()] = '\0';
    return destination;
}

LPSTR lstrcpyn(LPSTR destination, LPCSTR source, int length) {
    if (destination == nullptr || length < 1) return destination;
    // One place is set aside for the NUL: a length of 5 copies "abcd" from "abcdefg". The scan
    // below tests the room before it reads, so a source that fills the room needs no NUL of its
    // own.
    std::size_t room = static_cast<std::size_t>(length) - 1;
    std::size_t count = 0;
    if (source != nullptr)
        while (count < room && source[count] != '\0') ++count;
    if (count > 0) std::memmove(destination, source, count);
    destination[count] = '\0';
    return destination;
}

LPSTR lstrcat(LPSTR destination, LPCSTR source) {
    if (destination == nullptr) return nullptr;
    // lstrcpy measures the source before it writes, so appending a text to itself doubles it
    // instead of running on.
    lstrcpy(destination + std::strlen(destination), source);
    return destination;
}

int lstrlen(LPCSTR text) { return static_cast<int>(view_of(text).size()); }

int lstrcmp(LPCSTR a, LPCSTR b) { return compare(a, b, winsys::charset::Case::sensitive); }
int lstrcmpi(LPCSTR a, LPCSTR b) { return compare(a, b, winsys::charset::Case::insensitive); }
