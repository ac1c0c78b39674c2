/*
 * Reads an ACCELERATORS block entry by entry: a key, a command id, then optional flag words. The
 * way the key was written is remembered in kind, because the flags that follow decide whether that
 * form is allowed. The entries are collected in a table, which is encoded and added as one
 * resource after the block ends.
 */
#include "tools/rc/script_parser.h"

#include "tools/rc/builtin_constants.h"
#include "winsys/kernel/resources/accelerator_table.h"
#include "winsys/kernel/resources/resource_constants.h"

namespace ordano::rc {

void ScriptParser::accelerators(ResourceName key, int line) {
    winsys::resources::AcceleratorTable table;
    block([&] {
        const Token& event = peek();
        winsys::resources::Accelerator entry;
        enum class Event { character, control_character, number, virtual_key } kind;
        if (event.kind == TokenKind::string) {
            std::string keys = next().text;
            if (keys.size() == 2 && keys[0] == '^') {
                char letter = keys[1];
                // Both cases give the same code: "^c" becomes 'C', and 'C' - '@' is 67 - 64 = 3.
                // The range '@' to '_' yields 0 to 31.
                if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
                if (letter < '@' || letter > '_') error(event, "'^' must be followed by a letter");
                entry.key = static_cast<WORD>(letter - '@');
                kind = Event::control_character;
            } else if (keys.size() == 1) {
                // The unsigned cast keeps a byte such as 0xE9 at 233; a signed char would extend
                // into the high byte.
                entry.key = static_cast<std::uint8_t>(keys[0]);
                kind = Event::character;
            } else {
                error(event, "a key is one character or '^' and a letter");
            }
        } else if (event.kind == TokenKind::identifier && event.text.starts_with("VK_") &&
                   builtin_constant(event.text)) {
            entry.key = static_cast<WORD>(*builtin_constant(next().text));
            kind = Event::virtual_key;
        } else {
            entry.key = static_cast<WORD>(ranged(1, 255, "key code"));
            kind = Event::number;
        }
        optional_comma();
        entry.command = command_id();

        // A VK_ name implies VIRTKEY, so a later ASCII conflicts with it even if VIRTKEY is not
        // written.
        bool virtkey = kind == Event::virtual_key;
        bool ascii = false;
        while (true) {
            // Looks past a comma before the word is consumed, so an error points at the flag
            // itself.
            const Token& at = peek(peek().is(",") ? 1 : 0);
            std::string_view word =
                accept_flag_word({"VIRTKEY", "ASCII", "SHIFT", "CONTROL", "ALT", "NOINVERT"});
            if (word.empty()) break;
            if (word == "VIRTKEY") virtkey = true;
            if (word == "ASCII") ascii = true;
            if (word == "SHIFT") entry.flags |= FSHIFT;
            if (word == "CONTROL") entry.flags |= FCONTROL;
            if (word == "ALT") entry.flags |= FALT;
            if (word == "NOINVERT") entry.flags |= FNOINVERT;
            if (virtkey && ascii) error(at, "a key is either VIRTKEY or ASCII");
        }
        if (virtkey) {
            entry.flags |= FVIRTKEY;
            if (kind == Event::control_character) error(event, "'^' keys are characters and cannot be VIRTKEY");
            if (kind == Event::character) {
                // A virtual key named by its character: letters and digits only.
                WORD c = entry.key;
                // Letter virtual keys have the codes of the capitals, so "a" with VIRTKEY is
                // stored as 'A', 65.
                if (c >= 'a' && c <= 'z') c = static_cast<WORD>(c - 'a' + 'A');
                if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
                    error(event, "a VIRTKEY given as a character must be a letter or a digit");
                entry.key = c;
            }
        } else if (entry.flags & (FSHIFT | FCONTROL)) {
            error(event, "SHIFT and CONTROL need a VIRTKEY key");
        }
        table.entries.push_back(entry);
    });
    add_resource(ResourceName(winsys::resources::type_id::accelerator), std::move(key),
                 winsys::resources::encode_accelerators(table), line);
}

} // namespace ordano::rc
