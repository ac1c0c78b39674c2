/*
 * Turns key names and characters into chords of virtual keys, without posting any input. A list of
 * chords is split at blanks, each chord at its plus signs, and each part is looked up by name.
 * Text goes another way: it is decoded from UTF-8 and every character is turned into the chord
 * that types it. The two ways meet where a punctuation key is named by its character, since the
 * name lookup then asks the character lookup. The tables are constant, and failures come back as
 * text for the caller to report.
 */
#include "winsys/driver/key_chords.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <optional>

#include "winsys/base/charset/code_pages.h"
#include "winsys/display/virtual_keys.h"
#include "winsys/kernel/resources/resource_constants.h"

namespace winsys::driver {

namespace {

// Names must be in lower case here, because key_named lowers its input before comparing. Several
// names may share one key.
struct NamedKey {
    std::string_view name;
    UINT vk;
};

constexpr std::array kNamedKeys{
    NamedKey{"enter", VK_RETURN},     NamedKey{"return", VK_RETURN},   NamedKey{"escape", VK_ESCAPE},
    NamedKey{"esc", VK_ESCAPE},       NamedKey{"tab", VK_TAB},         NamedKey{"space", VK_SPACE},
    NamedKey{"backspace", VK_BACK},   NamedKey{"insert", VK_INSERT},   NamedKey{"ins", VK_INSERT},
    NamedKey{"delete", VK_DELETE},    NamedKey{"del", VK_DELETE},      NamedKey{"home", VK_HOME},
    NamedKey{"end", VK_END},          NamedKey{"pageup", VK_PRIOR},    NamedKey{"pgup", VK_PRIOR},
    NamedKey{"pagedown", VK_NEXT},    NamedKey{"pgdn", VK_NEXT},       NamedKey{"up", VK_UP},
    NamedKey{"down", VK_DOWN},        NamedKey{"left", VK_LEFT},       NamedKey{"right", VK_RIGHT},
    NamedKey{"shift", VK_SHIFT},      NamedKey{"ctrl", VK_CONTROL},    NamedKey{"control", VK_CONTROL},
    NamedKey{"alt", VK_MENU},         NamedKey{"pause", VK_PAUSE},     NamedKey{"capslock", VK_CAPITAL},
    NamedKey{"numlock", VK_NUMLOCK},  NamedKey{"scrolllock", VK_SCROLL},
};

// Only these three keys may stand before another key in a chord.
bool is_modifier(UINT vk) { return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU; }

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Tries the name table first, then function keys, then single characters; an empty result means
// the name is unknown.
std::optional<UINT> key_named(std::string_view name) {
    const std::string low = lower(name);
    for (const auto& named : kNamedKeys)
        if (named.name == low) return named.vk;
    // The length test leaves a plain "f" to the letter case below.
    if (low.size() >= 2 && low[0] == 'f') {
        int n = 0;
        for (char c : low.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            n = n * 10 + (c - '0');
            // Checking inside the loop stops a long row of digits before n can overflow: "f999" is
            // given up at 99. "f12" passes through 1 and 12 and gives VK_F1 + 11.
            if (n > 12) return std::nullopt;
        }
        if (n >= 1) return VK_F1 + static_cast<UINT>(n - 1);
        return std::nullopt;
    }
    // Letters and digits have virtual keys equal to their upper-case ASCII codes, so "a" gives
    // 0x41. A shifted symbol such as "!" is refused, since its chord has a modifier and a name
    // stands for one key.
    if (low.size() == 1) {
        const char c = low[0];
        if (c >= 'a' && c <= 'z') return static_cast<UINT>(c - 'a' + 'A');
        if (c >= '0' && c <= '9') return static_cast<UINT>(c);
        // A punctuation key by its unshifted character.
        if (auto chord = chord_for_character(static_cast<unsigned char>(c)); chord && chord->modifiers.empty())
            return chord->keys.front();
    }
    return std::nullopt;
}

// Characters of the US layout: unshifted and shifted, per key.
struct SymbolKey {
    char plain;
    // '\0' marks a key with no shifted character.
    char shifted;
    UINT vk;
};

constexpr std::array kSymbolKeys{
    SymbolKey{'1', '!', '1'},         SymbolKey{'2', '@', '2'},          SymbolKey{'3', '#', '3'},
    SymbolKey{'4', '$', '4'},         SymbolKey{'5', '%', '5'},          SymbolKey{'6', '^', '6'},
    SymbolKey{'7', '&', '7'},         SymbolKey{'8', '*', '8'},          SymbolKey{'9', '(', '9'},
    SymbolKey{'0', ')', '0'},         SymbolKey{'-', '_', VK_OEM_MINUS}, SymbolKey{'=', '+', VK_OEM_PLUS},
    SymbolKey{'[', '{', VK_OEM_4},    SymbolKey{']', '}', VK_OEM_6},     SymbolKey{'\\', '|', VK_OEM_5},
    SymbolKey{';', ':', VK_OEM_1},    SymbolKey{'\'', '"', VK_OEM_7},    SymbolKey{'`', '~', VK_OEM_3},
    SymbolKey{',', '<', VK_OEM_COMMA}, SymbolKey{'.', '>', VK_OEM_PERIOD}, SymbolKey{'/', '?', VK_OEM_2},
    SymbolKey{' ', '\0', VK_SPACE},   SymbolKey{'\t', '\0', VK_TAB},     SymbolKey{'\n', '\0', VK_RETURN},
};

} // namespace

// Printable characters are shown in quotes with their code, tab and line ends as escapes, and
// other control characters as the code alone, such as U+001B.
std::string describe_character(char32_t c) {
    // Even eight hexadecimal digits fit: with "U+" and the terminator they take 11 bytes.
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    std::string shown;
    if (c == '\t') shown = "\\t";
    else if (c == '\r') shown = "\\r";
    else if (c == '\n') shown = "\\n";
    else if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) {
        // The character itself, written back as UTF-8.
        if (c < 0x80) shown = std::string(1, static_cast<char>(c));
        else if (c < 0x800) shown = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        else if (c < 0x10000)
            shown = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (c & 0x3F))};
        else
            shown = {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                     static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    }
    // U+00E9 falls in the two-byte case above: 0xC0 | 3 gives 0xC3 and 0x80 | 0x29 gives 0xA9.
    return shown.empty() ? std::string(code) : "\"" + shown + "\" (" + code + ")";
}

// Letters are computed, symbols come from the table, and other characters fall back to the keypad
// code. Control characters outside the table, such as '\r', end in the error.
Result<KeyChord, std::string> chord_for_character(char32_t c) {
    if (c >= 'a' && c <= 'z') return KeyChord{{}, {static_cast<UINT>(c - 'a' + 'A')}};
    if (c >= 'A' && c <= 'Z') return KeyChord{{VK_SHIFT}, {static_cast<UINT>(c)}};
    for (const auto& symbol : kSymbolKeys) {
        if (static_cast<unsigned char>(symbol.plain) == c) return KeyChord{{}, {symbol.vk}};
        // Without the '\0' test, the character U+0000 would match the space entry and come out as
        // shift+space.
        if (symbol.shifted != '\0' && static_cast<unsigned char>(symbol.shifted) == c)
            return KeyChord{{VK_SHIFT}, {symbol.vk}};
    }
    // Any other printable character of the machine's ANSI set (every one
    // lies at U+00A0 or above): Alt held while its code, with a leading 0,
    // is typed on the numeric keypad.
    if (c >= 0xA0) {
        if (const auto ansi = charset::unicode_to_ansi(c)) {
            // The first keypad key is the leading 0; the loop adds the three decimal digits. ANSI
            // code 233 gives 2, 3 and 3, so the keys struck under Alt are 0, 2, 3, 3.
            KeyChord chord{{VK_MENU}, {VK_NUMPAD0}};
            for (int divisor : {100, 10, 1}) chord.keys.push_back(VK_NUMPAD0 + static_cast<UINT>(*ansi / divisor % 10));
            return chord;
        }
    }
    return fail("no key types the character " + describe_character(c));
}

// All or nothing: the first bad byte or untypable character ends the work with an error, while an
// empty text gives an empty list.
Result<std::vector<KeyChord>, std::string> chords_for_text(std::string_view utf8) {
    std::vector<KeyChord> chords;
    for (std::size_t at = 0; at < utf8.size();) {
        const charset::DecodedChar decoded = charset::decode_utf8(utf8.substr(at));
        // A length of 0 marks bytes that do not decode; going on would leave `at` where it is and
        // loop forever. The position in the message counts from 1.
        if (decoded.length == 0) return fail("the text is not UTF-8 at byte " + std::to_string(at + 1));
        auto chord = chord_for_character(decoded.code);
        if (!chord) return fail(chord.error());
        chords.push_back(std::move(*chord));
        at += decoded.length;
    }
    return chords;
}

// The last key named is the one struck and those before it are held: "ctrl+shift+F5" gives the
// modifiers ctrl and shift, in that order, and the key F5.
Result<KeyChord, std::string> parse_key_chord(std::string_view text) {
    KeyChord chord;
    std::vector<UINT> keys;
    while (true) {
        // A '+' right after another separator (or at the end) is the plus key itself.
        std::size_t plus = text.find('+', 1);
        std::string_view part = text.substr(0, plus);
        // Reached only for an empty text, because a search from index 1 cannot leave an empty
        // first part.
        if (part.empty()) return fail("\"" + std::string(text) + "\" names no key");
        auto vk = key_named(part);
        if (!vk) return fail("unknown key \"" + std::string(part) + "\"");
        keys.push_back(*vk);
        if (plus == std::string_view::npos) break;
        text.remove_prefix(plus + 1);
        // Catches "ctrl+", where nothing follows the separator.
        if (text.empty()) return fail("a key is missing after the last \"+\"");
    }
    // The loop stores a key before it breaks, so back() is valid. A modifier named alone ends up
    // here as the struck key.
    chord.keys = {keys.back()};
    keys.pop_back();
    for (UINT vk : keys) {
        // Refuses chords such as "a+b".
        if (!is_modifier(vk)) return fail("only shift, ctrl and alt may be held with another key");
        chord.modifiers.push_back(vk);
    }
    return chord;
}

// Blanks before, between and after the chords do not count, but a text with nothing else in it is
// an error, so a successful result holds at least one chord.
Result<std::vector<KeyChord>, std::string> parse_key_chords(std::string_view text) {
    std::vector<KeyChord> chords;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        std::size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
        // Only trailing blanks were left.
        if (end == at) break;
        auto chord = parse_key_chord(text.substr(at, end - at));
        if (!chord) return fail(chord.error());
        chords.push_back(*chord);
        at = end;
    }
    if (chords.empty()) return fail(std::string("no key named"));
    return chords;
}

} // namespace winsys::driver
